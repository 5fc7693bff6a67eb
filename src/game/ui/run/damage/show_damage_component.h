#pragma once

#include "game/core/ecs/entity.h"
#include "game/prelude.h"
#include "game/ui/run/damage/damage_view_manager.h"

namespace torvane {

/// Makes its entity a damage number, which is shown at the end of the frame.
class ShowDamageComponent : public BaseComponent {
 public:
  std::optional<DamageIntScreenData> Damage;
};

}  // namespace torvane
