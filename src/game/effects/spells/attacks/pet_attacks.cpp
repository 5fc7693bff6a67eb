/*
 * Three pet attacks, each of which changes one part of a shared attack base. Two replace the
 * damage step: they pass the strike by value to a coroutine that deals with one enemy per frame,
 * so the call can return before the whole group has been hurt. The third leaves damage alone and
 * writes its own volley numbers into the attack's parameters once the base has been initialised.
 */
#include "engine/async/waits.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/ecs/entity.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/attacks/damage_in_range.h"
#include "game/effects/attacks/dis_area_att.h"
#include "game/effects/attacks/distance_att_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effect_launcher.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/loadout/change_state_effects.h"
#include "game/effects/system/effect_factory.h"

namespace torvane {

/// A pet's discharge, which hurts only through the electric element.
class GoldenLionAttackEffect : public DamageInRange {
 public:
  void Describe(Archive& archive) override {
    DamageInRange::Describe(archive);
    TORVANE_FIELDS(archive, _vfxDuration, _vfxOffset2);
    TORVANE_KEYS(archive, "vfx", _vfxName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return DamageInRange::GetGamePoolPrewarmData(enemyCount, parameters).WithVfx(_vfxName, 1);
  }

 protected:
  void DealDamage(AreaStrike strike) override {
    // With no enemy in the area the explosion is not shown either.
    if (strike.Enemies.empty()) return;
    const Ref<Transform> pet = TransformOf(strike.Operations->Owner);
    // The explosion stands ahead of the pet and faces back at it: for a pet at the origin looking
    // along +Z it appears at z = 1.2, looking along -Z.
    _links->GamePool->VFXPool->SpawnAndDestroy(_vfxName, _vfxDuration, pet->Position() + pet->Forward() * _vfxOffset2,
                                               Quaternion::LookRotation(-pet->Forward()), pet);
    // The pet's base damage replaces whatever the config held. This has to happen before the
    // strike is moved into the coroutine.
    strike.ElementalConfig.periodicElectricDamageActiveEffectData.Damage =
        strike.Operations->GetParametersDataCollection()->FloatOr(CharacteristicsNames::PetBaseDMG);
    Discharge(std::move(strike)).Forget();
  }

 private:
  // The strike is taken by value so that the coroutine owns it. A reference would dangle, since
  // DealDamage returns while enemies are still waiting their turn: three of them are hit over
  // three successive frames.
  Task<> Discharge(AreaStrike strike) {
    // Only the hero's numbers scale with the blow, and only for the blow itself.
    const bool byHero = strike.Operations->OwnerTag() == Tag::Player;
    for (const Ref<Entity>& enemy : strike.Enemies) {
      // The flag lives in the operations object, not in this strike. Left on across the wait
      // below, it would also scale other blows dealt through the same object in the meantime.
      if (byHero) strike.Operations->SetUseScaleDamage(strike.UseScaleDamage);
      strike.Operations->SubWeaponSetElementalDamage(enemy, strike.ElementalConfig, strike.WeaponTypeName,
                                                     strike.Entities);
      if (byHero) strike.Operations->SetUseScaleDamage(false);
      co_await NextFrame();
    }
  }

  float _vfxDuration = 1.25f;
  float _vfxOffset2 = 1.2f;
  std::string _vfxName = "vfx_GoldenLionElectricityExplosion";
};

/// A pet's blow on the aimed spot, which may frighten each enemy that it hurts.
class PumpkinBoyAttackEffect : public DisAreaAtt {
 public:
  void Describe(Archive& archive) override {
    DisAreaAtt::Describe(archive);
    TORVANE_FIELDS(archive, _vfxDuration, _fearPeriodicEffect, _effectChance);
    TORVANE_KEYS(archive, "vfx", _fearVfxName);
  }

  // Every enemy may be frightened at the same time, so one visual and one fear effect are reserved
  // for each.
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return DisAreaAtt::GetGamePoolPrewarmData(enemyCount, parameters)
        .WithVfx(_fearVfxName, enemyCount)
        .AddOtherEffect(_fearPeriodicEffect, enemyCount);
  }

  // Does nothing if no fear effect is set, or if the enemy has no characteristics, is a boss or is
  // already in a changed state. The null test comes first because the boss check is handed those
  // characteristics.
  void EnableFearEffect(const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager) {
    const Ref<UnitCharacteristics> characteristics = CharacteristicsComponent::Of(enemy);
    if (!characteristics || !_fearPeriodicEffect || BaseChangeStateEffect::CheckEnemyIsBoss(characteristics) ||
        BaseChangeStateEffect::HasChangeState(enemy, entityManager))
      return;
    const auto data = New<ChangeStatePeriodicEffect::Data>();
    // Despite its name, this field sets how long the fear itself lasts.
    data->Duration = _vfxDuration;
    data->VfxName = _fearVfxName;
    ChangeStatePeriodicEffect::PutOn(*_links, _fearPeriodicEffect, enemy, data);
  }

 protected:
  void DealDamage(AreaStrike strike) override { Strike(std::move(strike)).Forget(); }

 private:
  Task<> Strike(AreaStrike strike) {
    for (const Ref<Entity>& enemy : strike.Enemies) {
      // One who fell since the smash began takes no fright: his corpse would run off as it faded.
      if (!DamageInRangeOperations::IsStanding(enemy, strike.Entities)) continue;
      // The test is inclusive: at a chance of 0.3 a roll of 0.2 or 0.3 frightens and 0.5 does not.
      // The fear goes on before the two hits, since they may kill the enemy.
      if (CashedRandomGenerator::RangeFloat(0, 1) <= _effectChance) EnableFearEffect(enemy, strike.Entities);
      strike.Operations->SubWeaponSetElementalDamage(enemy, strike.ElementalConfig, strike.WeaponTypeName,
                                                     strike.Entities);
      strike.Operations->SubWeaponSetDamage(strike.DamageConfig, enemy, strike.WeaponTypeName, strike.Entities,
                                            strike.Epicenter, DamageLabels::Default, DamageType::normalDamage);
      // Because of this wait, the standing check above is made when an enemy's turn comes, not
      // when the blow lands.
      co_await WaitForEndOfFrame();
    }
  }

  std::string _fearVfxName = "vfx_FearState";
  float _vfxDuration = 2;
  // May be left empty: the blow then still hurts but frightens nobody.
  Shared<BaseEffect> _fearPeriodicEffect;
  float _effectChance = 0.3f;
};

/// A pet's ranged attack that gives the pet the numbers of its own volley.
class LittleDragonAttackEffect : public DistanceAttEffect {
 public:
  void Describe(Archive& archive) override {
    DistanceAttEffect::Describe(archive);
    TORVANE_FIELDS(archive, _timeAfterAttack, _shellQuantity, _shellDegrees, _dmgAreaMeters, _rangeRandomizer);
  }

  using DistanceAttEffect::InitEffect;
  // The base runs first because it may release the effect, and the parameters must then be left
  // alone.
  void InitEffect(const Ref<Entity>& pet, const Ref<EntityManager>& entityManager) override {
    DistanceAttEffect::InitEffect(pet, entityManager);
    if (IsReleased()) return;
    ParametersDataCollection& parameters = *_damageInRangeOperations->GetParametersDataCollection();
    // Only a number above 0 is written; otherwise the value already in the parameters stands. A
    // range spread of 1.5 is stored as the text "-1.5,1.5", while the default of -4.4 writes
    // nothing.
    if (_shellDegrees > 0) parameters.SetFloat(CharacteristicsNames::ShellDegrees, _shellDegrees);
    if (_shellQuantity > 0) parameters.SetInt(CharacteristicsNames::ShellQuantity, _shellQuantity);
    if (_timeAfterAttack > 0) parameters.SetFloat(CharacteristicsNames::TimeAfterAttack, _timeAfterAttack);
    if (_dmgAreaMeters > 0) parameters.SetFloat(CharacteristicsNames::DmgAreaMeters, _dmgAreaMeters);
    // The volley reads its spread of ranges as text: each shell flies up to this much shorter or further.
    if (_rangeRandomizer > 0)
      parameters.SetString(CharacteristicsNames::RangeRandomizer,
                           fmt::format("{},{}", -_rangeRandomizer, _rangeRandomizer));
  }

 private:
  float _timeAfterAttack = 2;
  int _shellQuantity = 5;
  float _shellDegrees = 15;
  float _dmgAreaMeters = 2.3f;
  /// At 0 or below, the pet's own spread of ranges stands.
  float _rangeRandomizer = -4.4f;
};

TORVANE_TYPE(GoldenLionAttackEffect);
TORVANE_TYPE(LittleDragonAttackEffect);
TORVANE_TYPE(PumpkinBoyAttackEffect);

}  // namespace torvane
