#pragma once

#include "game/modes/rotational_mode_type.h"
#include "game/ui/screens/screen_base.h"

namespace torvane {

/// Shows the chapter that the map's camera has flown to, with the button that starts its run.
class MapSelectChapterScreen : public ScreenBase {
 public:
  void PlayMapToMenuTransition();
  /// In either direction.
  bool IsPlayingMenuToMapTransition() const;
  std::optional<RotationalModeType> SelectedRotationalMode() const { return _selectedRotationalMode; }

 private:
  std::optional<RotationalModeType> _selectedRotationalMode;
};

}  // namespace torvane
