/*
 * Chills or freezes an enemy and counts the time until he recovers. The state and both timers live
 * in the enemy's parameters, so copies of the status share them, while the stack entry under
 * `kIce` points to the copy that runs the timers. A copy's first tick deals the damage and decides
 * whether to end, to take over from the running copy, to chill or to freeze solid. Its later ticks
 * count down and undo the slowing or the stop.
 */
#include "game/effects/statuses/freeze.h"

#include "engine/animation/animator.h"
#include "engine/base/type_registry.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/serial/archive.h"
#include "game/battle/ai/attacks/dash_states.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/characters/views/character_view.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameter.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/statuses/elemental_effect.h"
#include "game/effects/system/effect_system.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

namespace {

constexpr const char* kIce = EffectStackManager::StandartElementIce;
namespace Names = CharacteristicsNames;

// A chill multiplies these limits and its end divides them back, so both passes must go through
// the same keys.
constexpr std::string_view FreezeAffectedFloatParams[] = {Names::TimeBeforeAttack, Names::TimeBeforeAttackMax,
                                                          Names::TimeAttackDelay,  Names::TimeAttack,
                                                          Names::TimeAttackMax,    Names::TimeAfterAttackMax};
constexpr std::string_view FreezeAffectedRangeParams[] = {Names::TimeAfterAttack};

}  // namespace

TORVANE_TYPE(Freeze);

void Freeze::Describe(Archive& archive) {
  StatusEffect::Describe(archive);
  TORVANE_FIELDS(archive, _damage, _freezeTime, _freezeSlownessCoef, _freezeSlownessBossCoef,
                 _freezeHitMicroTimeResistance, _fullFreezeChance, _fullFreezeTime, _resistanceTime, _immediatelyFreeze,
                 _damageType);
  TORVANE_KEYS(archive, "vfx", _vfxFreezeName);
}

Freeze::FreezeState Freeze::GetFreezeState(const ParametersDataCollection& parameters) {
  return static_cast<FreezeState>(parameters.IntOr(CharacteristicsNames::FreezedState));
}

PrewarmData Freeze::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) {
  return PrewarmData().WithVfx(_vfxFreezeName, enemyCount);
}

// The configured times are copied because the setters and the hero's bonus change the current
// ones. `InitEffect` must follow, as it lengthens whatever stands there by then.
void Freeze::OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) {
  StatusEffect::OnCreateInFactory(links);
  _freezeTimeCurrent = _freezeTime;
  _fullFreezeTimeCurrent = _fullFreezeTime;
}

void Freeze::InitEffect(const Ref<Entity>& character) {
  StatusEffect::InitEffect(character);
  _links->EquipSetManagerGame->OnEnemyAddElementalEffect(character, _damageType);
  _character = character;
  // With a buff of 0.5, a chill of 2 seconds lasts 3. The times are multiplied in place, so a
  // second call on the same copy would make it 4.5.
  const float bonus = 1 + _links->LocalDataBase->PlayerCharacteristics()->MainParams->FloatOr(
                              CharacteristicsNames::FreezeTimerBuffCoef);
  _freezeTimeCurrent *= bonus;
  _fullFreezeTimeCurrent *= bonus;
  _startOnce = true;
  _freezeTriggerUsed = false;
}

// Writes to the enemy's parameters and not to this copy, so it works whichever copy runs the
// timers. A solid freeze ended this way is still followed by its resistance.
void Freeze::ResetTimers() {
  if (!CharacteristicsComponent::Of(_character)) return;
  MainParamsOf(_character).SetFloat(CharacteristicsNames::FreezedStateTimer, 0);
  MainParamsOf(_character).SetFloat(CharacteristicsNames::FreezeImmuneStateTimer, 0);
}

void Freeze::DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) {
  // The entity is looked up by id before `ReadTickData` goes to the parameters through
  // `_character`. Once he is gone, there is nothing to thaw and just the stack and the tick are
  // cleared.
  if (!entityManager->GetEntityById(_characterEntityId)) {
    RemoveStack(kIce);
    EndStatus(tickEntity->Id);
  } else if (std::exchange(_startOnce, false)) {
    FirstTick(tickEntity->Id, ReadTickData());
  } else {
    Tick(tickEntity->Id, ReadTickData());
  }
}

// A snapshot: what the tick writes afterwards does not change it, so the tick's decisions rest on
// the state it found at its start.
Freeze::TickData Freeze::ReadTickData() const {
  const ParametersDataCollection& enemy = MainParamsOf(_character);
  return {GetFreezeState(enemy), enemy.FloatOr(CharacteristicsNames::FreezedStateTimer),
          enemy.IntOr(CharacteristicsNames::FreezeImmuneState) != 0 ? ImmuneState::FreezedImmune : ImmuneState::None,
          enemy.FloatOr(CharacteristicsNames::FreezeImmuneStateTimer)};
}

void Freeze::FirstTick(int tickId, const TickData& ice) {
  // The damage lands even when this copy then adds nothing to the ice. It may kill, hence the
  // health check that follows it.
  if (_damage > 0) Hurt(GetDealer(), _character, _damage, _damageType, "IceDamage");
  // A corpse must keep its animator, to play its death.
  if (!CharacteristicsComponent::Of(_character) || MainParamsOf(_character).FloatOr(CharacteristicsNames::Health) <= 0)
    return EndStatus(tickId);

  const bool chilled = ice.FreezeState == FreezeState::Chill;
  if (const auto* running = FindStack(kIce)) {
    // A hit 0.1 seconds into a 2 second chill finds 1.9 left, so this copy takes over and restores
    // the full 2. Had 2.5 been left, it would end here and the longer chill would run on.
    const bool addsNothing = chilled && ice.IsImmune() && ice.FreezeStateTimer >= _freezeTimeCurrent;
    if (ice.FreezeState == FreezeState::Freezed || addsNothing) return EndStatus(tickId);
    // The old tick must end before this copy registers, or two copies would count the same timers
    // down at twice the pace.
    EndStatus(running->TickableEntityId);
    RemoveStack(kIce);
  }

  // Immunity bars the solid freeze but not the chill, and a boss can get no further than the chill
  // on either path to `FullFreeze`.
  if (_immediatelyFreeze && !IsBoss() && !ice.IsImmune()) {
    FullFreeze(tickId, chilled);
  } else if (ice.FreezeState == FreezeState::None) {
    Chill(tickId, true);
    // For these 0.35 seconds further hits can renew the chill but not freeze. An immunity already
    // running, such as the 3.5 seconds after a solid freeze, is left as it is and not cut short.
    if (!ice.IsImmune()) SetImmunity(ImmuneState::FreezedImmune, _freezeHitMicroTimeResistance);
  } else if (chilled && ice.IsImmune()) {
    Chill(tickId, false);
  } else if (chilled && CashedRandomGenerator::RangeFloat(0, 1) < _fullFreezeChance && !IsBoss()) {
    // By default about three in ten hits on a chilled enemy get here. A hit that fails the roll
    // takes over the timers without renewing the chill.
    FullFreeze(tickId, true);
  } else {
    // It runs the timers from now on. Unregistered, it would count them down alongside the next copy.
    AddStack(kIce, tickId);
  }
}

void Freeze::Tick(int tickId, const TickData& ice) {
  // The copy outlives the freeze to count down the resistance: by default 1 second solid and 3.5
  // resistant, about 4.5 in all.
  if (ice.FreezeState == FreezeState::None && !ice.IsImmune()) {
    RemoveStack(kIce);
    return EndStatus(tickId);
  }
  // Immunity is settled before the thaw. `ice` still holds the old values, so in the other order
  // an immunity that had run out would wipe the resistance that `Thaw` has just granted.
  if (ice.IsImmune() && ice.ImmuneStateTimer <= 0) SetImmunity(ImmuneState::None, 0);
  if (ice.FreezeState != FreezeState::None && ice.FreezeStateTimer <= 0) Thaw(ice.FreezeState);
  MainParamsOf(_character).AddToFloat(CharacteristicsNames::FreezedStateTimer, -EffectSystem::GetTimeStep());
  MainParamsOf(_character).AddToFloat(CharacteristicsNames::FreezeImmuneStateTimer, -EffectSystem::GetTimeStep());
}

// Only the first chill slows. `StretchTimings` multiplies the limits as they stand, so slowing
// twice by 0.3 would stretch them by 1.3 * 1.3 = 1.69.
void Freeze::Chill(int tickId, bool isFirst) {
  AddStack(kIce, tickId);
  SetState(FreezeState::Chill, _freezeTimeCurrent);
  if (isFirst) SetSlowness(true);
  ReportOnce();
}

void Freeze::FullFreeze(int tickId, bool wasChilled) {
  if (AddStack(kIce, tickId)) ReportOnce();
  SetState(FreezeState::Freezed, _fullFreezeTimeCurrent);
  SetMobile(false);
  // Thawing from solid gives back movement alone, so the slowness of the chill has to be lifted
  // here.
  if (wasChilled) SetSlowness(false);

  if (_links->GamePool->VFXPool->IsCharacterHaveVFX(_character->GameObjectController, _vfxFreezeName)) return;
  const auto place = [this](const Ref<VFXView>& vfx, const VFXPool::Character&) {
    vfx->GetTransform()->SetPosition(HitPointOf(_character));
    const Ref<EnemyView> view = EnemyViewOf(_character);
    if (view && view->vfxTransformRoot) vfx->GetTransform()->SetParent(view->vfxTransformRoot);
    vfx->PlaySound(_links->SoundManager);
  };
  _links->GamePool->VFXPool->SpawnOnCharacterAndDestroy(_vfxFreezeName, _fullFreezeTimeCurrent,
                                                        _character->GameObjectController, {this, place});
}

// Undoes what belongs to the state that ran out: the slowness of a chill, or the stop of a solid
// freeze. Resistance follows the solid freeze alone.
void Freeze::Thaw(FreezeState state) {
  SetState(FreezeState::None, 0);
  _links->EquipSetManagerGame->OnEnemyRemoveElementalEffect(_character, _damageType);
  if (state == FreezeState::Chill) return SetSlowness(false);
  SetMobile(true);
  SetImmunity(ImmuneState::FreezedImmune, _resistanceTime);
}

void Freeze::SetSlowness(bool on) const {
  const float coef = IsBoss() ? _freezeSlownessBossCoef : _freezeSlownessCoef;
  const float slowness = on ? coef : 0;
  ParametersDataCollection& enemy = MainParamsOf(_character);
  enemy.SetFloat(CharacteristicsNames::FreezeImmuneStateMovementSlowCoef, slowness);
  const auto view = _character->GameObjectController.As<CharacterView>();
  const auto brain = _character->GetComponent<AIComponent>();
  const bool isDashing = brain && brain->AI && brain->AI->CurrentState().Is<DashState>();
  // The speed is worked out from the movement parameter each time, not from the agent's present
  // speed: 5 becomes 3.5 at 0.3, and 5 again after. A dash keeps the speed it has.
  if (view && view->GetNavMeshAgent() && !isDashing)
    view->GetNavMeshAgent()->speed = enemy.FloatOr(CharacteristicsNames::MovementSpeed) * (1 - slowness);
  if (IsBoss()) return;

  if (view && view->GetAnimator()) view->GetAnimator()->speed = 1 - slowness;
  // Passes `coef` and not `slowness`, which is 0 when the chill is lifted: the limits must be
  // divided by the share they were multiplied by.
  StretchTimings(on, coef);
}

void Freeze::StretchTimings(bool on, float coef) const {
  // The AI counts each timing up in the character's own parameters, against the limit in his configured ones. A chill
  // stretches the limits and leaves the running counts alone.
  const auto characteristics = _character->GetComponent<CharacteristicsComponent>();
  if (!characteristics) return;
  ParametersDataCollection& limits = *characteristics->data.CharacteristicsConfig->MainParams;
  // At 0.3 a limit of 1 second becomes 1.3, and 1.3 / 1.3 gives back 1. Taking off 30 percent
  // instead would leave 0.91.
  const auto scaled = [&](float time) { return on ? time * (1 + coef) : time / (1 + coef); };
  // The ranges first: one that is not cached yet may be read from a float of the same name.
  for (const std::string_view key : FreezeAffectedRangeParams) {
    const ParameterRange range = limits.GetRange(key);
    limits.SetRange(key, {scaled(range.Min), scaled(range.Max)});
  }
  for (const std::string_view key : FreezeAffectedFloatParams) {
    if (const Ref<ParameterFloat> time = limits.GetFloat(key)) time->Value = scaled(time->Value);
  }
}

void Freeze::SetMobile(bool mobile) const {
  const Ref<EnemyView> view = EnemyViewOf(_character);
  if (!view) return;
  if (view->GetNavMeshAgent()) view->GetNavMeshAgent()->SetEnabled(mobile);
  // Disabled, the animator holds the frozen pose. It must not keep it past its object's deactivation: a monster that
  // falls frozen gives its view back to the pool, and the next of its kind would rise in this one's death.
  if (view->GetAnimator()) view->GetAnimator()->SetEnabled(mobile);
}

// State and timer are written together, since `Tick` thaws any state whose timer is not above
// zero.
void Freeze::SetState(FreezeState state, float seconds) const {
  MainParamsOf(_character).SetInt(CharacteristicsNames::FreezedState, static_cast<int>(state));
  MainParamsOf(_character).SetFloat(CharacteristicsNames::FreezedStateTimer, seconds);
  ShowDamageColor(_character, _damageType, state != FreezeState::None);
}

void Freeze::SetImmunity(ImmuneState state, float seconds) const {
  MainParamsOf(_character).SetInt(CharacteristicsNames::FreezeImmuneState, static_cast<int>(state));
  MainParamsOf(_character).SetFloat(CharacteristicsNames::FreezeImmuneStateTimer, seconds);
}

void Freeze::ReportOnce() {
  if (!std::exchange(_freezeTriggerUsed, true)) Report("Freeze");
}

bool Freeze::IsBoss() const { return Helpers::EnemyIsBoss(CharacteristicsComponent::Of(_character)); }

}  // namespace torvane
