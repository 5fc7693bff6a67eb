#pragma once

#include <optional>

#include "game/core/ecs/entity.h"
#include "game/prelude.h"
#include "game/ui/run/damage/damage_data.h"

namespace torvane {

/// Makes its entity a damage number, which is shown at the end of the frame.
class ShowDamageComponent : public BaseComponent {
 public:
  std::optional<DamageIntScreenData> Damage;
};

}  // namespace torvane
