/*
 * Ties bonuses and ability counters to how much health the hero lacks. Each calculation takes a
 * fresh Vitals from the player's main parameters, reports the missing health to the ability's
 * counter and turns the missing share into a bonus. One ability recalculates on every tick, the
 * others when the EquipSetManagerGame reports a health change, a hit or a room event. The bonuses
 * live in parameters that outlast a single calculation, so each ability either overwrites its own
 * entry or takes back its former share before it adds a new one.
 */
#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/math_helpers.h"
#include "game/data/damage_type.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/characteristics_parameter.h"
#include "game/data/parameters/parameter.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/hero/player_crit_bonus_manager.h"
#include "game/effects/passives/ability_interfaces.h"
#include "game/effects/passives/player_passive_ability.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/run/player_progress.h"
#include "game/run/room_model.h"

namespace torvane {

namespace {

/// The hero's health, for an ability whose icon fills with it.
struct Vitals {
  // Copies health and maximum as they are now, but keeps a reference to the live parameters. A
  // caller may change the copied health to try out a value without touching the hero.
  explicit Vitals(const BaseEffectHelperLinks& links)
      : parameters(links.LocalDataBase->PlayerCharacteristics()->MainParams),
        health(parameters->FloatOr(CharacteristicsNames::Health)),
        max(parameters->FloatOr(CharacteristicsNames::HealthMax)) {}

  // Runs from 0 at full health to 1 at none: 30 of 120 gives 1 - 0.25 = 0.75. Health above the
  // maximum counts as full, and a maximum of 0 counts as everything missing, which also avoids the
  // division.
  float MissingShare() const { return max == 0 ? 1 : 1 - Clamp01(health / max); }
  void ReportTo(ICountingAbility& ability) const { ability.OnUpdateCounter.Raise(ToInt(max - health), ToInt(max)); }

  // Must stay declared before health and max: members are initialised in the order of declaration,
  // and the other two are read through this one.
  Ref<ParametersDataCollection> parameters;
  float health;
  float max;
};

}  // namespace

/// Changes the hero's parameters in proportion to his missing health, until the battle is over.
class HPDependentCharacteristicsAbility : public TickableEffect, public virtual ICounterAndEverWorkedAbility {
 public:
  void Describe(Archive& archive) override {
    TickableEffect::Describe(archive);
    TORVANE_FIELDS(archive, _parametersToAdd, _parametersToMultiply);
  }

  void UpdateAbility() override { Vitals(*_links).ReportTo(*this); }

  // Keeps the applied changes in step with the health share. Old changes are taken off at the
  // strength they were put on with, then the new ones go on. When the share falls from 0.6 to
  // 0.25, strength 0.4 is undone and 0.75 applied.
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    const Vitals hero(*_links);
    ParametersDataCollection& parameters = *hero.parameters;
    if (_links->LocalDataBase->RoomModel->gameStage == GameStage::AfterBattle) {
      // After the battle the changes come off once. The marker then keeps further ticks of this
      // stage from taking them off again, and lets a tick in another stage apply them anew.
      if (_previousHPCoefficient >= 0) Apply(parameters, -(1 - _previousHPCoefficient));
      _previousHPCoefficient = kNothingApplied;
      return;
    }
    hero.ReportTo(*this);
    const float coefficient = 1 - hero.MissingShare();
    // Compares with the share last applied, not the one last seen, so tiny changes add up until
    // they are large enough to count.
    if (std::abs(coefficient - _previousHPCoefficient) < Helpers::Eps) return;
    if (_previousHPCoefficient >= 0) Apply(parameters, -(1 - _previousHPCoefficient));
    _previousHPCoefficient = coefficient;
    Apply(parameters, 1 - coefficient);
  }

 private:
  // Real shares lie between 0 and 1, so a negative value can mark that nothing is applied. It is
  // also far enough from any share for the first tick to pass the comparison with Eps.
  static constexpr float kNothingApplied = -100;

  /// Applies the changes at `strength` of their full size, or takes them off when it is negative.
  void Apply(ParametersDataCollection& parameters, float strength) const {
    parameters.ApplyFloatParamsWithCoeff(ConvertCharacteristicsParameterToParameterFloat(_parametersToAdd), strength);
    for (const auto& [key, share] : _parametersToMultiply) {
      const Ref<ParameterFloat> parameter = parameters.GetFloat(key);
      if (!parameter) continue;
      if (strength >= 0) {
        // Undoing divides by the very factor that was multiplied in. With a share of 0.5 and
        // strength 0.4, 100 becomes 100 * 1.2 = 120; strength -0.4 then divides by 1 + 0.2 and
        // gives 100 again. Multiplying by 0.8 instead would leave 96.
        parameter->Value *= 1 + share * strength;
      } else {
        parameter->Value /= 1 - share * strength;
      }
    }
  }

  std::vector<CharacteristicsParameter> _parametersToAdd;
  std::vector<CharacteristicsParameter> _parametersToMultiply;
  /// The health share that the applied changes were worked out for.
  float _previousHPCoefficient = kNothingApplied;
};

/// Keeps an effect ticking on the hero, and shows its counter.
class HPDependentPassive : public PlayerPassiveAbility, public virtual ICounterAndEverWorkedAbility {
 public:
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _effect);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager) override {
    PlayerPassiveAbility::InitEffect(hero, entityManager);
    const Shared<BaseEffect> effect = _links->BaseEffectFactory->Create(_effect);
    effect->InitEffect(hero, entityManager);
    _links->EffectFactory->CreateTickableEntity(effect, hero->Id);
    _counterAbility = effect.As<ICounterAndEverWorkedAbility>();
    // An effect without a counter still ticks on the hero; there is just nothing to pass on, and
    // UpdateAbility does nothing.
    if (!_counterAbility) return;
    _counterAbility->OnAbilityWorked.Subscribe(this, [this] { OnAbilityWorked.Raise(); });
    _counterAbility->OnUpdateCounter.Subscribe(this, [this](int count, int max) { OnUpdateCounter.Raise(count, max); });
  }

  void UpdateAbility() override {
    if (_counterAbility) _counterAbility->UpdateAbility();
  }

 private:
  Shared<BaseEffect> _effect;
  Ref<ICounterAndEverWorkedAbility> _counterAbility;
};

/// Critical hits come the more often, the less health the hero has.
class HealthlessCrit : public PlayerPassiveAbility, public virtual ICounterAndEverWorkedAbility {
 public:
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _critCoef);
  }

  void UpdateAbility() override { Vitals(*_links).ReportTo(*this); }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero) override {
    PlayerPassiveAbility::InitEffect(hero);
    _links->EquipSetManagerGame->ActionHPChange.Subscribe(this, &HealthlessCrit::OnHpChange);
    _links->EquipSetManagerGame->ActionRoomStart.Subscribe(this, &HealthlessCrit::OnStartRoom);
    _links->PlayerCritBonusManager->SetCritBonusChanceTag(CharacteristicsNames::HealthlessCritAbilityBonus);
    // Enters the bonus with 0 for now. The real value follows with the first health change or room
    // start.
    _links->LocalDataBase->PlayerProgress->TempSaveablePlayerCharacteristics.AddOrAppend(
        CharacteristicsNames::HealthlessCritAbilityBonus, 0);
  }

 private:
  void OnHpChange(float) { HpChange(); }
  void OnStartRoom(const Ref<Entity>&, const Ref<EntityManager>&) { HpChange(); }
  // Reads the health afresh, which is why both handlers can ignore their arguments. The bonus is
  // set and not added to, so repeated calls do not pile up: at a quarter of full health the
  // default gives 0.5 * 0.75 = 0.375.
  void HpChange() {
    const Vitals hero(*_links);
    hero.ReportTo(*this);
    _links->LocalDataBase->PlayerProgress->TempSaveablePlayerCharacteristics.SetOrCreate(
        CharacteristicsNames::HealthlessCritAbilityBonus, _critCoef * hero.MissingShare());
  }

  /// The bonus at no health.
  float _critCoef = 0.5f;
};

/// Pets hit the harder, the less health the last blow left the hero.
class RageLowHpDamagePet : public PlayerPassiveAbility, public virtual ICounterAndEverWorkedAbility {
 public:
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _playerHpPercentCoef, _abilityPetDmgModCoef);
  }

  void UpdateAbility() override { Vitals(*_links).ReportTo(*this); }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero) override {
    PlayerPassiveAbility::InitEffect(hero);
    _links->EquipSetManagerGame->ActionOnPlayerWasHit.Subscribe(this, &RageLowHpDamagePet::OnPlayerWasHit);
    _links->EquipSetManagerGame->ActionRoomFinish.Subscribe(this, &RageLowHpDamagePet::ResetBoost);
    // Starts from the present health, as if a blow of 0 had just landed, so the boost does not
    // have to wait for the first hit.
    UpdatePetDmgMod(0);
  }

 private:
  void OnPlayerWasHit(const Ref<Entity>&, const Ref<EntityManager>&, DamageType, int, float& damage) {
    UpdatePetDmgMod(damage);
  }
  void ResetBoost() { SetBoost(0); }

  void UpdatePetDmgMod(float damage) {
    Vitals hero(*_links);
    // Takes the blow off the copy only, so the boost is worked out for the health that remains
    // after it. If none remains, the boost is dropped and the counter is not raised.
    hero.health -= damage;
    if (hero.health <= 0) return ResetBoost();
    hero.ReportTo(*this);
    // Each _playerHpPercentCoef of missing share is worth _abilityPetDmgModCoef. With both at
    // 0.01, a missing share of 0.75 gives a boost of 0.75. The divisor must not be 0.
    SetBoost(_abilityPetDmgModCoef * hero.MissingShare() / _playerHpPercentCoef);
  }

  /// Changes only its own share of the modifier, which other bonuses add to as well.
  void SetBoost(float boost) {
    // Adds the difference between the new boost and the old: going from 0.2 to 0.75 adds 0.55, and
    // a reset then subtracts 0.75. _prevBoost changes only if the modifier exists, so it always
    // tells what was really added.
    if (const auto modifier = _links->LocalDataBase->PlayerCharacteristics()->MainParams->GetFloat(
            CharacteristicsNames::AbilityPetDMGMod))
      modifier->Value += boost - std::exchange(_prevBoost, boost);
  }

  float _playerHpPercentCoef = 0.01f;
  float _abilityPetDmgModCoef = 0.01f;
  float _prevBoost = 0;
};

TORVANE_TYPE(HPDependentCharacteristicsAbility);
TORVANE_TYPE(HPDependentPassive);
TORVANE_TYPE(HealthlessCrit);
TORVANE_TYPE(RageLowHpDamagePet);

}  // namespace torvane
