/*
 * Lets a weapon's normal hit force a timed state on an enemy. A `BaseChangeStateEffect` listens to
 * the hero's hits, filters them by weapon, damage type and target, and packs duration, visual
 * effect and mode into a `Data`. `PutOn` then copies the periodic asset, binds it to the enemy and
 * starts it, and `DoAction` counts it down to its end. Subclasses change the AI in `EnableEffect`
 * and then call the base, which spawns the visual effect. The end may come by time, by the hero's
 * kill or by the enemy's leaving the room.
 */
#include "game/effects/loadout/change_state_effects.h"

#include "engine/async/time.h"
#include "engine/base/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/ai/attack_types.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/ai/states/imposed_states.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/melee_attack_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

namespace Names = CharacteristicsNames;

TORVANE_TYPE(FearPeriodicEffect);
TORVANE_TYPE(ViperBitePeriodicEffect);
TORVANE_TYPE(WolfWhipPeriodicEffect);
TORVANE_TYPE(ClubWeaponEffect);
TORVANE_TYPE(ViperBiteEffect);
TORVANE_TYPE(WolfWhipEffect);

void ChangeStatePeriodicEffect::PutOn(const BaseEffectHelperLinks& links, const Ref<BaseEffect>& asset,
                                      const Ref<Entity>& enemy, Shared<Data> data) {
  // Without an asset, or with one that yields no copy of this type, nothing is started.
  const auto state = asset ? links.BaseEffectFactory->Create<ChangeStatePeriodicEffect>(asset) : nullptr;
  if (!state) return;
  // The order matters: `InitEffect` stores the enemy, and `SetData` starts the state on that
  // stored enemy.
  state->InitEffect(enemy);
  state->SetData(std::move(data));
  links.EffectFactory->CreateTickableEntity(state, enemy->Id);
}

void ChangeStatePeriodicEffect::InitEffect(const Ref<Entity>& enemy) {
  _character = enemy;
  _links->EquipSetManagerGame->ActionOnPlayerKillEnemyBeforeDeath.Subscribe(
      this, &ChangeStatePeriodicEffect::OnPlayerKillEnemy);
}

void ChangeStatePeriodicEffect::SetData(const Shared<IEffectData>& data) {
  // Data of another type leaves the fields as they were, yet the state still starts, with the
  // `Duration` it already has.
  if (const auto record = data.As<Data>()) {
    Duration = record->Duration;
    _vfxName = record->VfxName;
    _onlyVfx = record->OnlyVfx;
  }
  _currentTime = Duration;
  // Comes last, because the overrides read `Duration` and `_onlyVfx` and the base reads
  // `_vfxName`.
  EnableEffect(_character);
}

void ChangeStatePeriodicEffect::EnableEffect(const Ref<Entity>& enemy) {
  // Cleared first, so that a start that spawns nothing leaves no earlier view for `RemoveEffect`
  // to hand back.
  _vfxView = nullptr;
  if (!enemy || !enemy->GameObjectController) return;
  const Ref<Transform> body = TransformOf(enemy);
  const Ref<EnemyView> view = EnemyViewOf(enemy);
  // An enemy view with a grid carries the effect along as its parent. Without one, the effect is
  // spawned at the body's position with no parent.
  const Ref<Transform> anchor = view ? view->VFXGrid() : nullptr;
  if (const Ref<VFXView> vfx = _links->GamePool->VFXPool->TrySpawn(
          _vfxName, anchor ? anchor->Position() : body->Position(), body->Rotation(), anchor))
    _vfxView = vfx;
}

void ChangeStatePeriodicEffect::DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) {
  // The state ends on the first tick that takes the time below 0. With a duration of 3 and steps
  // of 0.5, the sixth tick reaches 0 and goes on, and the seventh ends it.
  _currentTime -= Time::FixedDeltaTime();
  // A monster that died of anything but the hero's blow took no kill handler's call, and his view and its ring of
  // statuses go back to the pool as he fades: the glow goes with him, before the next of his kind rises in them.
  if (_currentTime >= 0 && IsOnItsMonster(entityManager)) return;
  // Virtual, so that fear gives the melee attack back here as well as the visual effect.
  RemoveEffect();
  // The copy may go back to its pool, alive: its next enemy's state subscribes afresh.
  _links->EquipSetManagerGame->ActionOnPlayerKillEnemyBeforeDeath.Unsubscribe(
      this, &ChangeStatePeriodicEffect::OnPlayerKillEnemy);
  DestroySelf(tickEntity);
  _currentTime = Duration;
}

bool ChangeStatePeriodicEffect::IsOnItsMonster(const Ref<EntityManager>& entityManager) const {
  // The entity itself is compared, not just its id: an id that now finds nothing, or another
  // entity, counts as gone. With no enemy stored, only the timer ends the state.
  return !_character || entityManager->GetEntityById(_character->Id) == _character;
}

void ChangeStatePeriodicEffect::RemoveEffect() {
  // A kill ends the state early, and its time running out ends it once more: the view goes back only once.
  if (const Ref<VFXView> view = std::exchange(_vfxView, nullptr)) _links->GamePool->VFXPool->Despawn(_vfxName, view);
}

void ChangeStatePeriodicEffect::OnPlayerKillEnemy(const Ref<Entity>& enemy, const Ref<EntityManager>&,
                                                  std::string_view) {
  // The event tells of the hero's kills in general, so the victim is compared with this state's
  // own enemy. Only the effect is taken off here; the ticking entity and the subscription last
  // until `DoAction` ends them.
  if (enemy && enemy == _character) RemoveEffect();
}

void FearPeriodicEffect::EnableEffect(const Ref<Entity>& enemy) {
  // Kept in a field, so that `RemoveEffect` can switch the same component on again.
  _meleeAttackComponent = enemy ? enemy->GetComponent<MeleeAttackComponent>() : nullptr;
  if (_meleeAttackComponent) _meleeAttackComponent->Data.IsDisable = true;
  if (enemy) {
    if (const Ref<MonsterAI> ai = AIComponent::Of(enemy))
      ai->CreateState<FearState>(Duration, enemy->GetComponent<CharacteristicsComponent>());
  }
  ChangeStatePeriodicEffect::EnableEffect(enemy);
}

void FearPeriodicEffect::RemoveEffect() {
  if (_meleeAttackComponent) _meleeAttackComponent->Data.IsDisable = false;
  ChangeStatePeriodicEffect::RemoveEffect();
}

void ViperBitePeriodicEffect::EnableEffect(const Ref<Entity>& enemy) {
  if (const Ref<MonsterAI> ai = AIComponent::Of(enemy))
    ai->CreateState<ViperBiteState>(Duration, enemy->GetComponent<CharacteristicsComponent>());
  ChangeStatePeriodicEffect::EnableEffect(enemy);
}

void WolfWhipPeriodicEffect::EnableEffect(const Ref<Entity>& enemy) {
  // A brawler under the wolf whip skips this step and keeps its current AI state; the visual
  // effect below is shown either way.
  if (!_onlyVfx) {
    if (const Ref<MonsterAI> ai = AIComponent::Of(enemy))
      ai->CreateDefaultState(enemy->GetComponent<CharacteristicsComponent>(), Duration);
  }
  ChangeStatePeriodicEffect::EnableEffect(enemy);
}

bool BaseChangeStateEffect::CheckEnemyIsBoss(const Ref<UnitCharacteristics>& characteristics) {
  return Helpers::EnemyIsBoss(characteristics);
}

bool BaseChangeStateEffect::HasChangeState(const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager) {
  return !EffectsHelper::TryGetTickables<ChangeStatePeriodicEffect>(enemy->Id, entityManager).empty();
}

void BaseChangeStateEffect::Describe(Archive& archive) {
  BaseEffect::Describe(archive);
  // `_vfxDuration` is the length of the whole state, the change of AI included, and not of the
  // visual effect alone.
  TORVANE_FIELDS(archive, _vfxDuration, _elementalEffect);
  TORVANE_KEYS(archive, "vfx", _vfxName);
}

PrewarmData BaseChangeStateEffect::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) {
  return PrewarmData::ForEffect(_elementalEffect, enemyCount).WithVfx(_vfxName, enemyCount);
}

void BaseChangeStateEffect::InitEffect(const Ref<Entity>& player) {
  _links->EquipSetManagerGame->ActionOnPlayerHitEnemy.Subscribe(this, &BaseChangeStateEffect::ActionOnPlayerHitEnemy);
}

void BaseChangeStateEffect::ActionOnPlayerHitEnemy(const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager,
                                                   DamageType damageType, std::string_view weaponType,
                                                   std::string& damageTypeLabel, float& damage) {
  // An empty weapon type is refused before the comparison, so a hit without a weapon never counts.
  // The label and the damage arrive by reference, but this handler changes neither.
  if (weaponType.empty() || weaponType != GetWeaponType() || damageType != DamageType::normalDamage) return;
  const Ref<UnitCharacteristics> characteristics = CharacteristicsComponent::Of(enemy);
  // A running state is neither renewed nor replaced: a second hit one second into a state of three
  // seconds leaves two seconds to run.
  if (!characteristics || HasChangeState(enemy, entityManager) || CheckEnemyIsBoss(characteristics)) return;
  CreateEffect(enemy, IsOnlyVfx(*characteristics));
}

void BaseChangeStateEffect::CreateEffect(const Ref<Entity>& enemy, bool onlyVfx) {
  const auto data = New<ChangeStatePeriodicEffect::Data>();
  data->Duration = _vfxDuration;
  data->VfxName = _vfxName;
  data->OnlyVfx = onlyVfx;
  ChangeStatePeriodicEffect::PutOn(*_links, _elementalEffect, enemy, data);
}

std::string ClubWeaponEffect::GetWeaponType() const { return Names::WeaponFast; }
std::string ViperBiteEffect::GetWeaponType() const { return Names::WeaponHeavy; }
std::string WolfWhipEffect::GetWeaponType() const { return Names::WeaponFast; }

bool WolfWhipEffect::CheckMelee(const UnitCharacteristics& characteristics) {
  const std::string shell = characteristics.MainParams->StringOr(Names::ShellType);
  // No shell means a brawler, and so does a shell together with the attack type `MeleeAtt`. Only a
  // unit with a shell and another attack type loses its aim.
  return shell.empty() || characteristics.MainParams->StringOr(Names::AttackType) == AttackTypes::MeleeAtt;
}

}  // namespace torvane
