/*
 * Runs a damage over time on one carrier, driven by a tick entity. InitEffect() resets the
 * counters for a new use, the first DoAction() competes for the carrier's element in the shared
 * register, and later ticks deal hits until the planned number is reached. A newcomer that wins
 * takes over the running status's visual effect and ends that status through its tick entity.
 * Remove() clears the colour, the view and the status's own register entry. The bolt variant
 * overrides just the hit, so that enemies nearby suffer too.
 */
#include "game/effects/statuses/periodic_elemental_damage_effect_active.h"

#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/math_helpers.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/statuses/elemental_effect.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/effect_system.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/vfx/scalable_vfx.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

TORVANE_TYPE(PeriodicElementalDamageEffectActive);

void PeriodicElementalDamageEffectActive::Describe(Archive& archive) {
  StatusEffect::Describe(archive);
  TORVANE_FIELDS(archive, _damage, _period, _damageTime, _damageVFXType, _damageType);
  TORVANE_KEYS(archive, "vfx", _duringLiveVFX);
}

PrewarmData PeriodicElementalDamageEffectActive::GetGamePoolPrewarmData(int enemyCount,
                                                                        std::span<const std::string> parameters) {
  return PrewarmData().WithVfx(_duringLiveVFX, enemyCount);
}

void PeriodicElementalDamageEffectActive::InitEffect(const Ref<Entity>& character) {
  StatusEffect::InitEffect(character);
  _links->EquipSetManagerGame->OnEnemyAddElementalEffect(character, _damageType);
  _currentEntity = character;
  // The length is kept as a number of hits: a time of 4 with a period of 1 gives 4, and with a
  // period of 1.5 it gives 2.67, rounded to 3. A period of about zero cannot be divided by and
  // means a single hit.
  _hitCountMax = std::abs(_period) > Helpers::Eps ? RoundToInt(_damageTime / _period) : 1;
  _hitCount = 0;
  _periodicTimer = 0;
  // An empty id is how DoAction() recognises the first tick. An id left from an earlier use would
  // skip the claim on the element and go straight to the hits.
  _tickEntityId.reset();
  _vfxView = nullptr;
}

// The name is the register key, so it decides which statuses compete. Fire and poison can run side
// by side on one carrier, while all other damage types share a single place.
std::string PeriodicElementalDamageEffectActive::StackName() const {
  if (_damageType == DamageType::fire) return EffectStackManager::StandartElementFire;
  return _damageType == DamageType::poison ? EffectStackManager::StandartElementPoison : "specific";
}

void PeriodicElementalDamageEffectActive::DoAction(const Ref<Entity>& tickEntity,
                                                   const Ref<EntityManager>& entityManager) {
  // The id is stored before the check below, so that a Remove() on the very first tick can already
  // end the tick entity.
  const bool isFirst = !std::exchange(_tickEntityId, tickEntity->Id);
  const bool canBeHurt = entityManager->GetEntityById(_characterEntityId) &&
                         MainParamsOf(_currentEntity).IntOr(CharacteristicsNames::Invulnerability) != 1;
  if (!canBeHurt) return Remove();
  if (!isFirst) return HitTick(entityManager);
  // The first tick deals no damage. A winner starts hitting on the next tick, and a refused
  // newcomer ends its own tick entity without touching the register.
  TakeElement(tickEntity->Id) ? ShowStatus() : EndStatus(tickEntity->Id);
}

bool PeriodicElementalDamageEffectActive::TakeElement(int tickId) {
  const std::string element = StackName();
  if (const auto* running = FindStack(element)) {
    // Equal strength replaces: against a running 10, a newcomer of 10 takes the element and one of
    // 9 is refused.
    if (_damage < running->StackSpellData.value) return false;
    // The order matters. The look is reached through the running tick entity, which EndStatus()
    // removes, and `running` points into the register entry, which RemoveStack() erases.
    TakeOverLook(running->TickableEntityId);
    EndStatus(running->TickableEntityId);
    RemoveStack(element);
  } else {
    Report(_damageType == DamageType::fire ? "Ignite" : "Poison");
  }
  return AddStack(element, tickId, _damage);
}

// A look left to live out its time beside the newcomer's would hold the pool's look of the next monster hit, who would
// then suffer unseen: monsters shot often take over their statuses many times over.
void PeriodicElementalDamageEffectActive::TakeOverLook(int runningTickId) {
  const Ref<Entity> tickEntity = _links->EffectFactory->EntityMngr->GetEntityById(runningTickId);
  const auto component = tickEntity ? tickEntity->GetComponent<TickableEffectComponent>() : nullptr;
  if (const auto running = component ? component->data.baseEffect.As<PeriodicElementalDamageEffectActive>() : nullptr)
    _vfxView = std::exchange(running->_vfxView, nullptr);
}

void PeriodicElementalDamageEffectActive::ShowStatus() {
  const Ref<EnemyView> view = EnemyViewOf(_currentEntity);
  if (!view) return;
  ShowDamageColor(_currentEntity, _damageType, true);
  // A look taken over is given the new duration if the pool still can. Otherwise the reference is
  // dropped and a fresh look is spawned.
  if (_links->GamePool->VFXPool->Prolong(_vfxView, view, _damageTime)) return;
  _vfxView = nullptr;
  const auto place = [this, view](const Ref<VFXView>& vfx, const VFXPool::Character&) {
    _vfxView = vfx;
    vfx->GetTransform()->SetPosition(HitPointOf(_currentEntity));
    if (view->vfxTransformRoot) vfx->GetTransform()->SetParent(view->vfxTransformRoot);
    if (const auto scalable = vfx->GetComponent<ScalableVFX>()) scalable->ApplyToCharacter(view);
    vfx->PlaySound(_links->SoundManager);
  };
  _links->GamePool->VFXPool->SpawnOnCharacterAndDestroy(_duringLiveVFX, _damageTime, view, {this, place});
}

void PeriodicElementalDamageEffectActive::HitTick(const Ref<EntityManager>& entityManager) {
  const Ref<UnitCharacteristics> hero = CharacteristicsComponent::Of(_links->LocalDataBase->PlayerEntity);
  const bool heroLives = hero && hero->MainParams->FloatOr(CharacteristicsNames::Health) > 0;
  // The timer stands at zero at the start of each period, so a hit falls at the beginning of a
  // period and not at its end.
  if (heroLives && std::abs(_periodicTimer) < Helpers::Eps) {
    DealDamage(_currentEntity, entityManager);
    ++_hitCount;
  }
  _periodicTimer += EffectSystem::GetTimeStep();
  // While the hero is dead the timer runs past the period without restarting and no hit is
  // counted, so the status waits. Once the hero lives, this restarts the timer and the next tick
  // hits.
  if (heroLives && _periodicTimer >= _period) _periodicTimer = 0;
  if (_hitCount >= _hitCountMax) Remove();
}

void PeriodicElementalDamageEffectActive::DealDamage(const Ref<Entity>& character,
                                                     const Ref<EntityManager>& entityManager) {
  // Each hit deals the full damage, not a share of it: 10 with 4 hits makes 40 before any change
  // made by the damage system.
  Hurt(GetDealer(), character, _damage, _damageType, _damageVFXType);
}

void PeriodicElementalDamageEffectActive::Remove() {
  if (IsReleased()) return;
  if (_currentEntity) _links->EquipSetManagerGame->OnEnemyRemoveElementalEffect(_currentEntity, _damageType);
  ShowDamageColor(_currentEntity, _damageType, false);
  // The pool may have taken the view back, and given it to another status.
  if (const Ref<EnemyView> view = EnemyViewOf(_currentEntity);
      view && _vfxView && _vfxView->GetTransform()->IsChildOf(view->GetTransform()))
    _links->GamePool->VFXPool->DespawnAsync(_duringLiveVFX, _vfxView, 0);
  // Its tick entity is unknown, so the copy must not be handed out again.
  if (!_tickEntityId) return Destroy();
  // The entry is erased just when it names this tick entity. A status removed before it won the
  // element would otherwise delete the entry of the one that holds it.
  if (const auto* running = FindStack(StackName()); running && running->TickableEntityId == _tickEntityId)
    RemoveStack(StackName());
  EndStatus(*_tickEntityId);
}

TORVANE_TYPE(BoltPeriodicAttackEffect);

void BoltPeriodicAttackEffect::Describe(Archive& archive) {
  PeriodicElementalDamageEffectActive::Describe(archive);
  TORVANE_FIELDS(archive, _distance);
}

void BoltPeriodicAttackEffect::DealDamage(const Ref<Entity>& character, const Ref<EntityManager>& entityManager) {
  // The position is taken before the carrier is hit, so the spread is centred on where the carrier
  // stood, whatever the hit does to it.
  const Vector3 position = PositionOf(character);
  PeriodicElementalDamageEffectActive::DealDamage(character, entityManager);
  if (!_damageInRangeOperations) return;
  // The base version is called by its qualified name. A virtual call would land here again for
  // each neighbour and spread without end.
  for (const Ref<Entity>& enemy :
       _damageInRangeOperations->GetEnemiesInRange(position, _distance, entityManager, character).Enemies)
    PeriodicElementalDamageEffectActive::DealDamage(enemy, entityManager);
}

}  // namespace torvane
