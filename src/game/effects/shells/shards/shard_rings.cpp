/*
 * Fires rings of shards and the mortar shells that release them. ShardRingShellEffect lays a full
 * circle around its shoot position and puts its own speed, range and count in place of the
 * parameters', so its subclasses differ in damage and in whom they hit. A mortar volley marks the
 * configuration of its first shell, AddShell carries the mark to the shell in flight, and
 * OnShellEnd turns it into a burst. Mortar and shards share one temporary characteristic, the id
 * of the enemy damaged last, which the mortar writes and the shards read.
 */
#include "game/effects/shells/shards/shard_rings.h"

#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/factories/player_bullet_factory.h"
#include "game/core/ecs/entity.h"
#include "game/data/formulas/force_formulas.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/ballistic/ballistic_shell_effect.h"
#include "game/effects/shells/shell_effect.h"
#include "game/run/player_progress.h"

namespace torvane {

/// The shards of a mortar shell. They pass through the enemy whom the mortar hit last.
class BlackroseHandMortarShardsShellEffect : public ShardRingShellEffect {
 public:
  BlackroseHandMortarShardsShellEffect() : ShardRingShellEffect("vfx_cannonShard", 0.35f) {}

 protected:
  // The data handed in is dropped for a cleared set built from the caster, whose damage is then
  // scaled: 100 becomes 35 at the default 0.35.
  void AcceptBulletData(ShellElement& shell, BulletData) override {
    shell.BulletData = _links->PlayerBulletFactory->CreatePlayerBulletDataCleared(_casterEntity);
    shell.BulletData.Damage *= _damageCoef;
  }

  // The id is looked up at each contact, so a newer mortar hit also changes whom shards already in
  // flight pass through. With no id stored, any touched enemy goes on to the base class; a contact
  // that yields no enemy does nothing.
  void HitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& view) override {
    const Ref<Entity> enemy = TouchedEnemy(other, view);
    const float* victim = _links->LocalDataBase->PlayerProgress->TempOneRoomPlayerCharacteristics.Characteristics.Find(
        CharacteristicsNames::BlackroseHandMortarFirstDamageEnemyId);
    if (enemy && (!victim || ToInt(*victim) != enemy->Id)) ShardRingShellEffect::HitSomeOne(other, view);
  }
};

/// Shards that hurt by the heavy spell gun's damage.
class FragmentationShardsShellEffect : public BlackroseHandMortarShardsShellEffect {
 protected:
  // AddShell calls this after AcceptBulletData, so the damage set here replaces the scaled bullet
  // damage and leaves the rest of the cleared data. A parameter of 200 gives 70 at the default
  // 0.35.
  void PrepareShell(ShellElement& shell) override {
    BlackroseHandMortarShardsShellEffect::PrepareShell(shell);
    shell.BulletData.Damage = Parameter(CharacteristicsNames::HeavyWeaponDMG) * _damageCoef;
  }
};

/// A mortar's volley whose first shell bursts into shards wherever it ends.
class BlackroseHandMortarShellEffect : public BallisticShellEffect {
 public:
  void Describe(Archive& archive) override {
    BallisticShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _blackroseHandMortarShardsShellEffect);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return BallisticShellEffect::GetGamePoolPrewarmData(enemyCount, {})
        .AddOtherEffect(_blackroseHandMortarShardsShellEffect, enemyCount);
  }

 protected:
  /// A volley's layout, marked for its special first shell, which bursts into splinters where it ends.
  struct BlackroseHandMortarShellConfigParams : ShellConfigParams {
    bool _blackroseHandMortarShell = false;
  };
  /// A shell in the air, marked if it is the special one that bursts into splinters where it ends.
  struct BlackroseHandMortarShellElement : BallisticShellElement {
    bool _blackroseHandMortarShell = false;
  };

  // The base class builds its shells and configurations through these two overrides, and the casts
  // in GetConfigForFirstShell and AddShell rely on that.
  Shared<ShellElement> NewShellElement() const override { return New<BlackroseHandMortarShellElement>(); }
  Shared<ShellConfigParams> NewShellConfigParams() const override {
    return New<BlackroseHandMortarShellConfigParams>();
  }

  // The mark goes on a copy, because the volley's other shells share the configuration passed in
  // and would burst too if it were marked.
  Shared<ShellConfigParams> GetConfigForFirstShell(const Shared<ShellConfigParams>& config) override {
    const auto bursting = SecondShellConfig(*config).Cast<BlackroseHandMortarShellConfigParams>();
    bursting->_blackroseHandMortarShell = true;
    return bursting;
  }

  std::optional<BulletData> ModifyFirstBulletData(const Ref<Entity>& caster) override {
    return _links->PlayerBulletFactory->CreatePlayerBulletDataCleared(caster);
  }

  // Copies the mark from the configuration to the shell, since OnShellEnd gets a view, from which
  // it can reach the shell's element but not its configuration.
  Shared<ShellElement> AddShell(const Ref<Entity>& caster, Vector3 position, Vector3 direction,
                                ShellConfigParams& config, std::optional<BulletData> bulletData) override {
    const auto shell = BallisticShellEffect::AddShell(caster, position, direction, config, bulletData)
                           .Cast<BlackroseHandMortarShellElement>();
    shell->_blackroseHandMortarShell =
        static_cast<BlackroseHandMortarShellConfigParams&>(config)._blackroseHandMortarShell;
    return shell;
  }

  using BallisticShellEffect::DamageEnemies;
  // Each damaged enemy overwrites the id. It is stored before the damage is dealt, so whatever the
  // damage sets off already finds it.
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) override {
    _links->LocalDataBase->PlayerProgress->TempOneRoomPlayerCharacteristics.SetOrCreate(
        CharacteristicsNames::BlackroseHandMortarFirstDamageEnemyId, static_cast<float>(enemy->Id));
    BallisticShellEffect::DamageEnemies(enemy, view);
  }

  void OnShellEnd(const Ref<ShellView>& view) override {
    if (ElementOf<BlackroseHandMortarShellElement>(view)._blackroseHandMortarShell) UseSpell(view);
  }

  // Asks the factory for a shard effect at each burst and fires it from the shell's place with the
  // mortar's own damage operations and weapon type. Without a caster nothing bursts.
  void UseSpell(const Ref<ShellView>& view) const {
    if (!_casterEntity) return;
    const Shared<BaseEffect> shards = _links->BaseEffectFactory->Create(_blackroseHandMortarShardsShellEffect);
    EffectLauncher(_links, _entityManager)
        .Burst(shards, _casterEntity, DamageInRange, ShootPositionOf(view), WeaponTypeName);
  }

 private:
  Shared<BaseEffect> _blackroseHandMortarShardsShellEffect;
};

/// A lobbed bomb that also bursts at every landing.
class FragmentationBombShellEffect : public BlackroseHandMortarShellEffect {
 protected:
  // UseSpell is called directly, past the mark that OnShellEnd checks, so unmarked shells of the
  // volley burst here too.
  void RangeOut(const Ref<ShellView>& view, ShellElement& shell) override {
    BlackroseHandMortarShellEffect::RangeOut(view, shell);
    UseSpell(view);
  }
};

TORVANE_TYPE(BlackroseHandMortarShardsShellEffect);
TORVANE_TYPE(FragmentationShardsShellEffect);
TORVANE_TYPE(BlackroseHandMortarShellEffect);
TORVANE_TYPE(FragmentationBombShellEffect);
TORVANE_TYPE(ShrapnelExplosionShardsAbilityEffect);

void SubShellData::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, ShellSpeedParamName, ShellRangeParamName, ShellQuantityParamName,
                 ShardsChaoticDegreesParamName, ShardsTypeParamName);
}

ShellSpawnStandart::SpawnData SubShellData::ReadSpawnData(const ParametersDataCollection& parameters) const {
  const int quantity = parameters.IntOr(ShellQuantityParamName);
  return {quantity, ChaoticSpread(parameters, quantity), parameters.FloatOr(CharacteristicsNames::ShellDelay)};
}

// Shards have one gap fewer than their number: five at 20 degrees cover 80. One shard gives 0, and
// a quantity of 0 gives a product of the opposite sign, which the clamp lifts to 0 for a positive
// angle.
float SubShellData::ChaoticSpread(const ParametersDataCollection& parameters, int quantity) const {
  const float spread = parameters.FloatOr(ShardsChaoticDegreesParamName) * static_cast<float>(quantity - 1);
  return std::clamp(spread, 0.f, kFullCircle);
}

void SubShellData::WriteTo(ShellConfigParams& config, const ParametersDataCollection& parameters) const {
  config.ShellSpeed = parameters.FloatOr(ShellSpeedParamName);
  config.ShellRange = config.MaxShellRange = parameters.FloatOr(ShellRangeParamName);
  config.ShellQuantity = parameters.IntOr(ShellQuantityParamName);
  config.ShellName = parameters.StringOr(ShardsTypeParamName);
  // An arc that the configuration already has wins; zero counts as unset and is filled from the
  // chaotic angle.
  if (config.ShellDegrees == 0) config.ShellDegrees = ReadSpawnData(parameters).ShellDegrees;
}

void ShardRingShellEffect::Describe(Archive& archive) {
  ShellEffect::Describe(archive);
  TORVANE_FIELDS(archive, _damageCoef, _shellSpeed, _shellRange, _shellQuantity);
  TORVANE_KEYS(archive, "shell", _shellName);
}

// The shoot position has to be set before this call, since the layout is built from it here.
void ShardRingShellEffect::InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) {
  SetSpecialShootingParam(
      ShellSpawnStandart().CreateShellsRequest(SpecialShootiShootPosition, caster, {_shellQuantity, kFullCircle, 0}));
  ShellEffect::InitEffect(caster, entityManager);
}

// The count grows with the ring: ten enemies with the default six shards ask for 60 shells.
PrewarmData ShardRingShellEffect::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) {
  return ShellEffect::GetGamePoolPrewarmData(enemyCount * _shellQuantity, {});
}

// The base class reads the parameters first, then the ring's own numbers replace them. A random
// range offset from the parameters stays, and AddShell still adds it to the ring's range.
Shared<ShellConfigParams> ShardRingShellEffect::ReadShellsQuantity(const Ref<Entity>& caster, Vector3 position,
                                                                   Vector3 direction) {
  const Shared<ShellConfigParams> config = ShellEffect::ReadShellsQuantity(caster, position, direction);
  config->ShellDegrees = kFullCircle;
  config->ShellQuantity = _shellQuantity;
  config->ShellRange = config->MaxShellRange = _shellRange;
  config->ShellSpeed = _shellSpeed;
  return config;
}

void ShrapnelExplosionShardsAbilityEffect::PrepareShell(ShellElement& shell) {
  ShardRingShellEffect::PrepareShell(shell);
  const LocalDataBase& run = *_links->LocalDataBase;
  // Without a cached basic weapon damage the shell keeps the damage it came with. Otherwise a
  // force of 200 gives 50 at the default 0.25.
  if (run.CachedValues.PlayerBasicWeaponDamage)
    shell.BulletData.Damage = ForceFormulas::PlayerForce(run.PlayerCharacteristics()) * _damageCoef;
}

// The empty check comes first, so an unset ShardsIgnoreEnemyEntity exempts nobody.
void ShrapnelExplosionShardsAbilityEffect::DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) {
  if (!enemy || enemy == ShardsIgnoreEnemyEntity || !_links->InBattle()) return;
  DamageInRange->MainWeaponSetDamage(ElementOf(view).BulletData, enemy, _entityManager, WeaponTypeName);
}

}  // namespace torvane
