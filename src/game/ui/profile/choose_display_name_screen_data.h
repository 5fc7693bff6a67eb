#pragma once

#include "game/ui/screens/screen_data.h"

namespace torvane {

/// For "ChooseDisplayName". The first choice is free and cannot be closed; a change may cost gems.
class ChooseDisplayNameScreenData : public IScreenData {
 public:
  ChooseDisplayNameScreenData(Action<> onDisplayNameChosen, bool isChangingName)
      : OnDisplayNameChosen(std::move(onDisplayNameChosen)), IsChangingName(isChangingName) {}

  Action<> OnDisplayNameChosen;
  bool IsChangingName;
};

}  // namespace torvane
