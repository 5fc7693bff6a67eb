#pragma once

#include "game/data/parameters/characteristics_names.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/shells/shooting_params.h"
#include "game/prelude.h"

namespace torvane {

/// The names of the parameters that describe one burst of shards.
struct SubShellData {
  void Describe(Archive& archive);
  ShellSpawnStandart::SpawnData ReadSpawnData(const ParametersDataCollection& parameters) const;
  /// The arc of `quantity` shards, each the chaotic angle from the next; a full circle at most.
  float ChaoticSpread(const ParametersDataCollection& parameters, int quantity) const;
  void WriteTo(ShellConfigParams& config, const ParametersDataCollection& parameters) const;

  std::string ShellSpeedParamName = CharacteristicsNames::ShardsSpeed;
  std::string ShellRangeParamName = CharacteristicsNames::ShardsRange;
  std::string ShellQuantityParamName = CharacteristicsNames::ShardsQuantity;
  std::string ShardsChaoticDegreesParamName = CharacteristicsNames::ShardsChaoticDegrees;
  std::string ShardsTypeParamName = CharacteristicsNames::ShardsType;
};

/// A full circle of shards from its shoot position, with numbers of its own.
class ShardRingShellEffect : public ShellEffect {
 public:
  void Describe(Archive& archive) override;
  using ShellEffect::InitEffect;
  void InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;

 protected:
  ShardRingShellEffect(std::string shellName, float damageCoef)
      : _damageCoef(damageCoef), _shellName(std::move(shellName)) {}

  std::string GetShellName() const override { return _shellName; }
  Shared<ShellConfigParams> ReadShellsQuantity(const Ref<Entity>& caster, Vector3 position, Vector3 direction) override;
  /// Shards start at the burst, so nobody between there and the caster is in their way.
  void PrepareShell(ShellElement& shell) override { shell.ShellOwnerPosition = shell.StartPosition; }

  float _damageCoef;

 private:
  std::string _shellName;
  float _shellSpeed = 20;
  float _shellRange = 6;
  int _shellQuantity = 6;
};

/// The shrapnel of an ability. It hurts by the hero's force, and only during the fight.
class ShrapnelExplosionShardsAbilityEffect : public ShardRingShellEffect {
 public:
  ShrapnelExplosionShardsAbilityEffect() : ShardRingShellEffect({}, 0.25f) {}

  Ref<Entity> ShardsIgnoreEnemyEntity;

 protected:
  void PrepareShell(ShellElement& shell) override;
  using ShardRingShellEffect::DamageEnemies;
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) override;
};

}  // namespace torvane
