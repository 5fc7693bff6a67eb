#pragma once

#include "engine/assets/asset.h"
#include "game/prelude.h"

namespace torvane {

class SettingsConfig;

/// Whether spell guns fire by themselves, and how they then pick their moment.
class AbilitiesActivationConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  void SetSettings(Ref<SettingsConfig> settings);
  /// Follows the settings' control side.
  void DetermineAutoactivation();

  bool AutoActivation = false;
  /// The settings' `AutoActivationType`, which chooses the HUD.
  int ActivationType = 0;
  /// The least seconds between two automatic casts.
  float AutoActivationByTimeInterval = 0.65f;
  float MeleeAbilityGap = 0;
  float DmgAreaMetersMult = 0.9f;
  float ShellRangeMult = 0.8f;
  float MAXDistance = 20;
  /// How long before an automatic cast its aim shows.
  float AutoActivationByTimeIndicationDelay = 2;
  /// The fast spell gun keeps a quicker pace of its own.
  bool IgnoreMeleeTimeInterval = true;

 private:
  Ref<SettingsConfig> _settingsConfig;
};

}  // namespace torvane
