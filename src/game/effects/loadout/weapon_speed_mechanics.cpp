/*
 * Two buffs that by default shorten the same number, the pause after the main weapon's attack;
 * each remembers what it took and returns just that, so they can overlap. RobberyEffect is armed
 * by the spell cast event and does its work in DoAction, which applies the boost, counts it down
 * and removes it. FireSpeedProtectionEffect listens to no event: on each tick it asks whether the
 * player stands or moves, and climbs a step or resets. Both report to the icon through the events
 * of IBuffAbility.
 */
#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/characters/wear/placement_actions.h"
#include "game/battle/characters/wear/wear_item.h"
#include "game/battle/input/input_manager.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/passives/ability_interfaces.h"
#include "game/effects/system/effect_system.h"
#include "game/effects/system/equip_set_manager_game.h"

namespace torvane {

namespace {

namespace Names = CharacteristicsNames;

}  // namespace

/// A quick cast speeds up the main weapon for a few seconds.
class RobberyEffect : public TickableEffect, public virtual IBuffAbility {
 public:
  static constexpr char EffectName[] = "RobberyEffect";

  void Describe(Archive& archive) override {
    TickableEffect::Describe(archive);
    TORVANE_FIELDS(archive, _showVfxTime, _timeAfterAttackMaxCoeff, _boostTime);
    TORVANE_KEYS(archive, "vfx", _vfxName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(_vfxName, 3);
  }

  // Clears the running state but not the described settings. The timer needs no reset, as DoAction
  // fills it before it first counts down.
  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override {
    TickableEffect::OnCreateInFactory(links);
    _isActive = false;
    _isUsed = false;
    _takenTimeAfterAttackMax = 0;
  }

  using TickableEffect::InitEffect;
  void InitEffect(const Ref<Entity>& player) override {
    _init = true;
    _links->EquipSetManagerGame->ActionOnSpellCast.Subscribe(this, &RobberyEffect::OnSpellCast);
  }

  // Two flags make three states: idle, armed by a cast (_isActive), and running (_isActive and
  // _isUsed). The first tick after arming applies the boost and returns, so the countdown begins a
  // tick later with the whole boost time.
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    if (!_isActive) return;
    if (!_isUsed) {
      _isUsed = true;
      _timer = _boostTime;
      Apply();
      ShowVfx();
      return;
    }
    _timer -= EffectSystem::GetTimeStep();
    // Reports the share that has passed: with 2 of 5 seconds left, 1 - 2 / 5 = 0.6.
    OnUpdateBuffTimer.Raise(1 - _timer / _boostTime);
    if (_timer > 0) return;
    _isUsed = false;
    _isActive = false;
    Remove();
  }

 private:
  void OnSpellCast(SpellAction action) {
    if (action != SpellAction::Fast) return;
    // A cast during a boost only refills the timer. The pause is not shortened again, so quick
    // casts prolong the boost but don't stack it.
    if (_isUsed) {
      ShowVfx();
      _timer = _boostTime;
    }
    _isActive = true;
  }

  void Apply() {
    const Ref<Entity> player = _links->LocalDataBase->PlayerEntity;
    if (!player) return;
    ParametersDataCollection& hero = MainParamsOf(player);
    const float pause = hero.FloatOr(Names::TimeAfterAttackMax);
    // The coefficient is the share that stays. A pause of 0.8 with 0.75 gives up 0.8 - 0.6 = 0.2.
    // The amount is stored because the pause may have another value by the time Remove runs.
    _takenTimeAfterAttackMax = pause - pause * _timeAfterAttackMaxCoeff;
    hero.AddToFloat(Names::TimeAfterAttackMax, -_takenTimeAfterAttackMax);
    OnStartBuff.Raise();
  }

  /// Gives back only what it took: other bonuses may have changed the pause meanwhile.
  void Remove() {
    // The exchange zeroes the stored amount, so the same share cannot be given back twice.
    if (const Ref<Entity> player = _links->LocalDataBase->PlayerEntity)
      MainParamsOf(player).AddToFloat(Names::TimeAfterAttackMax, std::exchange(_takenTimeAfterAttackMax, 0.f));
    OnEndBuff.Raise();
  }

  void ShowVfx() {
    if (const Ref<Entity> player = _links->LocalDataBase->PlayerEntity)
      _links->GamePool->VFXPool->SpawnOnCharacterAndDestroy(_vfxName, _showVfxTime, player->GameObjectController);
  }

  std::string _vfxName = "vfx_AddRobberyCut";
  float _showVfxTime = 0.75f;
  float _timeAfterAttackMaxCoeff = 0.75f;
  float _boostTime = 5;

  bool _isActive = false;
  bool _isUsed = false;
  float _timer = 0;
  float _takenTimeAfterAttackMax = 0;
};

/// Standing still in a fight speeds up the main weapon, step by step; moving soon undoes it.
class FireSpeedProtectionEffect : public TickableEffect, public virtual IBuffAbility {
 public:
  static constexpr char EffectName[] = "FireSpeedProtectionEffect";

  void Describe(Archive& archive) override {
    TickableEffect::Describe(archive);
    TORVANE_FIELDS(archive, _targetCharacteristicsName, _changeBuffTime, _buffStepMul, _buffStepsCount,
                   _deBuffResetTime);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    PrewarmData data;
    data.IncreasePlayerShellsCount(10);
    return data;
  }

  // Forgets the base pause as well as the steps, so the next first step reads it afresh from the
  // hero.
  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override {
    TickableEffect::OnCreateInFactory(links);
    _defaultValue.reset();
    _moveTime = 0;
    _stayTime = 0;
    _currentStep = 0;
    _taken = 0;
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    // All three conditions must hold, so being out of battle or in a room that isn't a battle room
    // counts as moving, and the buff runs out there too.
    const bool stands = _links->InBattle() && !_links->InputManager->PlayerIsMoving() &&
                        _links->LocalDataBase->LevelModel()->IsBattleRoom();
    stands ? StandingStep() : MovingStep();
  }

 private:
  void StandingStep() {
    // Clearing the move time means that short moves don't add up to a reset; each must outlast
    // _deBuffResetTime by itself.
    _moveTime = 0;
    _stayTime += Time::DeltaTime();
    // With the defaults a step comes every 0.5 seconds, and the fourth, after about 2 seconds, is
    // the last. Beyond it the method returns here and the buff simply holds.
    if (_stayTime < _changeBuffTime || _currentStep >= _buffStepsCount) return;
    _stayTime = 0;
    if (++_currentStep == 1) {
      OnStartBuff.Raise();
      SetWeaponVfx(true);
    }
    // Over four steps this reports 0.75, 0.5, 0.25 and 0, so the value falls as the buff grows.
    OnUpdateBuffTimer.Raise(std::max(1 - static_cast<float>(_currentStep) / static_cast<float>(_buffStepsCount), 0.f));
    UpdateCharacteristic();
  }

  void MovingStep() {
    _moveTime += Time::DeltaTime();
    // Within this grace time the steps and the time stood so far are kept, so standing still again
    // carries on from them.
    if (_moveTime <= _deBuffResetTime) return;
    // Must be read before the fields are cleared. It is false on the later ticks of one long move,
    // which keeps OnEndBuff from being raised on each of them.
    const bool wasBuffed = _stayTime != 0 || _currentStep != 0;
    _stayTime = 0;
    _currentStep = 0;
    if (wasBuffed) OnEndBuff.Raise();
    GiveBack(std::exchange(_taken, 0.f));
    SetWeaponVfx(false);
  }

  /// Each step takes a share of the pause that the weapon had before the first, and only this effect's own share
  /// comes back: a quick cast's bonus may shorten the same pause meanwhile.
  void UpdateCharacteristic() {
    if (!_defaultValue) _defaultValue = Hero().FloatOr(_targetCharacteristicsName);
    // Works out the total for the current step, then moves the pause by the difference. With a
    // base of 1 and 0.15 a step, step 2 wants 0.3 in all; 0.15 is already taken, so GiveBack gets
    // -0.15.
    const float taken = *_defaultValue * _buffStepMul * static_cast<float>(_currentStep);
    GiveBack(_taken - taken);
    _taken = taken;
  }

  void GiveBack(float amount) {
    // A negative amount takes more. The test for zero also spares the player lookup on moving
    // ticks when nothing was taken.
    if (amount != 0) Hero().AddToFloat(_targetCharacteristicsName, amount);
  }

  ParametersDataCollection& Hero() const { return MainParamsOf(_links->LocalDataBase->PlayerEntity); }

  void SetWeaponVfx(bool active) const {
    const Ref<Entity> player = _links->LocalDataBase->PlayerEntity;
    const Ref<PlayerView> view = player ? player->GameObjectController.As<PlayerView>() : nullptr;
    if (!view || view->CurrentWeapons.empty() || !view->CurrentWeapons[0]) return;
    if (const auto vfx = view->CurrentWeapons[0]->GetComponentInChildren<AbilityVFXWearItemAction>(true))
      vfx->SetActiveVfx(active);
  }

  std::string _targetCharacteristicsName = CharacteristicsNames::TimeAfterAttackMax;
  float _changeBuffTime = 0.5f;
  float _buffStepMul = 0.15f;
  int _buffStepsCount = 4;
  float _deBuffResetTime = 0.7f;

  // Read once, at the first step, and kept through resets, so each later climb takes shares of the
  // same base.
  std::optional<float> _defaultValue;
  /// How much of the pause the steps have taken.
  float _taken = 0;
  float _moveTime = 0;
  float _stayTime = 0;
  int _currentStep = 0;
};

TORVANE_TYPE(RobberyEffect);
TORVANE_TYPE(FireSpeedProtectionEffect);

}  // namespace torvane
