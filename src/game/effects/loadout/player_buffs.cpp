/*
 * Gives the hero bonuses that run out by themselves. TimedPlayerBuff keeps the timer and the
 * on/off flag, and calls Apply once with true and once with false for each run, while the derived
 * buffs decide what Apply changes. SetData comes before Activate, which fills the timer from
 * BuffTime; DoAction then counts it down and turns the buff off.
 */
#include "game/effects/loadout/player_buffs.h"

#include "engine/base/type_registry.h"
#include "game/battle/components/movement_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/system/effect_system.h"

namespace torvane {

TORVANE_TYPE(PlayerAttackDamageBoostBuff);
TORVANE_TYPE(PlayerMovementSpeedBuff);

// The timer is refilled even when the buff is already on, while TurnOn then does nothing, so the
// bonus is prolonged and not doubled.
void TimedPlayerBuff::Activate() {
  _timer = BuffTime;
  TurnOn();
}

void TimedPlayerBuff::TurnOn() {
  // The character is checked before the flag is touched. Without one the buff stays off and can
  // still be turned on later.
  if (!_characterEntity || std::exchange(_isActive, true)) return;
  Apply(true);
  OnStartBuff.Raise();
}

void TimedPlayerBuff::TurnOff() {
  if (!_characterEntity || !std::exchange(_isActive, false)) return;
  Apply(false);
  OnEndBuff.Raise();
}

void TimedPlayerBuff::DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) {
  if (!_isActive) return;
  // Leaving here at 0 also keeps a buff with a BuffTime of 0 from reaching the division below.
  if (_timer <= 0) return TurnOff();
  _timer -= EffectSystem::GetTimeStep();
  // Reports the share of time used: with a BuffTime of 4 and 3 left it is 0.25. The last step can
  // pass the end slightly, as -0.01 left gives 1.0025.
  OnUpdateBuffTimer.Raise(1 - _timer / BuffTime);
}

PrewarmData PlayerAttackDamageBoostBuff::GetGamePoolPrewarmData(int enemyCount,
                                                                std::span<const std::string> parameters) {
  return PrewarmData().WithVfx(VfxName, enemyCount);
}

// Sets the boost of one weapon type and leaves the others, so several calls can build up a buff
// for several weapons. They share one BuffTime, and the last call decides it.
void PlayerAttackDamageBoostBuff::SetData(float timeBoost, SpellAction type, float damageBoost) {
  BuffTime = timeBoost;
  if (type == SpellAction::Basic) BaseDamageBoost = damageBoost;
  if (type == SpellAction::Fast) FastDamageBoost = damageBoost;
  if (type == SpellAction::Heavy) HeavyDamageBoost = damageBoost;
  if (type == SpellAction::Magic) MagicDamageBoost = damageBoost;
}

void PlayerAttackDamageBoostBuff::Activate() {
  TimedPlayerBuff::Activate();
  if (_characterEntity)
    _links->GamePool->VFXPool->SpawnOnCharacterAndDestroy(VfxName, BuffTime, _characterEntity->GameObjectController);
}

// Taking back uses the fields as they are at that moment, so they must not change while the buff
// is on.
void PlayerAttackDamageBoostBuff::Apply(bool on) {
  const float sign = on ? 1 : -1;
  ParametersDataCollection& hero = MainParamsOf(_characterEntity);
  hero.AddToFloat(CharacteristicsNames::EquipModDMG, sign * BaseDamageBoost);
  hero.AddToFloat(CharacteristicsNames::EquipFastModDMG, sign * FastDamageBoost);
  hero.AddToFloat(CharacteristicsNames::EquipHeavyModDMG, sign * HeavyDamageBoost);
  hero.AddToFloat(CharacteristicsNames::EquipMagicModDMG, sign * MagicDamageBoost);
}

void PlayerMovementSpeedBuff::InitEffect(const Ref<Entity>& entity) {
  // The hero comes from the local database, not from the argument, and must already exist there.
  _characterEntity = _links->LocalDataBase->PlayerEntity;
  _movementComponent = _characterEntity->GetComponent<MovementComponent>();
}

void PlayerMovementSpeedBuff::SetData(float timeBoost, float speedBoost) {
  BuffTime = timeBoost;
  _speedBoost = speedBoost;
}

void PlayerMovementSpeedBuff::Apply(bool on) {
  SpeedFormulas::AddMovementMultiplierCollection(_movementComponent, _characterEntity->Id,
                                                 on ? _speedBoost : -_speedBoost);
  // Raised inside Apply, so listeners hear it before OnEndBuff.
  if (!on) OnTurnOff.Raise();
}

}  // namespace torvane
