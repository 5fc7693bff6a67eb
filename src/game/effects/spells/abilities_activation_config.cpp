/*
 * Loads the tuning of automatic casting from storage, but takes the mode itself from the settings,
 * at once when they are handed over and again at each change of control side.
 */
#include "game/effects/spells/abilities_activation_config.h"

#include "engine/serial/archive.h"
#include "game/ui/settings/settings_config.h"

namespace torvane {

TORVANE_TYPE(AbilitiesActivationConfig);

void AbilitiesActivationConfig::Describe(Archive& archive) {
  // Stored under the names of their fields.
  archive.Field("_autoActivation", AutoActivation);
  archive.Field("activationType", ActivationType);
  archive.Field("_autoActivationByTimeInterval", AutoActivationByTimeInterval);
  archive.Field("_meleeAbilityGap", MeleeAbilityGap);
  archive.Field("_dmgAreaMetersMult", DmgAreaMetersMult);
  archive.Field("_shellRangeMult", ShellRangeMult);
  archive.Field("_maxDistance", MAXDistance);
  archive.Field("_autoActivationByTimeIndicationDelay", AutoActivationByTimeIndicationDelay);
  archive.Field("_ignoreMeleeTimeInterval", IgnoreMeleeTimeInterval);
}

void AbilitiesActivationConfig::SetSettings(Ref<SettingsConfig> settings) {
  // A second call must leave the old settings before the reference to them is overwritten, or
  // their changes would still arrive here.
  if (_settingsConfig)
    _settingsConfig->OnChangeSideEvent.Unsubscribe(this, &AbilitiesActivationConfig::DetermineAutoactivation);
  _settingsConfig = std::move(settings);
  // Heard before the HUD and the stick, which place themselves by the mode of the new side.
  _settingsConfig->OnChangeSideEvent.Subscribe(this, &AbilitiesActivationConfig::DetermineAutoactivation);
  // The event tells only of later changes, so the present side is read now, replacing what the two
  // fields held, loaded values included.
  DetermineAutoactivation();
}

void AbilitiesActivationConfig::DetermineAutoactivation() {
  AutoActivation = _settingsConfig->SelectedControlSide() == ControlSide::Auto;
  ActivationType = _settingsConfig->AutoActivationType;
}

}  // namespace torvane
