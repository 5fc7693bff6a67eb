#pragma once

#include "game/data/run_enums.h"
#include "game/prelude.h"

namespace torvane {

class RewardData;

/// Works out what a run has earned.
class RewardScreenHelper : public Object {
 public:
  Shared<RewardData> CreateRewardData(ExitGameState exitGameState, Action<> onContinueAction,
                                      std::optional<int> canvasSortingOrder = {});
};

}  // namespace torvane
