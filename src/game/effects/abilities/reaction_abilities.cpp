/*
 * Gives the hero passive abilities that react to what happens in a fight. In InitEffect most of
 * them subscribe a handler to an event: a hit by the player, an enemy's spawn, an entity's removal
 * or a room's start. The handlers then do their work through the managers in `_links`, or write to
 * the hit's label and damage through references. Two abilities subscribe to nothing themselves and
 * instead create another configured effect and start it.
 */
#include "engine/async/waits.h"
#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/data/damage_type.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/characteristics_parameter.h"
#include "game/data/parameters/parameter.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/data/run_enums.h"
#include "game/effects/abilities/active_abilities.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/passives/player_passive_ability.h"
#include "game/effects/spells/spell_gun_system.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/presentation/sound/i_sound_manager.h"

namespace torvane {

/// A hit of one weapon may kill outright.
class HeadshotAbility : public PlayerPassiveAbility {
 public:
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _chance, _weaponType);
    TORVANE_KEYS(archive, "term", _damageTypeLabel);
  }

  using BaseEffect::InitEffect;
  // Overriding one InitEffect overload hides the others of that name, so the using declaration
  // above keeps them callable on this class.
  void InitEffect(const Ref<Entity>& hero) override {
    PlayerPassiveAbility::InitEffect(hero);
    _links->EquipSetManagerGame->ActionOnPlayerHitEnemy.Subscribe(this, &HeadshotAbility::OnHit);
  }

 private:
  void OnHit(const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager, DamageType type,
             std::string_view weaponType, std::string& label, float& damage) {
    // The weapon is compared first, so a hit by another weapon draws no random number. With a
    // chance of 0.1, a roll of 0.05 goes on to the kill and a roll of 0.3 leaves the hit alone.
    if (weaponType != _weaponType || CashedRandomGenerator::RangeFloat(0, 1) > _chance) return;
    // A boss survives, and must then take the hit as usual.
    if (_links->CharacteristicsManager->InstaKillByPlayer(
            enemy, entityManager, weaponType, Helpers::TryGetTranslation(_damageTypeLabel), DamageLabels::Default))
      label = DamageLabels::InstaKill;
  }

  // Compared with a roll between 0 and 1, so it is a fraction and not a percentage: 0.1 is about
  // one hit in ten.
  float _chance = 0.1f;
  std::string _weaponType = CharacteristicsNames::WeaponHeavy;
  /// The term of the text that the kill shows.
  std::string _damageTypeLabel = "deadly_throw";
};

/// One weapon deals more to armoured enemies.
class AntiArmorAbility : public PlayerPassiveAbility {
 public:
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _damageMod, _weaponType);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero) override {
    PlayerPassiveAbility::InitEffect(hero);
    _links->EquipSetManagerGame->ActionOnPlayerHitEnemy.Subscribe(this, &AntiArmorAbility::OnHit);
  }

 private:
  void OnHit(const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager, DamageType type,
             std::string_view weaponType, std::string& label, float& damage) {
    // Armour is read from the enemy at each hit, so one whose armour has fallen to 0 or below
    // takes the plain damage and keeps the label it came with.
    if (weaponType != _weaponType || MainParamsOf(enemy).FloatOr(CharacteristicsNames::EArmor) <= 0) return;
    // The bonus is a share of the damage as it reaches this handler: 100 with a modifier of 0.4
    // becomes 140.
    damage += damage * _damageMod;
    label = DamageLabels::BrokenArmor;
  }

  // The share added on top, not the whole factor: 0 changes nothing, and 1 doubles the hit.
  float _damageMod = 0.4f;
  std::string _weaponType = CharacteristicsNames::WeaponHeavy;
};

/// Every enemy that goes heals the hero, but for those that blow themselves up.
class Bloodthirst : public PlayerPassiveAbility {
 public:
  struct Data {
    void Describe(Archive& archive) { TORVANE_FIELDS(archive, _healPercent); }
    float HealPercent() const { return _healPercent; }

    float _healPercent = 0;
  };

  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _data);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager) override {
    PlayerPassiveAbility::InitEffect(hero, entityManager);
    // Kept because the removal event hands over only the entity that goes, not the one to be
    // healed.
    _owner = hero;
    entityManager->EntityRemoved.Subscribe(this, &Bloodthirst::ProcessEntity);
  }

 private:
  void ProcessEntity(const Ref<Entity>& character) {
    // The handler hears of removed entities whatever they are, so it filters them itself. The null
    // check must stand first, as `unit` is dereferenced later in the same condition. The owner is
    // checked too, since he may have lost his characteristics by then.
    const Ref<UnitCharacteristics> unit = CharacteristicsComponent::Of(character);
    if (!unit || TagComponent::Of(character) != Tag::Enemy ||
        unit->MechParams->Get(CharacteristicsNames::MechAddSuicide) || !CharacteristicsComponent::Of(_owner))
      return;
    // The amount comes from the player's record and not from the enemy's, so a strong enemy and a
    // weak one heal alike.
    _links->CharacteristicsManager->AddHealth(
        _owner, HPFormulas::GetHealByBaseHP(_data.HealPercent(), _links->LocalDataBase->PlayerCharacteristics()));
  }

  Data _data;
  Ref<Entity> _owner;
};

/// Multiplies parameters of every enemy, present and to come.
class ModifyEnemyCharacteristicsAbility : public PlayerPassiveAbility {
 public:
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _parametersToMultiply);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager) override {
    // Read before the base call, so `_init` still tells whether the ability was initialised
    // earlier, and a repeated InitEffect does not subscribe the handler a second time.
    if (!_init)
      _links->EquipSetManagerGame->ActionOnEnemySpawn.Subscribe(
          this, &ModifyEnemyCharacteristicsAbility::ModifyEnemyCharacteristics);
    PlayerPassiveAbility::InitEffect(hero, entityManager);
    // The spawn event covers only enemies still to come, so those already in the room are changed
    // here.
    for (const Ref<Entity>& enemy : Helpers::GetAllEnemies(entityManager)) ModifyEnemyCharacteristics(enemy);
  }

 private:
  void ModifyEnemyCharacteristics(const Ref<Entity>& enemy) {
    const Ref<CharacteristicsComponent> component = enemy->GetComponent<CharacteristicsComponent>();
    // A reference and not a copy, so that the loop below reads the config as ReplaceConfig has
    // left it. A copy taken here would still point at the shared record.
    auto& unit = component->data;
    // The base record may be shared by all monsters of a kind, and would be multiplied once for each.
    component->ReplaceConfig(unit.CharacteristicsConfig->GetClone());
    // Both the working values and the cloned base record are multiplied, which keeps the two in
    // step.
    for (const auto& characteristics : {unit.Characteristics, unit.CharacteristicsConfig})
      Multiply(*characteristics->MainParams);
    // Each of a boss's phases writes its own numbers over his as it begins, so they are changed alike, as autobalance
    // changes them: else Swift Foes would quicken a boss only until his first phase ends.
    for (const Shared<ParametersDataCollection>& phase : unit.Characteristics->PhasesParamsCollection) Multiply(*phase);
  }

  void Multiply(ParametersDataCollection& parameters) const {
    for (const auto& [key, factor] : _parametersToMultiply) {
      // A key that the collection lacks is skipped, so one list can serve enemies with different
      // parameters. A value of 5 with a factor of 1.2 becomes 6, and a key listed twice is
      // multiplied twice.
      if (const Ref<ParameterFloat> parameter = parameters.GetFloat(key)) parameter->Value *= factor;
    }
  }

  std::vector<CharacteristicsParameter> _parametersToMultiply;
};

/// Kills that are not critical stack a critical chance, until the next critical hit spends it.
class AccumulatedDamageAbility : public PlayerPassiveAbility {
 public:
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _accumulatedDamageEffect);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    // One set is requested whatever the enemy count, as InitEffect creates a single effect.
    return PrewarmData::ForEffect(_accumulatedDamageEffect, 1);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager) override {
    PlayerPassiveAbility::InitEffect(hero, entityManager);
    // The created effect is only initialised: DoAction is not called on it here and no reference
    // to it is kept, so the stacking and spending of the chance are left to that effect.
    _links->BaseEffectFactory->Create(_accumulatedDamageEffect)->InitEffect(hero, entityManager);
  }

 private:
  Shared<BaseEffect> _accumulatedDamageEffect;
};

/// Heals the hero once in each room.
class PassiveHeal : public PlayerPassiveAbility {
 public:
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _healEffect);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData::ForEffect(_healEffect, 1);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager) override {
    PlayerPassiveAbility::InitEffect(hero, entityManager);
    // InitEffect returns without waiting for the heal. The task takes its handles by value,
    // because the references passed in here may no longer be valid when it resumes.
    HealAsync(hero, entityManager).Forget();
  }

 private:
  /// A new room's hero gets his health back only after his abilities have started. Taken in the middle of a fight,
  /// the heal comes before the next room pools its glow, which is pooled first.
  Task<> HealAsync(Ref<Entity> hero, Ref<EntityManager> entityManager) {
    co_await WaitForEndOfFrame();
    co_await PoolMissingVfx(_links, GetGamePoolPrewarmData(1, {}));
    // Two waits have passed since the call, and the hero or the manager may have gone meanwhile;
    // the heal is then dropped.
    if (!hero || !entityManager) co_return;
    // A new instance is made for each heal, since an effect such as InstantHeal destroys itself at
    // the end of DoAction.
    const Shared<BaseEffect> heal = _links->BaseEffectFactory->Create(_healEffect);
    // Must come before DoAction, so that the effect is set up by the time it acts.
    heal->InitEffect(hero, entityManager);
    heal->DoAction(hero, entityManager);
  }

  Shared<BaseEffect> _healEffect;
};

/// Readies a spell gun as each fight begins.
class RoomStartCooldownReset : public PlayerPassiveAbility {
 public:
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _spellGunId);
    TORVANE_KEYS(archive, "vfx", _vfxName);
    TORVANE_KEYS(archive, "sound", _activationSound);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(_vfxName, 1);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero) override {
    PlayerPassiveAbility::InitEffect(hero);
    _links->EquipSetManagerGame->ActionRoomStart.Subscribe(this, &RoomStartCooldownReset::OnRoomStart);
  }

 private:
  void OnRoomStart(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager) {
    // Returning first skips the reset, the sound and the effect together, so nothing is shown on a
    // level where the gun was not readied.
    if (_links->LocalDataBase->LevelModel()->GetLevelType() == LevelType::NPC) return;
    _links->SpellGunSystem->CallResetSpellGunUsing(_spellGunId);
    _links->SoundManager->OneShotSound(_activationSound);
    ShowOverHead(*_links, hero, _vfxName, 1);
  }

  // A default only: Describe lists this field, so the data can name another gun.
  int _spellGunId = 2;
  std::string _vfxName;
  std::string _activationSound;
};

TORVANE_TYPE(HeadshotAbility);
TORVANE_TYPE(AntiArmorAbility);
TORVANE_TYPE(Bloodthirst);
TORVANE_TYPE(ModifyEnemyCharacteristicsAbility);
TORVANE_TYPE(PassiveHeal);
TORVANE_TYPE(AccumulatedDamageAbility);
TORVANE_TYPE(RoomStartCooldownReset);

}  // namespace torvane
