#pragma once

#include "game/ui/screens/screen_data.h"

namespace torvane {

/// For "ChangeSideControlScreen".
class ChangeControlSideData : public IScreenData {
 public:
  explicit ChangeControlSideData(std::string currentScreen) : CurrentScreen(std::move(currentScreen)) {}

  /// The screen to close when the choice is made.
  const std::string CurrentScreen;
};

}  // namespace torvane
