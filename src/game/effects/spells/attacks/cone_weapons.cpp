/*
 * Pairs a main weapon that counts its shots with the cones that it looses on every few of them.
 * The weapon creates the cone from its second effect, hands it a place, the damage operations, a
 * weapon name and a sound, and only then sets it off. The cone picks its enemies once, works
 * through them over several frames and ends itself, so the weapon keeps no hold on it.
 */
#include "engine/async/waits.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/factories/player_bullet_factory.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/characters/wear/wear_item.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/entity.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/attacks/distance_att_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effect_launcher.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

/// A cone before the hero, which works on one enemy in each frame and then ends.
class ConeEffect : public BaseEffect,
                   public virtual IHaveDamageInRange,
                   public virtual IHaveSpecialShootPosition,
                   public virtual IWeaponEffect {
 public:
  void Describe(Archive& archive) override {
    BaseEffect::Describe(archive);
    TORVANE_FIELDS(archive, _vfxTime, _mainDamageCoef, _range, _angle);
    TORVANE_KEYS(archive, "vfx", _vfxName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return BaseEffect::GetGamePoolPrewarmData(enemyCount, {}).WithVfx(_vfxName, enemyCount);
  }

  void SetDamageInRange(Shared<DamageInRangeOperations> operations) override {
    _damageInRangeOperations = std::move(operations);
  }
  void SetSpecialShootPosition(std::optional<SpecialShootPosition> position) override {
    _specialShootiShootPosition = position;
  }

  void DoAction(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager) override {
    // Both setters must have run before this. `ShowCone` relies on it too, as it reads the
    // position without a check of its own.
    if (!_specialShootiShootPosition || !_damageInRangeOperations) return;
    const auto [apex, axis] = *_specialShootiShootPosition;
    // Narrows the enemies within range to those within the angle. The list is fixed here: one who
    // steps into the cone later is not touched, and one who steps out still is.
    const auto enemies = DamageInRangeOperations::FindEnemiesInCone(
        axis, apex, _damageInRangeOperations->GetEnemiesInRange(apex, _range, entityManager).Enemies, _angle);
    // The damage is worked out once, before the sweep, so every enemy is dealt the same figure
    // even if the hero's numbers change between frames.
    Sweep(hero, entityManager, enemies, Damage(hero)).Forget();
    if (!ShellSoundName.empty()) _links->SoundManager->OneShotSound(ShellSoundName);
  }

  // Set by the weapon that launches the cone, since `Describe` does not load it; when empty, the
  // cone makes no sound.
  std::string ShellSoundName;

 protected:
  virtual float Damage(const Ref<Entity>& hero) const = 0;
  // An override must finish with `DestroySelf`, because the task is forgotten once started and no
  // caller waits to end the cone. It takes its arguments by value, as it runs on after `DoAction`
  // has returned.
  virtual Task<> Sweep(Ref<Entity> hero, Ref<EntityManager> entityManager, std::vector<Ref<Entity>> enemies,
                       float damage) = 0;

  void ShowCone() const {
    const auto [apex, axis] = *_specialShootiShootPosition;
    _links->GamePool->VFXPool->SpawnAndDestroy(_vfxName, _vfxTime, apex, Quaternion::LookRotation(axis));
  }

  float _mainDamageCoef = 0.25f;
  Shared<DamageInRangeOperations> _damageInRangeOperations;

 private:
  std::string _vfxName = "vfx_firesmash";
  float _vfxTime = 1;
  float _range = 7;
  float _angle = 25;
  std::optional<SpecialShootPosition> _specialShootiShootPosition;
};

/// Sets all in the cone alight: it deals no blow of its own.
class DragonBreatheBlunderbussFireEffect : public ConeEffect {
 protected:
  // A share of the weapon's damage, handed to the burn: 80 at the default coefficient of 0.25
  // gives 20.
  float Damage(const Ref<Entity>&) const override {
    return _damageInRangeOperations->GetParametersDataCollection()->FloatOr(CharacteristicsNames::WeaponDMG) *
           _mainDamageCoef;
  }

  Task<> Sweep(Ref<Entity> hero, Ref<EntityManager> entityManager, std::vector<Ref<Entity>> enemies,
               float damage) override {
    ShowCone();
    const EffectLauncher launcher(_links, entityManager);
    const Ref<BaseEffect> burn =
        _links->PrefabsConfig->StandartElementalEffects.PeriodicFireDamageActiveEffectDataPrefab;
    for (const Ref<Entity>& enemy : enemies) {
      // One who fell since the breath began catches no fire: the burn would smoulder over his corpse.
      if (DamageInRangeOperations::IsStanding(enemy, entityManager))
        launcher.Inflict(burn, enemy, damage, WeaponTypeName);
      // Waits after an enemy who was passed over as well, so the sweep takes one frame for each
      // enemy on the list.
      co_await WaitForEndOfFrame();
    }
    DestroySelf();
  }
};

/// Throws all in the cone back, away from the hero.
class ImpulseBlastDamageAreaEffect : public ConeEffect {
 public:
  void Describe(Archive& archive) override {
    ConeEffect::Describe(archive);
    TORVANE_FIELDS(archive, _repulsion);
  }

 protected:
  // Starts from the main weapon's damage as reckoned for this hero, not from the characteristic
  // that the fire cone reads.
  float Damage(const Ref<Entity>& hero) const override {
    return _links->PlayerBulletFactory->GetMainWeaponDamage(hero) * _mainDamageCoef;
  }

  Task<> Sweep(Ref<Entity> hero, Ref<EntityManager> entityManager, std::vector<Ref<Entity>> enemies,
               float damage) override {
    ShowCone();
    const NormalDamageConfig blow{damage, _repulsion};
    for (const Ref<Entity>& enemy : enemies) {
      // Waiting before the blow means that the hero and the enemy are both checked right before
      // they are used, with no frame in between.
      co_await WaitForEndOfFrame();
      // Skips and does not return, so that the loop still reaches `DestroySelf` when the hero is
      // gone.
      if (!hero || !DamageInRangeOperations::IsStanding(enemy, entityManager)) continue;
      // The blow comes from where the hero stands in this frame, not from the tip of the cone, so
      // enemies later on the list are thrown away from his new place if he has moved.
      _damageInRangeOperations->SubWeaponSetDamage(blow, enemy, CharacteristicsNames::WeaponBasic, entityManager,
                                                   PositionOf(hero));
    }
    DestroySelf();
  }

 private:
  float _repulsion = 6;
};

/// A main weapon whose every few shots also loose a cone before the hero.
class ImpulseBlastDistanceAttEffect : public DistanceAttEffect, public virtual ICounterAbility {
 public:
  void Describe(Archive& archive) override {
    DistanceAttEffect::Describe(archive);
    TORVANE_FIELDS(archive, _spellShotCounter, _isViewIconEffect, _secondFireEffect, _spawnDelay);
    TORVANE_KEYS(archive, "sound", _secondEffectSound);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return DistanceAttEffect::GetGamePoolPrewarmData(enemyCount, parameters)
        .AddOtherEffect(_secondFireEffect, enemyCount);
  }

  bool IsViewIconEffect() const override { return _isViewIconEffect; }

 protected:
  void Shoot(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager) override {
    // Keeps the remainder below from dividing by zero: a stored 0 counts as 1, and every shot then
    // looses a cone.
    const int period = std::max(_spellShotCounter, 1);
    // The count is read from the characteristics and not advanced here. With a period of 3, shot 4
    // reports 1 of 3, while shot 6 reports 0 of 3 and looses the cone.
    const int shot =
        _damageInRangeOperations->GetParametersDataCollection()->IntOr(CharacteristicsNames::MainWeaponSpellCount);
    OnUpdateCounter.Raise(shot % period, period);
    if (shot % period == 0) {
      OnAbilityWorked.Raise();
      FireCone(hero, entityManager);
    }
    AfterCount(hero, shot, period);
    // The ordinary shell flies on every shot, so the cone comes on top of it and not in its place.
    if (_shellEffect) CreateShellEffect(hero, entityManager, _links->BaseEffectFactory->Create(_shellEffect));
    DestroySelf();
  }

  virtual void FireCone(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager) {
    LaunchCone(hero, entityManager, _damageInRangeOperations, WeaponTypeName);
  }
  // Runs on every shot, after any cone has been ordered, so that a subclass can show how near the
  // next one is.
  virtual void AfterCount(const Ref<Entity>& hero, int shot, int period) {}

  /// Reads where the hero stands only now: the cone may come a moment after the shot.
  void LaunchCone(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager,
                  const Shared<DamageInRangeOperations>& operations, std::string_view weaponTypeName) const {
    if (!_secondFireEffect) return;
    const Shared<BaseEffect> cone = _links->BaseEffectFactory->Create(_secondFireEffect);
    cone->SetTag(Tag::Player);
    // Each trait is looked for before it is set, so the second effect need not be a cone. All of
    // them must be in place before `DoAction`, which reads them at once.
    if (const auto placed = cone.As<IHaveSpecialShootPosition>())
      placed->SetSpecialShootPosition(SpecialShootPosition{PositionOf(hero), TransformOf(hero)->Forward()});
    if (const auto armed = cone.As<IHaveDamageInRange>()) armed->SetDamageInRange(operations);
    if (const auto labelled = cone.As<IWeaponEffect>()) labelled->WeaponTypeName = weaponTypeName;
    if (const auto loud = cone.As<ConeEffect>()) loud->ShellSoundName = _secondEffectSound;
    cone->InitEffect(hero);
    cone->DoAction(hero, entityManager);
  }

  int _spellShotCounter = 3;
  // Used only by the subclass that delays its cone; here the cone leaves with the shot.
  float _spawnDelay = 0.15f;
  std::string _secondEffectSound;

 private:
  bool _isViewIconEffect = true;
  Shared<BaseEffect> _secondFireEffect;
};

/// Its cone of fire follows the shot after a moment, and its barrel glows on the shot before.
class DragonBreatheBlunderbussDistanceAttEffect : public ImpulseBlastDistanceAttEffect {
 public:
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    PrewarmData data = ImpulseBlastDistanceAttEffect::GetGamePoolPrewarmData(enemyCount, parameters);
    // Drops the shells that the base classes asked for and keeps their other requests.
    data.ShellPrewarm.clear();
    return data;
  }

 protected:
  void FireCone(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager) override {
    FireConeSoon(hero, entityManager, _damageInRangeOperations, WeaponTypeName).Forget();
  }

  void AfterCount(const Ref<Entity>& hero, int shot, int period) override {
    // Only a hero shown by a `PlayerView` with a weapon in hand can have a glow; for anyone else
    // there is nothing to switch.
    const auto view = hero->GameObjectController.As<PlayerView>();
    const auto glow = view && !view->CurrentWeapons.empty() ? view->CurrentWeapons.front()->SubVFX : nullptr;
    if (!glow) return;
    // With a period of 3, shot 2 lights the barrel, shot 3 puts it out as the cone is ordered, and
    // shot 1 leaves it alone. With a period of 1 it never lights, as this branch takes every shot.
    if (shot % period == 0) {
      glow->SetActiveVFX(false);
    } else if ((shot + 1) % period == 0) {
      glow->SetActiveVFX(true);
    }
  }

 private:
  // The copy may be out again for another shot by the time this wakes, so what is the shot's comes along.
  Task<> FireConeSoon(Ref<Entity> hero, Ref<EntityManager> entityManager, Shared<DamageInRangeOperations> operations,
                      std::string weaponTypeName) {
    // The room's own time, which a pause stops: the cone follows the shot as the room goes on.
    co_await Delay(_spawnDelay);
    // The hero may have gone during the delay. If not, the cone starts from where he stands and
    // faces by now.
    if (hero) LaunchCone(hero, entityManager, operations, weaponTypeName);
  }
};

TORVANE_TYPE(DragonBreatheBlunderbussFireEffect);
TORVANE_TYPE(ImpulseBlastDamageAreaEffect);
TORVANE_TYPE(ImpulseBlastDistanceAttEffect);
TORVANE_TYPE(DragonBreatheBlunderbussDistanceAttEffect);

}  // namespace torvane
