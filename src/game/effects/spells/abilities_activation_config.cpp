#include "game/effects/spells/abilities_activation_config.h"

#include "engine/serial/archive.h"
#include "game/ui/settings/settings_config.h"

namespace torvane {

TORVANE_TYPE(AbilitiesActivationConfig);

void AbilitiesActivationConfig::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, AutoActivation, ActivationType, AutoActivationByTimeInterval, MeleeAbilityGap,
                 DmgAreaMetersMult, ShellRangeMult, MAXDistance, AutoActivationByTimeIndicationDelay,
                 IgnoreMeleeTimeInterval);
}

void AbilitiesActivationConfig::SetSettings(Ref<SettingsConfig> settings) {
  _settingsConfig = std::move(settings);
  DetermineAutoactivation();
}

void AbilitiesActivationConfig::DetermineAutoactivation() {
  AutoActivation = _settingsConfig->SelectedControlSide() == ControlSide::Auto;
  ActivationType = _settingsConfig->AutoActivationType;
}

}  // namespace torvane
