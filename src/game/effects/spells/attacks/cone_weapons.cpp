#include "engine/async/waits.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/factories/player_bullet_factory.h"
#include "game/battle/characters/player_view.h"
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
#include "game/effects/effect_launcher.h"
#include "game/effects/effects_helper.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

/// A cone before the hero, which works on one enemy in each frame.
class ConeEffect : public BaseEffect, public virtual IWeaponEffect {
 public:
  void Describe(Archive& archive) override {
    BaseEffect::Describe(archive);
    TORVANE_FIELDS(archive, _vfxName, _vfxTime, _mainDamageCoef, _range, _angle);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    PrewarmData data;
    data.VFXPrewarm.push_back({_vfxName, enemyCount});
    return data;
  }

  void DoAction(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager) override {
    Sweep(hero, entityManager);
  }

  Shared<DamageInRangeOperations> Operations;
  std::string ShellSoundName;

 protected:
  virtual void Strike(const Ref<Entity>& hero, const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager) = 0;

  float _mainDamageCoef = 0.25f;

 private:
  Task<> Sweep(Ref<Entity> hero, Ref<EntityManager> entityManager) {
    const Vector3 apex = PositionOf(hero);
    const Vector3 axis = TransformOf(hero)->Forward();
    _links->GamePool->VFXPool->SpawnAndDestroy(_vfxName, _vfxTime, apex, Quaternion::LookRotation(axis));
    _links->SoundManager->OneShotSound(ShellSoundName);
    const auto enemies = DamageInRangeOperations::FindEnemiesInCone(
        axis, apex, Operations->GetEnemiesInRange(apex, _range, entityManager).Enemies, _angle);
    for (const Ref<Entity>& enemy : enemies) {
      if (hero && enemy) Strike(hero, enemy, entityManager);
      co_await NextFrame();
    }
    DestroySelf();
  }

  std::string _vfxName = "vfx_firesmash";
  float _vfxTime = 1;
  float _range = 7;
  float _angle = 25;
};

/// Sets all in the cone alight.
class DragonBreatheBlunderbussFireEffect : public ConeEffect {
 protected:
  void Strike(const Ref<Entity>& hero, const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager) override {
    EffectLauncher(_links, entityManager)
        .Inflict(_links->PrefabsConfig->StandartElementalEffects.PeriodicFireDamageActiveEffectDataPrefab, enemy,
                 Operations->ParametersDataCollection->FloatOr("WeaponDMG") * _mainDamageCoef, WeaponTypeName);
  }
};

/// Throws all in the cone back.
class ImpulseBlastDamageAreaEffect : public ConeEffect {
 public:
  void Describe(Archive& archive) override {
    ConeEffect::Describe(archive);
    TORVANE_FIELDS(archive, _repulsion);
  }

 protected:
  void Strike(const Ref<Entity>& hero, const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager) override {
    const NormalDamageConfig damage{_links->PlayerBulletFactory->GetMainWeaponDamage(hero) * _mainDamageCoef,
                                    _repulsion};
    Operations->SubWeaponSetDamage(damage, enemy, CharacteristicsNames::WeaponBasic, entityManager, PositionOf(hero));
  }

 private:
  float _repulsion = 6;
};

/// A main weapon that adds a cone to every few shots.
class ImpulseBlastDistanceAttEffect : public DistanceAttEffect, public virtual ICounterAbility {
 public:
  void Describe(Archive& archive) override {
    DistanceAttEffect::Describe(archive);
    TORVANE_FIELDS(archive, _spellShotCounter, _isViewIconEffect, _secondFireEffect);
    TORVANE_KEYS(archive, "sound", _secondEffectSound);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    PrewarmData data = DistanceAttEffect::GetGamePoolPrewarmData(enemyCount, parameters);
    data.AddOtherEffect(_secondFireEffect, enemyCount);
    return data;
  }

  bool IsViewIconEffect() const override { return _isViewIconEffect; }

 protected:
  void Shoot(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager) override {
    OnUpdateCounter.Raise(ShotInPeriod(), _spellShotCounter);
    if (ShotInPeriod() == 0) {
      OnAbilityWorked.Raise();
      FireCone(hero, entityManager, _damageInRangeOperations);
    }
    DistanceAttEffect::Shoot(hero, entityManager);
  }

  int ShotInPeriod() const {
    return _damageInRangeOperations->ParametersDataCollection->IntOr(CharacteristicsNames::MainWeaponSpellCount) %
           std::max(_spellShotCounter, 1);
  }

  virtual void FireCone(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager,
                        const Shared<DamageInRangeOperations>& operations) {
    const auto cone = _links->BaseEffectFactory->Create(_secondFireEffect).Cast<ConeEffect>();
    cone->Operations = operations;
    cone->WeaponTypeName = WeaponTypeName;
    cone->ShellSoundName = _secondEffectSound;
    cone->SetTag(Tag::Player);
    cone->DoAction(hero, entityManager);
  }

  int _spellShotCounter = 3;

 private:
  bool _isViewIconEffect = true;
  Shared<BaseEffect> _secondFireEffect;
  std::string _secondEffectSound;
};

/// Its cone follows the shot after a moment, and its barrel glows from the shot before.
class DragonBreatheBlunderbussDistanceAttEffect : public ImpulseBlastDistanceAttEffect {
 public:
  void Describe(Archive& archive) override {
    ImpulseBlastDistanceAttEffect::Describe(archive);
    TORVANE_FIELDS(archive, _spawnDelay);
  }

 protected:
  void Shoot(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager) override {
    const auto view = hero->GameObjectController.As<PlayerView>();
    if (const auto glow = view && !view->CurrentWeapons.empty() ? view->CurrentWeapons.front()->SubVFX : nullptr)
      glow->SetActiveVFX(ShotInPeriod() != 0 && ShotInPeriod() == _spellShotCounter - 1);
    ImpulseBlastDistanceAttEffect::Shoot(hero, entityManager);
  }

  void FireCone(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager,
                const Shared<DamageInRangeOperations>& operations) override {
    FireConeSoon(hero, entityManager, operations);
  }

 private:
  Task<> FireConeSoon(Ref<Entity> hero, Ref<EntityManager> entityManager, Shared<DamageInRangeOperations> operations) {
    co_await DelayRealtime(_spawnDelay);
    if (hero) ImpulseBlastDistanceAttEffect::FireCone(hero, entityManager, operations);
  }

  float _spawnDelay = 0.15f;
};

TORVANE_TYPE(DragonBreatheBlunderbussFireEffect);
TORVANE_TYPE(ImpulseBlastDamageAreaEffect);
TORVANE_TYPE(ImpulseBlastDistanceAttEffect);
TORVANE_TYPE(DragonBreatheBlunderbussDistanceAttEffect);

}  // namespace torvane
