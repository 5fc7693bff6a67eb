/*
 * Rewards the hero for kills and critical hits, and in one case simply for being in the run,
 * through effects that change his parameters or the values kept in his progress. Four of the
 * effects subscribe to EquipSetManagerGame in InitEffect and do their work in the handlers. The
 * timed speed-up is different: marble_spiner_rifle_effect creates and starts it, and it then
 * counts down on its own ticks. Critical and attack speed bonuses are stored under keys in
 * PlayerProgress, and InitEffect gives those keys to the bonus managers. Stacks are kept with the
 * run values, the speed-up with the room values.
 */
#include "engine/base/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/damage_type.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameter.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/hero/playe_main_weapon_attack_speed_bonus_manager.h"
#include "game/effects/hero/player_crit_bonus_manager.h"
#include "game/effects/statuses/elemental_effect.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/effect_system.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/presentation/vfx/ability_displays.h"
#include "game/presentation/vfx/vfx_view.h"
#include "game/run/player_progress.h"

namespace torvane {

namespace {

namespace Names = CharacteristicsNames;

/// How long the shock wave of a critical hit stays on screen.
constexpr float kShockWaveSeconds = 2;

/// A kill event may come without a killer: such a kill is nobody's, and never the hero's.
bool IsPlayerKiller(const BaseEffectHelperLinks& links, const Ref<Entity>& killer) {
  const Ref<Entity> player = links.LocalDataBase->PlayerEntity;
  // Ids are compared, not references, and both references are checked first, so a missing killer
  // or a missing hero gives false.
  return killer && player && killer->Id == player->Id;
}

// Returned by reference, so callers write straight into the player's progress.
TempSaveablePlayerCharacteristics& RunValues(const BaseEffectHelperLinks& links) {
  return links.LocalDataBase->PlayerProgress->TempSaveablePlayerCharacteristics;
}

// Creates the value at 0 only when it is absent, so stacks gathered earlier in the run stay as
// they are. The entry has to exist before the first kill, because OnKill adds with AppendIfExist
// and gives up when there is no entry.
void AddRunValueIfMissing(const BaseEffectHelperLinks& links, std::string_view key) {
  if (!RunValues(links).Characteristics.Find(key)) RunValues(links).SetOrCreate(key, 0);
}

// These values belong to the player's progress and not to the effect that writes them, so an
// effect that ends has to set its own back to 0.
TempOneRoomPlayerCharacteristics& RoomValues(const BaseEffectHelperLinks& links) {
  return links.LocalDataBase->PlayerProgress->TempOneRoomPlayerCharacteristics;
}

}  // namespace

/// Every kill that is not critical makes the next critical hit harder; that hit spends the stacks.
class AccumulatedDamageEffect : public BaseEffect {
 public:
  void Describe(Archive& archive) override {
    BaseEffect::Describe(archive);
    TORVANE_FIELDS(archive, _stackValue);
    TORVANE_KEYS(archive, "vfx", _vfxName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(_vfxName, enemyCount);
  }

  // CreateVfx spawns only while _vfxView is empty. A reference left over from another instance
  // would keep the new one from showing its stacks.
  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override {
    BaseEffect::OnCreateInFactory(links);
    _vfxView = nullptr;
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& entity) override {
    // The manager is given the key, not a number. The handlers below change only the value stored
    // under that key.
    _links->PlayerCritBonusManager->SetCritBonusCoefTag(Names::BonusAccumulatedCritChance);
    AddRunValueIfMissing(*_links, Names::BonusAccumulatedCritChance);
    _links->EquipSetManagerGame->ActionOnKill.Subscribe(this, &AccumulatedDamageEffect::OnKill);
    _links->EquipSetManagerGame->ActionOnPlayerCrit.Subscribe(this, &AccumulatedDamageEffect::OnPlayerCrit);
    _links->EquipSetManagerGame->ActionRoomStart.Subscribe(this, &AccumulatedDamageEffect::OnRoomStart);
  }

  // Nothing happens here because the work is done in the handlers subscribed in InitEffect.
  void DoAction(const Ref<Entity>& targetEntity, const Ref<EntityManager>& entityManager) override {}

 private:
  // Adds one stack for a kill by the hero that was not critical. With _stackValue at 0.1, two such
  // kills take the value from 0 to 0.2 and the display to 2.
  void OnKill(const Ref<Entity>& dead, const Ref<Entity>& killer, const Ref<EntityManager>&, bool isCritical) {
    if (isCritical || !IsPlayerKiller(*_links, killer)) return;
    // An empty result means that there was no entry to add to, which is not the same as a sum of
    // 0. There is then nothing to show.
    const std::optional<float> sum = RunValues(*_links).AppendIfExist(Names::BonusAccumulatedCritChance, _stackValue);
    if (!sum) return;
    CreateVfx(_links->LocalDataBase->PlayerEntity);
    Show(*sum);
  }

  // Writes 0 instead of removing the entry, since OnKill can add only to an entry that exists. No
  // view is spawned here: if none is up, Show does nothing.
  void OnPlayerCrit(const Ref<Entity>&, const Ref<EntityManager>&) {
    RunValues(*_links).SetOrCreate(Names::BonusAccumulatedCritChance, 0);
    Show(0);
  }

  // The stacks are kept with the run, but a new instance of the effect begins without a view. A
  // value carried into the room is therefore put on display again, while a missing or zero value
  // spawns nothing.
  void OnRoomStart(const Ref<Entity>& player, const Ref<EntityManager>&) {
    const float* value = RunValues(*_links).Characteristics.Find(Names::BonusAccumulatedCritChance);
    if (!value || *value == 0) return;
    CreateVfx(player);
    Show(*value);
  }

  void CreateVfx(const Ref<Entity>& player) {
    if (_vfxView || !player || !player->GameObjectController) return;
    const Ref<Transform> body = TransformOf(player);
    // If nothing could be spawned, _vfxView stays empty and the next kill or room start tries
    // again.
    if (const Ref<VFXView> view =
            _links->GamePool->VFXPool->TrySpawn(_vfxName, body->Position(), body->Rotation(), body))
      _vfxView = view;
  }

  void Show(float sum) const {
    const auto display = _vfxView ? _vfxView->GetComponent<IVfxStack>() : nullptr;
    // Turns the summed bonus back into a count: 0.2 with a stack of 0.1 gives 2, and 0.25 gives 3
    // because a part of a stack counts as a whole one. The check on _stackValue also prevents a
    // division by zero.
    if (display && _stackValue > 0) display->SetStack(CeilToInt(sum / _stackValue));
  }

  // Both what a kill adds and what Show divides by, so a change also alters the count shown for a
  // sum already stored.
  float _stackValue = 0.1f;
  std::string _vfxName = "vfx_AccumulatedDamage";
  Ref<VFXView> _vfxView;
};

/// A critical hit of the main weapon sends a shock through the other enemies around the hero.
class CriticalShock : public BaseEffect {
 public:
  static constexpr char EffectName[] = "CriticalShock";

  void Describe(Archive& archive) override {
    BaseEffect::Describe(archive);
    TORVANE_FIELDS(archive, _damageCoef, _range);
    TORVANE_KEYS(archive, "vfx", _vfxName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(_vfxName, enemyCount);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& player) override {
    _links->PlayerCritBonusManager->SetCritBonusChanceTag(Names::BonusAccumulatedCritChance);
    AddRunValueIfMissing(*_links, Names::BonusAccumulatedCritChance);
    _links->EquipSetManagerGame->ActionOnPlayerHitEnemy.Subscribe(this, &CriticalShock::OnPlayerHit);
    // Until this is created, OnPlayerHit returns early.
    _damageInRangeOperations = _links->DamageInRangeOperationsFactory->Create(player);
    _periodicElectricDamageActiveEffectDataPrefab =
        _links->PrefabsConfig->StandartElementalEffects.PeriodicElectricDamageActiveEffectDataPrefab;
  }

  void DoAction(const Ref<Entity>& targetEntity, const Ref<EntityManager>& entityManager) override {}

 private:
  // The label and the damage come by reference, but this handler only reads them, so the hit that
  // set off the shock keeps its own numbers.
  void OnPlayerHit(const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager, DamageType,
                   std::string_view weaponType, std::string& label, float& damage) {
    const Ref<Entity> player = _links->LocalDataBase->PlayerEntity;
    // The label is what tells a critical hit from an ordinary one here, and the weapon type keeps
    // out hits from anything but the main weapon.
    if (weaponType != Names::WeaponBasic || label != DamageLabels::CritDamage || !player || !_damageInRangeOperations)
      return;
    // A share of the damage as it stands when the event arrives. A hit of 40 with a coefficient of
    // 0.5 gives 20 to each enemy reached; the amount is not divided among them.
    const float shock = damage * _damageCoef;
    const Vector3 centre = torvane::PositionOf(player);
    // The circle is centred on the hero, not on the enemy he hit. That enemy is passed along to be
    // left out, so the hit does not shock its own target.
    const auto around = _damageInRangeOperations->GetEnemiesInRange(centre, _range, entityManager, enemy);
    // The wave is shown even when no other enemy is in range.
    _links->GamePool->VFXPool->SpawnAndDestroy(_vfxName, kShockWaveSeconds, centre);
    for (const Ref<Entity>& other : around.Enemies)
      _links->ElementalEffectFactory->CreateElementalEffectOnEnemy(
          other->Id, entityManager, _periodicElectricDamageActiveEffectDataPrefab, shock, false);
  }

  float _damageCoef = 0.5f;
  float _range = 8;
  std::string _vfxName = "vfx_ElectricBoomWave";
  Shared<DamageInRangeOperations> _damageInRangeOperations;
  Ref<BaseEffect> _periodicElectricDamageActiveEffectDataPrefab;
};

/// Each kill with the main weapon heals; healing from abilities is weaker in return.
class fearoflight_vampire_effect : public BaseEffect {
 public:
  static constexpr char EffectName[] = "fearoflight_vampire_effect";

  void Describe(Archive& archive) override {
    BaseEffect::Describe(archive);
    TORVANE_FIELDS(archive, _healCoef, _debuffAbilityHealMod, _vfxDuration);
    TORVANE_KEYS(archive, "vfx", _vfxName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(_vfxName, enemyCount);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& player) override {
    _links->EquipSetManagerGame->ActionOnKillWithBasicWeapon.Subscribe(this, &fearoflight_vampire_effect::OnKill);
    // The next room starts from fresh characteristics, so this is never given back.
    MainParamsOf(player).AddToFloat(Names::AbilityHealMod, -_debuffAbilityHealMod);
  }

  void DoAction(const Ref<Entity>& targetEntity, const Ref<EntityManager>& entityManager) override {}

 private:
  // Heals by a share of full health, whatever the damage dealt or the health missing: with a
  // maximum of 200 and a coefficient of 0.03, a kill gives 6.
  void OnKill(const Ref<Entity>& dead, const Ref<Entity>& killer, const Ref<EntityManager>& entityManager) {
    if (!IsPlayerKiller(*_links, killer)) return;
    // The hero is looked up again by id in the manager that came with the event, and without him
    // there is neither healing nor a visual.
    const Ref<Entity> hero = entityManager->GetEntityById(killer->Id);
    if (!hero) return;
    _links->CharacteristicsManager->AddHealth(hero, MainParamsOf(hero).FloatOr(Names::HealthMax) * _healCoef);
    _links->GamePool->VFXPool->SpawnOnCharacterAndDestroy(_vfxName, _vfxDuration, hero->GameObjectController);
  }

  float _healCoef = 0.03f;
  // Written as a positive number and subtracted in InitEffect: 0.2 lowers the modifier by 0.2, it
  // does not multiply it by 0.8.
  float _debuffAbilityHealMod = 0.2f;
  float _vfxDuration = 0.5f;
  std::string _vfxName = "vfx_VampireKill";
};

/// The timed speed-up of the main weapon that a critical hit gives, at a price in critical damage.
class MarbleSpinerRifleAttackSpeedBoost : public TickableEffect {
 public:
  using BaseEffect::InitEffect;
  // Only hands over the two keys. The values under them are written by Activate, so initialising
  // the effect does not start the speed-up.
  void InitEffect(const Ref<Entity>& entity) override {
    _links->PlayeMainWeaponAttackSpeedBonusManager->SetAttackSpeedBonusTag(
        Names::BonusMarbleSpinerRifleAttackSpeedBoost);
    _links->PlayerCritBonusManager->SetCritBonusCoefTag(Names::DeBuffMarbleSpinerRifleCritCoef);
  }

  // The timer is checked before it is lowered, so the end comes on the tick after it runs out.
  // With 0.03 left and a step of 0.02, two ticks bring it to -0.01 and the third deactivates. The
  // flag keeps later ticks from writing the zeros again.
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    if (Timer > 0) {
      Timer -= EffectSystem::GetTimeStep();
    } else if (_isActive) {
      Deactivate();
    }
  }

  // Sets the values instead of adding to them, so a repeated call cannot pile them up. BoostValue,
  // CritCoefDebuff and Timer must be filled in beforehand: the first two are copied here, and with
  // Timer at 0 the next tick would end the speed-up.
  void Activate() {
    RoomValues(*_links).SetOrCreate(Names::BonusMarbleSpinerRifleAttackSpeedBoost, BoostValue);
    RoomValues(*_links).SetOrCreate(Names::DeBuffMarbleSpinerRifleCritCoef, CritCoefDebuff);
    _isActive = true;
  }

  // Puts both values back to 0 together, so the price in critical damage ends with the speed-up.
  void Deactivate() {
    RoomValues(*_links).SetOrCreate(Names::BonusMarbleSpinerRifleAttackSpeedBoost, 0);
    RoomValues(*_links).SetOrCreate(Names::DeBuffMarbleSpinerRifleCritCoef, 0);
    _isActive = false;
  }

  bool IsActive() const { return _isActive; }

  float BoostValue = 0.35f;
  // Carries its own minus sign, as Activate stores it unchanged.
  float CritCoefDebuff = -0.5f;
  /// Seconds left.
  float Timer = 0;

 private:
  // A room won by a critical hit ends with the speed-up running: the next room, and with another weapon every room
  // after it, would keep it.
  void OnDestroy() override {
    if (_isActive) Deactivate();
  }

  bool _isActive = false;
};

/// A critical hit speeds up the main weapon for a while, and makes its criticals weaker meanwhile.
class marble_spiner_rifle_effect : public BaseEffect {
 public:
  static constexpr char EffectName[] = "marble_spiner_rifle_effect";

  void Describe(Archive& archive) override {
    BaseEffect::Describe(archive);
    TORVANE_FIELDS(archive, _marbleSpinerRifleAttackSpeedBoostPrefab, _period, _boostValue, _critCoefDebuff);
    TORVANE_KEYS(archive, "vfx", _vfxName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    PrewarmData data = PrewarmData().WithVfx(_vfxName, enemyCount);
    data.IncreasePlayerShellsCount(8);
    return data;
  }

  // The first critical hit builds a boost only while this reference is empty, so a new instance
  // must start without one.
  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override {
    BaseEffect::OnCreateInFactory(links);
    _marbleSpinerRifleAttackSpeedBoostEffect = nullptr;
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& player) override {
    _playerEntity = player;
    _links->EquipSetManagerGame->ActionOnPlayerCrit.Subscribe(this, &marble_spiner_rifle_effect::OnPlayerCrit);
  }

  void DoAction(const Ref<Entity>& targetEntity, const Ref<EntityManager>& entityManager) override {}

 private:
  // Creates the boost on the first critical hit and uses the same one for later hits. A hit while
  // it is active changes nothing: with a period of 7, a critical hit 3 seconds in leaves about 4
  // seconds to run and does not restart the timer.
  void OnPlayerCrit(const Ref<Entity>&, const Ref<EntityManager>&) {
    if (!_marbleSpinerRifleAttackSpeedBoostEffect && _playerEntity && _marbleSpinerRifleAttackSpeedBoostPrefab) {
      const auto boost = _links->BaseEffectFactory->Create<MarbleSpinerRifleAttackSpeedBoost>(
          _marbleSpinerRifleAttackSpeedBoostPrefab);
      if (!boost) return;
      // The keys are registered before the boost gets its tick entity and before Activate writes
      // the values.
      boost->InitEffect(_playerEntity);
      _links->EffectFactory->CreateTickableEntity(boost, _playerEntity->Id);
      _marbleSpinerRifleAttackSpeedBoostEffect = boost;
    }
    const Ref<MarbleSpinerRifleAttackSpeedBoost> boost = _marbleSpinerRifleAttackSpeedBoostEffect;
    if (!boost || boost->IsActive()) return;
    // The numbers of this effect replace those of the prefab before each activation, since
    // Activate copies them into the room values.
    boost->BoostValue = _boostValue;
    boost->CritCoefDebuff = _critCoefDebuff;
    boost->Timer = _period;
    boost->Activate();
    // The visual is given the same period as the timer, so the two run side by side.
    _links->GamePool->VFXPool->SpawnOnCharacterAndDestroy(_vfxName, _period, _playerEntity->GameObjectController);
  }

  Shared<BaseEffect> _marbleSpinerRifleAttackSpeedBoostPrefab;
  float _period = 7;
  float _boostValue = 0.35f;
  float _critCoefDebuff = -1;
  std::string _vfxName;
  Ref<MarbleSpinerRifleAttackSpeedBoost> _marbleSpinerRifleAttackSpeedBoostEffect;
  Ref<Entity> _playerEntity;
};

/// The hero learns faster.
class AncestralKnowledgeEffect : public BaseEffect {
 public:
  static constexpr char EffectName[] = "AncestralKnowledgeEffect";

  void Describe(Archive& archive) override {
    BaseEffect::Describe(archive);
    TORVANE_FIELDS(archive, _experienceMod);
  }

  using BaseEffect::InitEffect;
  // Remembers the hero, because DeinitEffect is passed the effect's entity and has to take the
  // bonus back from his parameters.
  void InitEffect(const Ref<Entity>& player) override {
    _init = true;
    _player = player;
    if (_experienceMod) MainParamsOf(player).AddToFloat(_experienceMod->Key, _experienceMod->Value);
  }

  void DoAction(const Ref<Entity>& targetEntity, const Ref<EntityManager>& entityManager) override {}

  // Clearing _init while reading it makes a second call do nothing, so the bonus is taken back
  // once. The modifier must be unchanged since InitEffect: 0.2 was added, and the same 0.2 is
  // removed.
  void DeinitEffect(const Ref<Entity>& effectEntity, const Ref<EntityManager>& entityManager) override {
    if (!std::exchange(_init, false) || !_player || !_experienceMod) return;
    MainParamsOf(_player).AddToFloat(_experienceMod->Key, -_experienceMod->Value);
  }

 private:
  // Holds both the parameter to raise and the amount, so archived data can point the effect at
  // another key.
  Shared<ParameterFloat> _experienceMod = New<ParameterFloat>(Names::ExperienceMod, 0.2f);
  Ref<Entity> _player;
};

TORVANE_TYPE(AccumulatedDamageEffect);
TORVANE_TYPE(CriticalShock);
TORVANE_TYPE(fearoflight_vampire_effect);
TORVANE_TYPE(MarbleSpinerRifleAttackSpeedBoost);
TORVANE_TYPE(marble_spiner_rifle_effect);
TORVANE_TYPE(AncestralKnowledgeEffect);

}  // namespace torvane
