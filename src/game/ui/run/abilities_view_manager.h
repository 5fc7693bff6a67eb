#pragma once

#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/action.h"
#include "game/prelude.h"

namespace torvane {

class BaseEffect;

/// Shows the screens on which the player receives abilities.
class AbilitiesViewManager : public Object {
 public:
  /// Ends when one is taken. Without `abilities`, the offer is drawn from the pool.
  Task<> ChooseAbilityAsync(Action<Ref<BaseEffect>> onEffectChosen, int abilitiesCount,
                            std::vector<std::string> abilities, float delay, std::string chestName);
  /// Ends when the notice has gone.
  Task<> AddBoosterAbilityAsync(std::string effectName, std::string activeBooster, float delay);
};

}  // namespace torvane
