#pragma once

#include <string>

#include "game/effects/shells/homing/magnetic_shell_effect.h"

namespace torvane {

/// How the forest spirits fly, and which of the hero's numbers says how hard they hit.
struct ForestSpiritsShellData {
  void Describe(Archive& archive);

  float ShellSpeed() const { return _shellSpeed; }
  float ShellRange() const { return _shellRange; }
  float ShellDelay() const { return _shellDelay; }
  int ShellQuantity() const { return _shellQuantity; }
  float HaoticAttDegrees() const { return _haoticAttDegrees; }
  float MagneticLockRange() const { return _magneticLockRange; }
  float TrajectorySpeed() const { return _trajectorySpeed; }
  const std::string& ShellName() const { return _shellName; }
  const std::string& EffectDamageKey() const { return _effectDamageKey; }
  /// The arc that the volley spans: the gaps between its spirits, at most a full turn.
  float ShellDegrees() const;

  float _shellSpeed = 15;
  float _shellRange = 50;
  float _shellDelay = 0.1f;
  int _shellQuantity = 5;
  /// Degrees between two neighbours.
  float _haoticAttDegrees = 6;
  float _magneticLockRange = 2;
  float _trajectorySpeed = 5;
  std::string _shellName = "vfx_FireflyLightShell";
  std::string _effectDamageKey;
};

/// Homing spirits that fly by their own numbers, not their caster's, and hit with the number that `_data` names.
class ForestSpiritsShellEffect : public MagneticShellEffect {
 public:
  void Describe(Archive& archive) override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;

  const ForestSpiritsShellData& Data() const { return _data; }

 protected:
  std::string GetShellName() const override { return _data.ShellName(); }
  Shared<ShellConfigParams> ReadShellsQuantity(const Ref<Entity>& caster, Vector3 position, Vector3 direction) override;
  using MagneticShellEffect::DamageEnemies;
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) override;

 private:
  ForestSpiritsShellData _data;
};

}  // namespace torvane
