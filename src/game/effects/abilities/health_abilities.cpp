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
#include "game/effects/ability_interfaces.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/effect_factory.h"
#include "game/effects/equip_set_manager_game.h"
#include "game/effects/passives/player_passive_ability.h"
#include "game/effects/player_crit_bonus_manager.h"
#include "game/run/player_progress.h"
#include "game/run/room_model.h"

namespace torvane {

namespace {

/// The hero's health, for an ability whose icon fills with it.
struct Vitals {
  explicit Vitals(const BaseEffectHelperLinks& links)
      : parameters(links.LocalDataBase->PlayerCharacteristics()->MainParams),
        health(parameters->FloatOr(CharacteristicsNames::Health)),
        max(parameters->FloatOr(CharacteristicsNames::HealthMax)) {}

  float MissingShare() const { return max == 0 ? 1 : 1 - Clamp01(health / max); }
  void ReportTo(ICountingAbility& ability) const {
    ability.OnUpdateCounter.Raise(static_cast<int>(max - health), static_cast<int>(max));
  }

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

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    const Vitals hero(*_links);
    if (_links->LocalDataBase->RoomModel->gameStage == GameStage::AfterBattle) return SetStrength(*hero.parameters, 0);
    hero.ReportTo(*this);
    SetStrength(*hero.parameters, hero.MissingShare());
  }

 private:
  void SetStrength(ParametersDataCollection& parameters, float strength) {
    if (std::abs(strength - _strength) < Helpers::Eps) return;
    parameters.ApplyFloatParamsWithCoeff(ConvertCharacteristicsParameterToParameterFloat(_parametersToAdd),
                                         strength - _strength);
    for (const auto& [key, share] : _parametersToMultiply) {
      if (const Ref<ParameterFloat> parameter = parameters.GetFloat(key))
        parameter->Value *= (1 + share * strength) / (1 + share * _strength);
    }
    _strength = strength;
  }

  std::vector<CharacteristicsParameter> _parametersToAdd;
  std::vector<CharacteristicsParameter> _parametersToMultiply;
  /// The share of the changes that is applied now.
  float _strength = 0;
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
    _links->EquipSetManagerGame->ActionHPChange.Subscribe(this, &HealthlessCrit::HpChange);
    _links->EquipSetManagerGame->ActionRoomStart.Subscribe(this, &HealthlessCrit::HpChange);
    _links->PlayerCritBonusManager->SetCritBonusChanceTag(CharacteristicsNames::HealthlessCritAbilityBonus);
    _links->LocalDataBase->PlayerProgress->TempSaveablePlayerCharacteristics.AddOrAppend(
        CharacteristicsNames::HealthlessCritAbilityBonus, 0);
  }

 private:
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
    _links->EquipSetManagerGame->ActionOnPlayerWasHit.Subscribe(
        this, [this](const Ref<Entity>&, const Ref<EntityManager>&, DamageType, int, float& damage) {
          UpdatePetDmgMod(damage);
        });
    _links->EquipSetManagerGame->ActionRoomFinish.Subscribe(this, [this] { SetBoost(0); });
    UpdatePetDmgMod(0);
  }

 private:
  void UpdatePetDmgMod(float damage) {
    Vitals hero(*_links);
    hero.health -= damage;
    if (hero.health <= 0) return SetBoost(0);
    hero.ReportTo(*this);
    SetBoost(_abilityPetDmgModCoef * hero.MissingShare() / _playerHpPercentCoef);
  }

  /// Changes only its own share of the modifier, which other bonuses add to as well.
  void SetBoost(float boost) {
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
