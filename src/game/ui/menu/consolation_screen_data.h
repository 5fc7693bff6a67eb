#pragma once

#include "game/ui/screens/screen_data.h"

namespace torvane {

/// For the screen that makes up for what an update has taken from an old save.
class ConsolationScreenData : public IScreenData {
 public:
  explicit ConsolationScreenData(Action<> onRewardClaimed) : OnRewardClaimed(std::move(onRewardClaimed)) {}

  Action<> OnRewardClaimed;
};

}  // namespace torvane
