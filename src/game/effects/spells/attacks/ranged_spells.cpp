/*
 * Ranged attacks and spells that differ mainly in where they step into the base's shooting. Some
 * act right after the base has been initialised, provided that it has not released itself: one
 * lays out a whole series of shots in the special shooting parameters, another heals the caster.
 * The buckshot weapon fills those same parameters when its second shell is created, then hands
 * over to the base. The lightning spell launches no shell: it runs once, puts a status on the
 * aimed enemy and destroys itself.
 */
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/characters/wear/wear_item.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/attacks/distance_att_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effect_launcher.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/shooting_params.h"
#include "game/effects/system/effect_factory.h"

namespace torvane {

/// A series of fans, each turned further than the one before: round and round, or to and fro.
class CarouselAttDistanceAttEffect : public DistanceAttEffect {
 public:
  using DistanceAttEffect::InitEffect;
  void InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    DistanceAttEffect::InitEffect(caster, entityManager);
    if (!IsReleased()) SetCarouselAttack(caster, *_damageInRangeOperations->GetParametersDataCollection());
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    PrewarmData data = DistanceAttEffect::GetGamePoolPrewarmData(enemyCount, parameters);
    data.AddOtherEffect(GetShellEffect(), enemyCount);
    data.MultiplyForEnemyCount = 2;
    return data;
  }

 private:
  // These values are matched against the number in the CarouselRotationSide parameter, so
  // renumbering them would change what existing data means. A number outside the list turns
  // steadily to the right, as it neither flips the sign nor swings.
  enum class Turning { Right = 1, Left, SwingFromRight, SwingFromLeft };

  // ShellQuantity counts the fans here, while CarouselSpawnPoint gives the shells in each fan. All
  // directions are worked out at once from the caster's present facing, so the stored series does
  // not follow him if he turns later.
  void SetCarouselAttack(const Ref<Entity>& caster, const ParametersDataCollection& parameters) {
    const auto rule = static_cast<Turning>(ToInt(parameters.FloatOr(CharacteristicsNames::CarouselRotationSide)));
    const bool swings = rule == Turning::SwingFromRight || rule == Turning::SwingFromLeft;
    float turn = parameters.FloatOr(CharacteristicsNames::CarouselRotationSpeed) *
                 (rule == Turning::Left || rule == Turning::SwingFromLeft ? -1.f : 1.f);
    // At least one shell is kept, because the count is used as a divisor below.
    const float shells = std::max(std::trunc(parameters.FloatOr(CharacteristicsNames::CarouselSpawnPoint)), 1.f);
    float width = parameters.FloatOr(CharacteristicsNames::CarouselSpawnDegrees);
    // On a full circle the first and last shells would fly the same way. Four shells therefore
    // span three quarters of the circle, in three steps of a quarter turn each.
    if (width >= kFullCircle) width = (1 - 1 / shells) * kFullCircle;
    const float step = width / std::max(shells - 1, 1.f);
    const Vector3 origin = PositionOf(caster).WithY(ShellOriginOf(caster).y);

    _specialShootingParams = SpecialShootingParams::GetInstance();
    float bearing = 0;
    for (int fan = 0; fan < parameters.IntOr(CharacteristicsNames::ShellQuantity); ++fan) {
      // Every fan after the first carries the same delay value, not a running sum.
      ShootingSpawn& group =
          _specialShootingParams->AddSpawn(fan == 0 ? 0 : parameters.FloatOr(CharacteristicsNames::ShellDelay));
      for (float i = 0; i < shells; ++i)
        group.ShootingSpawnElements.push_back(
            {origin, Turned(TransformOf(caster)->Forward(), bearing - width / 2 + step * i)});
      bearing += turn;
      // With a speed of 20 and a range of 40 the bearings run 0, 20, 40, 20, 0, -20, -40, -20. The
      // range reverses the turn but does not clamp it: a speed of 30 reaches 60 before it comes
      // back.
      if (swings && std::abs(bearing) >= parameters.FloatOr(CharacteristicsNames::CarouselRotationRange)) turn = -turn;
    }
  }
};

/// A ranged spell that heals its caster a little.
class StaffRareDistanceAttack : public DistanceAttEffect {
 public:
  void Describe(Archive& archive) override {
    DistanceAttEffect::Describe(archive);
    TORVANE_FIELDS(archive, _healPercentage);
    TORVANE_KEYS(archive, "vfx", _vfxName);
  }

  using DistanceAttEffect::InitEffect;
  // The heal is given once, at initialisation, whether or not a shot hits later. Its size is
  // worked out from the hero's characteristics.
  void InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    DistanceAttEffect::InitEffect(caster, entityManager);
    if (IsReleased()) return;
    _links->CharacteristicsManager->AddHealth(
        caster, HPFormulas::GetHealByBaseHP(_healPercentage, _links->LocalDataBase->PlayerCharacteristics()));
    _links->GamePool->VFXPool->SpawnOnCharacterAndDestroy(_vfxName, 1, caster->GameObjectController);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return DistanceAttEffect::GetGamePoolPrewarmData(enemyCount, parameters).WithVfx(_vfxName, 2);
  }

 private:
  std::string _vfxName = "vfx_DriadStaffReady";
  float _healPercentage = 0.04f;
};

/// Puts lightning on the aimed enemy, from whom it jumps on.
class ChainLightningEffect : public BaseEffect, public virtual IHaveAttackerId, public virtual IWeaponEffect {
 public:
  void Describe(Archive& archive) override {
    BaseEffect::Describe(archive);
    TORVANE_FIELDS(archive, _elementalEffect);
    TORVANE_KEYS(archive, "vfx", _vfxName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(_vfxName, enemyCount).AddOtherEffect(_elementalEffect, enemyCount);
  }

  // Needs an aim component, an entity behind the aimed id, and operations that have parameters. If
  // one of these is missing, no lightning is made. The spell destroys itself either way, so it
  // cannot linger after a cast without a target.
  void DoAction(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    const auto operations = _links->DamageInRangeOperationsFactory->Create(caster);
    const auto aim = caster->GetComponent<AimComponent>();
    const Ref<Entity> enemy = aim ? entityManager->GetEntityById(aim->data.aimEnemyId) : nullptr;
    if (enemy && operations && operations->GetParametersDataCollection()) {
      _links->GamePool->VFXPool->SpawnAndDestroy(_vfxName, 1, PositionOf(caster));
      // The status is started last, so that its first run already has the damage, attacker and
      // weapon of this spell. Each role is optional, and a status that lacks one is simply not
      // given that value.
      const Shared<BaseEffect> status = _links->BaseEffectFactory->Create(_elementalEffect);
      status->InitEffect(enemy);
      if (const auto role = status.As<IElementalDamageEffect>())
        role->SetDamage(operations->SubWeaponCalculatedDamage(entityManager).Damage);
      if (const auto role = status.As<IHaveAttackerId>()) role->AttackerId = AttackerId;
      if (const auto role = status.As<IWeaponEffect>()) role->WeaponTypeName = WeaponTypeName;
      _links->EffectFactory->TickOrRun(status, enemy);
    }
    DestroySelf();
  }

 private:
  Shared<BaseEffect> _elementalEffect;
  std::string _vfxName = "vfx_electricChain";
};

/// A mortar that fires its second shell in place of every fifth.
class DragonHandMortarDistanceAttEffect : public MainWeaponDistanceAttEffect {
 public:
  // The counter belongs to the base class, so it can only be set in the constructor's body, after
  // the base has been built.
  DragonHandMortarDistanceAttEffect() { _spellShotCounter = 5; }
};

/// The launcher of exploding bullets.
class ExplosiveGunReloadDistanceAttackEffect : public DistanceAttEffect {};

/// A main weapon whose special shot is a spray of buckshot.
class GrandfathersShotEffect : public MainWeaponDistanceAttEffect {
 public:
  void Describe(Archive& archive) override {
    MainWeaponDistanceAttEffect::Describe(archive);
    TORVANE_FIELDS(archive, _bulletCount, _bulletDegrees);
    TORVANE_KEYS(archive, "shell", _vfxName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    PrewarmData data = MainWeaponDistanceAttEffect::GetGamePoolPrewarmData(enemyCount, parameters);
    // One spray's worth of buckshot is added to what the base already reserves.
    data.ShellPrewarm.push_back({_vfxName, _bulletCount});
    return data;
  }

 protected:
  // The position and the special parameters are filled in before the base is called to create the
  // shell.
  Shared<BaseEffect> CreateSecondShellEffect() override {
    const Ref<Entity> hero = _links->LocalDataBase->PlayerEntity;
    const auto view = hero->GameObjectController.As<PlayerView>();
    // Only the first current weapon is considered, and only if it is a ShotWeapon. The spray then
    // starts one forward vector ahead of its muzzle; otherwise it starts at the hero's position.
    // Its direction is the hero's facing in both cases.
    const auto gun = view && !view->CurrentWeapons.empty() ? view->CurrentWeapons.front().As<ShotWeapon>() : nullptr;
    const Vector3 origin = gun ? gun->Muzzle->Position() + gun->Muzzle->Forward() : PositionOf(hero);
    _specialShootPosition = SpecialShootPosition{origin, TransformOf(hero)->Forward()};
    _specialShootingParams =
        ShellSpawnScatter().CreateShellsRequest(_specialShootPosition, hero, {_bulletCount, _bulletDegrees, 0});
    return MainWeaponDistanceAttEffect::CreateSecondShellEffect();
  }

 private:
  int _bulletCount = 10;
  float _bulletDegrees = 30;
  std::string _vfxName = "vfx_Buckshot";
};

TORVANE_TYPE(CarouselAttDistanceAttEffect);
TORVANE_TYPE(StaffRareDistanceAttack);
TORVANE_TYPE(ChainLightningEffect);
TORVANE_TYPE(DragonHandMortarDistanceAttEffect);
// The class adds nothing to its base, but still has its own registration as a separate type.
TORVANE_TYPE(ExplosiveGunReloadDistanceAttackEffect);
TORVANE_TYPE(GrandfathersShotEffect);

}  // namespace torvane
