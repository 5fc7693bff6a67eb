/*
 * Gives lobbed shells their work where they come down: damage areas, burning ground, elemental
 * waves, freezing, hatching minions or an outright kill. The classes leave the flight to their
 * bases and hook in at its ends, through `OnShellEnd`, `RangeOut`, `DestroyShellByWall`,
 * `AfterHitSomeOne`, `Explosion` or `DamageEnemies`. Areas, waves and the freeze are effects of
 * their own, which `Describe` reads, `GetGamePoolPrewarmData` adds to the pools' needs and
 * `EffectLauncher` sets off at the shell's position or on an enemy. What `InitEffect` sets in the
 * scorching and the hatching effects belongs to the volley, so the shells of one volley share it.
 */
#include "engine/base/strings.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/factories/player_bullet_factory.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/formulas/damage_formulas.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/hazards/periodic_damage_area.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/ballistic/ballistic_shell_effect.h"
#include "game/effects/shells/shell_effect.h"
#include "game/run/death/death_system.h"

namespace torvane {

/// Lobbed shells that leave a damage area where they end.
class BallisticSlowdownPeriodicAtt : public BallisticShellEffect {
 public:
  // The base's `Describe` has to be called as well, or the arc heights and the other inherited
  // fields would be left out of the archive.
  void Describe(Archive& archive) override {
    BallisticShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _damageArea);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    PrewarmData data = BallisticShellEffect::GetGamePoolPrewarmData(enemyCount, {});
    data.AddOtherEffect(_damageArea, enemyCount);
    // Assigned last, so that it stands whatever the base's data and the area's have brought along.
    data.MultiplyForEnemyCount = 2;
    return data;
  }

 protected:
  // The base's `RemoveShell` calls this before it lets the shell go, so the view still stands
  // where the shell ended. Each shell leaves an area of its own: a volley of three leaves three.
  void OnShellEnd(const Ref<ShellView>& view) override {
    EffectLauncher(_links, _entityManager)
        .PlaceDamageArea(_damageArea, DamageInRange, view->Position(), WeaponTypeName);
  }

 private:
  Shared<BaseEffect> _damageArea;
};

/// These hurt only through the area that they leave.
class BallisticPeriodicAttShellEffect : public BallisticSlowdownPeriodicAtt {
 protected:
  // Both forms are emptied, for one enemy and for a group; with either left out, the inherited one
  // would deal the shell's own damage on top of the area's.
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) override {}
  void DamageEnemies(const std::vector<Ref<Entity>>& enemies, const Ref<ShellView>& view) override {}
};

/// A mortar's volley. Its first shell carries the weapon's damage and none of the hero's abilities.
class DragonhandMortarShellEffect : public BallisticShellEffect {
 protected:
  std::optional<BulletData> ModifyFirstBulletData(const Ref<Entity>& caster) override {
    return _links->PlayerBulletFactory->CreatePlayerBulletDataCleared(caster);
  }
};

/// Ground that burns where a mortar's shell lands, by the numbers of its own asset.
class ScorchedEarthEffect : public PeriodicDamageArea {
 public:
  void Describe(Archive& archive) override {
    PeriodicDamageArea::Describe(archive);
    TORVANE_FIELDS(archive, _mainDamageCoef);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PeriodicDamageArea::GetGamePoolPrewarmData(enemyCount, parameters).WithVfx(data.ProjectileVfx, enemyCount);
  }

 protected:
  void DamageEnemies(const Ref<Entity>& enemy, Vector3 position, const Ref<EntityManager>& entityManager) override {
    // An enemy without a view is passed over, and so is everyone while the damage operations or
    // the bullet factory are not there; both are used below without another check.
    if (!enemy || !_damageInRangeOperations || !_links->PlayerBulletFactory || !EnemyViewOf(enemy)) return;
    DamageInRangeOperations& operations = *_damageInRangeOperations;
    // The config is a local value: the weapon's elemental numbers are kept, and only the fire
    // damage is replaced for this one strike. With a main weapon damage of 40 and a coefficient of
    // 0.5, the fire gets 20.
    ElementalDamageConfig config = operations.SubWeaponReadElementalDamage();
    // The fire is the hero's main weapon's, whichever weapon threw the shell: a thrown weapon's own numbers have none.
    config.periodicFireDamageActiveEffectData.Damage =
        _links->LocalDataBase->PlayerCharacteristics()->MainParams->FloatOr(CharacteristicsNames::WeaponDMG) *
        _mainDamageCoef;
    // The elemental part is set before the plain damage, while the enemy is still as the strike
    // found him.
    operations.SubWeaponSetElementalDamage(enemy, config, WeaponTypeName, entityManager);
    operations.SubWeaponSetDamage(operations.SubWeaponCalculatedDamage(entityManager), enemy, WeaponTypeName,
                                  entityManager, position, DamageLabels::Default, DamageType::normalDamage);
  }

 private:
  // The share of the main weapon's damage that goes into the periodic fire; the plain damage does
  // not use it.
  float _mainDamageCoef = 0.5f;
};

/// A mortar's volley that scorches the ground where it first strikes.
class ScorchedEarthBallisticShellEffect : public DragonhandMortarShellEffect {
 public:
  void Describe(Archive& archive) override {
    DragonhandMortarShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _scorchedEarthEffect);
    TORVANE_KEYS(archive, "shell", _shellEffect);
  }

  using DragonhandMortarShellEffect::InitEffect;
  void InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    DragonhandMortarShellEffect::InitEffect(caster, entityManager);
    // Opens the latch again for the new volley. Without this a copy that is initialised a second
    // time would leave no burning ground.
    _used = false;
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    // The shells are counted twice over and the ground once, as a volley scorches one place at
    // most: for 5 enemies the base is asked for 10 and the area for 5.
    return DragonhandMortarShellEffect::GetGamePoolPrewarmData(2 * enemyCount, {})
        .AddOtherEffect(_scorchedEarthEffect, enemyCount);
  }

 protected:
  // Taken just as the asset gives it, without falling back on the base's name.
  std::string GetShellName() const override { return _shellEffect; }
  // A shell can first strike in three ways, at the end of its range, on a wall or on an enemy, and
  // each of the three overrides ends in `CreateDamageArea`. A landing from which the shell bounces
  // on counts too.
  void RangeOut(const Ref<ShellView>& view, ShellElement& shell) override {
    DragonhandMortarShellEffect::RangeOut(view, shell);
    CreateDamageArea(view);
  }
  void DestroyShellByWall(const Ref<Collider>& other, const Ref<ShellView>& view) override {
    DragonhandMortarShellEffect::DestroyShellByWall(other, view);
    CreateDamageArea(view);
  }
  void AfterHitSomeOne(const Ref<Entity>& enemy, const Ref<ShellView>& view) override { CreateDamageArea(view); }

 private:
  void CreateDamageArea(const Ref<ShellView>& view) {
    // `std::exchange` sets the latch and hands back its old value, so only the first call gets
    // past. Of three shells, the first to strike leaves the area, and the other two find `_used`
    // already true.
    if (std::exchange(_used, true)) return;
    EffectLauncher(_links, _entityManager)
        .PlaceDamageArea(_scorchedEarthEffect, DamageInRange, view->Position(), WeaponTypeName);
  }

  std::string _shellEffect;
  Shared<BaseEffect> _scorchedEarthEffect;
  // True once a shell of this volley has left its area.
  bool _used = false;
};

/// Lobbed shells that put an effect on whom they hit.
class MudBallisticShellEffect : public EffectOnHit<BallisticShellEffect> {};

/// A lobbed stone that may kill outright.
class EpicStoneShellEffectEffect : public BallisticShellEffect {
 public:
  void Describe(Archive& archive) override {
    BallisticShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _instaKillCoef);
  }

 protected:
  using BallisticShellEffect::DamageEnemies;
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) override {
    // The order of the tests matters: a null enemy costs no roll, and the kill is tried only after
    // a lucky one. At 0.4 a roll of 0.39 tries the kill and a roll of 0.4 does not.
    // `InstaKillByPlayer` may still return false, and then the stone does its ordinary damage
    // below.
    const bool killed = enemy && CashedRandomGenerator::RangeFloat(0, 1) < _instaKillCoef &&
                        _links->CharacteristicsManager->InstaKillByPlayer(enemy, _entityManager, WeaponTypeName, {},
                                                                          DamageLabels::Default);
    if (!killed) BallisticShellEffect::DamageEnemies(enemy, view);
  }

 private:
  float _instaKillCoef = 0.4f;
};

/// A monster's lob, from which the minions of its "addShotHitSpawn(a;b)" mechanic hatch.
class SpawnBallisticShellEffect : public BallisticShellEffect {
 public:
  using BallisticShellEffect::InitEffect;
  // The shooter has to exist and to have characteristics, as both are read here straight away.
  void InitEffect(const Ref<Entity>& shooter, const Ref<EntityManager>& entityManager) override {
    BallisticShellEffect::InitEffect(shooter, entityManager);
    const Ref<UnitCharacteristics> unit = CharacteristicsComponent::Of(shooter);
    // The id is kept rather than the entity, as the shells may outlive their shooter;
    // `SpawnChilds` looks him up again when one lands.
    _entityMaster = shooter->Id;
    _maxSpawnQuantity = unit->MainParams->IntOr(CharacteristicsNames::MaxSpawnQuantity, kDefaultMaxMinions);
    // Cleared before the early return, so that a copy used again by a shooter without the mechanic
    // does not hatch the last one's monsters.
    _monstersToSpawn.clear();
    const std::string mech = unit->MechParams->GetByNamePart(CharacteristicsNames::MechAddShotHitSpawn);
    if (mech.empty()) return;
    // "addShotHitSpawn(a;b)" gives the two entries "a" and "b". Empty ones are dropped, so "a;;b"
    // gives the same.
    _monstersToSpawn =
        Split(MechParamsCollection::ParseMechParamWithBracketsParams(mech), ';', SplitOptions::RemoveEmpty);
  }

 protected:
  void OnShellEnd(const Ref<ShellView>& view) override { SpawnChilds(_entityManager, view->Position()); }

  /// Up to the shooter's limit of minions, and only while he lives; the rest of the list waits for the next shell.
  /// Those still hatching count already, though they appear a moment later: from this shell, and from the others of
  /// its volley, which come down with it.
  void SpawnChilds(const Ref<EntityManager>& entityManager, Vector3 position) {
    // A shell that ends outside a battle hatches nothing.
    if (!_links->InBattle()) return;
    // An egg still in the air when its shooter dies hatches nothing: his minions went with him.
    if (!entityManager->GetEntityById(_entityMaster)) return;
    // Each shell goes through the list from its start. With a limit of 3, two minions alive and
    // two names listed, the first name is requested at a count of 2; the second finds a count of 3
    // and ends the loop.
    for (size_t i = 0; i < _monstersToSpawn.size(); ++i) {
      // A type that cannot spawn another is only skipped, and the next name gets its chance,
      // whereas the limit below stops the whole list.
      if (!_links->GamePool->EnemyViewPool->CanSpawnAnother(_monstersToSpawn[i], *entityManager)) continue;
      // Counted anew for every name, because the request made in the round before has raised the
      // number.
      if (CountMinions(entityManager) >= _maxSpawnQuantity) return;
      const auto request = New<EnemySpawningRequestData>();
      // Put on the ground, at whatever height the shell ended.
      request->Position = position.WithY(0);
      request->Rotation = Quaternion::Euler(0, 0, -1);
      request->EnemyTypeName = _monstersToSpawn[i];
      // The delay goes by the place in the list: 0, 0.05 and 0.1 seconds for the first three
      // names. A skipped name leaves its gap.
      request->SpawnDelay = static_cast<float>(i) * kHatchInterval;
      request->SpawnVfxName = DeathSystem::DeathVFXName;
      // The owner's id is what `CountMinions` knows a waiting request by; without it the request
      // would not count towards the limit.
      request->SummonedOwnerData = SummonedOwnerStruct{_entityMaster, -1};
      _links->EntitySpawningRequestFactory->Request(entityManager, FactoryTypeEnum::Enemy, request);
    }
  }

 private:
  static constexpr int kDefaultMaxMinions = 3;
  static constexpr float kHatchInterval = 0.05f;

  /// The shooter's minions in the room, and those whose spawning has been asked for.
  int CountMinions(const Ref<EntityManager>& entityManager) const {
    // Requests of other kinds, and those without an owner, are not counted. The owner has to be
    // tested before his id is read.
    return Helpers::CountSummonedEnemies(entityManager, _entityMaster) +
           CountWaitingRequests(*entityManager, [this](const Shared<BaseSpawningRequestData>& data) {
             return data.As<EnemySpawningRequestData>() && data->SummonedOwnerData &&
                    data->SummonedOwnerData->OwnerEntityId == _entityMaster;
           });
  }

  // In the order of the mechanic's list. A name given twice stays twice, and may hatch twice from
  // one shell.
  std::vector<std::string> _monstersToSpawn;
  int _entityMaster = 0;
  // Holds for all the shooter's minions together, not for each shell or each type.
  int _maxSpawnQuantity = 0;
};

/// A bomb whose blast also sends out an elemental wave.
class BallisticBombWaveShellEffect : public BallisticBombShellEffect {
 public:
  void Describe(Archive& archive) override {
    BallisticBombShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _elementalWaveEffect, _damageCoef);
    TORVANE_KEYS(archive, "shell", _customShellName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return BallisticBombShellEffect::GetGamePoolPrewarmData(enemyCount, {})
        .AddOtherEffect(_elementalWaveEffect, enemyCount);
  }

 protected:
  std::string GetShellName() const override {
    // Without a name in the asset the bomb keeps the look of its base.
    return _customShellName.empty() ? BallisticBombShellEffect::GetShellName() : _customShellName;
  }
  // Landings and struck enemies both lead here, so either sends the wave, from the point of the
  // blast. `GetDamage` is asked at that moment, not when the bomb is thrown.
  void Explosion(const Ref<ShellView>& view) override {
    BallisticBombShellEffect::Explosion(view);
    EffectLauncher(_links, _entityManager).SendWave(_elementalWaveEffect, view->Position(), GetDamage());
  }
  // A heavy weapon damage of 50 and a coefficient of 1.5 give the wave 75. Overrides change the
  // wave alone; the blast does not ask for this number.
  virtual float GetDamage() const { return _damageCoef * Parameter(CharacteristicsNames::HeavyWeaponDMG); }

 private:
  std::string _customShellName;
  Shared<BaseEffect> _elementalWaveEffect;
  float _damageCoef = 1;
};

/// Its wave grows with the hero's fire damage.
class FireFlowerBombShellEffect : public BallisticBombWaveShellEffect {
 protected:
  // The base's product, coefficient included, goes into the formula as the amount to raise, so the
  // asset's coefficient and the hero's fire both count.
  float GetDamage() const override {
    const LocalDataBase& run = *_links->LocalDataBase;
    return DamageFormulas::GetPlayerElementalDamageToEnemy(
        BallisticBombWaveShellEffect::GetDamage(), run.PlayerCharacteristics(), DamageType::fire, run.PlayerEntity);
  }
};

/// A snowball that freezes all around where it lands.
class LittleSnowmanShellEffect : public BallisticBombShellEffect {
 public:
  void Describe(Archive& archive) override {
    BallisticBombShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _freeze);
    TORVANE_KEYS(archive, "vfx", _vfxName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return BallisticBombShellEffect::GetGamePoolPrewarmData(enemyCount, parameters)
        .WithVfx(_vfxName, 2)
        .AddOtherEffect(_freeze, enemyCount);
  }

 protected:
  /// Always 2 m, whatever the blast's look is scaled to.
  std::vector<Ref<Entity>> GetEnemiesInRange(const Ref<ShellView>& view) override {
    // Replaces the radius that the bomb got when it was thrown, just before the base reads it.
    // With an area parameter of 3 the blast's look is still scaled by 3, but only those within 2 m
    // are caught.
    if (const auto bomb = Shells().at(view).As<BombShellElement>()) bomb->_explosionRange = kRadius;
    return BallisticBombShellEffect::GetEnemiesInRange(view);
  }

  using BallisticBombShellEffect::DamageEnemies;
  void DamageEnemies(const std::vector<Ref<Entity>>& enemies, const Ref<ShellView>& view) override {
    // The burst is shown even when the list is empty and nobody is caught.
    _links->GamePool->VFXPool->SpawnAndDestroy(_vfxName, kBurstTime, view->Position());
    // The freeze is put on before the damage is dealt, so it reaches each enemy as the blast found
    // him.
    for (const Ref<Entity>& enemy : enemies)
      EffectLauncher(_links, _entityManager).Inflict(_freeze, enemy, 0, WeaponTypeName);
    BallisticBombShellEffect::DamageEnemies(enemies, view);
  }

 private:
  static constexpr float kRadius = 2;
  static constexpr float kBurstTime = 1.2f;

  std::string _vfxName = "vfx_SnowmanSnowballExplosion";
  Shared<BaseEffect> _freeze;
};

TORVANE_TYPE(BallisticSlowdownPeriodicAtt);
TORVANE_TYPE(BallisticPeriodicAttShellEffect);
TORVANE_TYPE(DragonhandMortarShellEffect);
TORVANE_TYPE(ScorchedEarthEffect);
TORVANE_TYPE(ScorchedEarthBallisticShellEffect);
TORVANE_TYPE(MudBallisticShellEffect);
TORVANE_TYPE(EpicStoneShellEffectEffect);
TORVANE_TYPE(SpawnBallisticShellEffect);
TORVANE_TYPE(BallisticBombWaveShellEffect);
TORVANE_TYPE(FireFlowerBombShellEffect);
TORVANE_TYPE(LittleSnowmanShellEffect);

}  // namespace torvane
