#include "game/effects/spells/abilities_activation_config.h"

#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(AbilitiesActivationConfig);

void AbilitiesActivationConfig::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, AutoActivation, ActivationType, AutoActivationByTimeInterval, MeleeAbilityGap,
                 DmgAreaMetersMult, ShellRangeMult, MAXDistance, AutoActivationByTimeIndicationDelay,
                 IgnoreMeleeTimeInterval);
}

}  // namespace torvane
