#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/object.h"
#include "game/prelude.h"

namespace torvane {

/// The boosters chosen for the next run.
class BoostersManager : public Object {
 public:
  /// Spends the choice. Each pair is a booster's consumable name and the effect that it grants.
  std::vector<std::pair<std::string, std::string>> GetAppliedBoosters();
};

}  // namespace torvane
