/*
 * Runs the effects of a room from a coroutine that `Start` launches and `Stop` cancels. Once
 * loading is over, a first pass takes in the waiting abilities, restores the hero's current values
 * and gives obstacles their effects; after that, a pass per physics step handles bullet hits, new
 * abilities, ticks and timers in that order. The passes communicate through entities: whoever
 * creates one with the right component has it picked up by the matching query. Abilities that
 * alter the main weapon write to one shared volley description, which `Start` resets.
 */
#include "game/effects/system/effect_system.h"

#include "engine/async/waits.h"
#include "game/analytics/analytics.h"
#include "game/analytics/watchers/watchers_collection.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/obstacle_component.h"
#include "game/battle/components/state_components.h"
#include "game/battle/components/tag_component.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/game_constants.h"
#include "game/core/logging/log_facade.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/levels/prefabs_config.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/hazards/obstacle_effect_config.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/hero/cheat_applier.h"
#include "game/effects/hero/main_weapon_shell_data_manager.h"
#include "game/effects/passives/ability_interfaces.h"
#include "game/effects/statuses/elemental_effect.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_factory.h"
#include "game/run/player_progress_manager.h"
#include "game/run/room_model.h"
#include "game/ui/run/abilities/abilities_view_manager.h"
#include "game/ui/run/bars/hp_bars_manager.h"

namespace torvane {

namespace {

constexpr int kEffects = EntityGroupNames::effectEntityGroup;

template <class Pass>
void RunLogged(Pass pass) {
  // An exception ends the current pass at the point where it was thrown, but the coroutine goes on
  // with the next one.
  try {
    pass();
  } catch (const std::exception& error) {
    FirebaseAnalyticsWrapper::LogException(error);
  }
}

template <class TimerComponent>
void CountDown(EntityManager& entities) {
  for (const Ref<Entity>& entity : entities.QueryEntities<TimerComponent>(EntityGroupNames::charactersEntityGroup)) {
    float& timer = entity->GetComponent<TimerComponent>()->Timer;
    // The timer can end slightly below zero and then stays there: with a step of 0.02, 0.05 goes
    // to 0.03, 0.01 and -0.01. Code that reads it should compare with `> 0`, not with equality.
    if (timer > 0) timer -= EffectSystem::GetTimeStep();
  }
}

/// The effect as that kind of ability, if it also declares the event type.
template <class Ability>
Ref<Ability> AbilityOf(const Ref<BaseEffect>& effect, EffectEventType type) {
  return effect->EventTypes.contains(type) ? effect.As<Ability>() : nullptr;
}

}  // namespace

void EffectSystem::Start() {
  _cheats = New<CheatApplier>();
  _abilitiesViewManager->ClearAllAbilities();
  // `ApplyAbility` increments `Multishots`, so without this reset the extra shots of one room
  // would add to those of the next.
  _mainWeaponShellDataManager->Reset();
  // Entity ids start again in each room, so an entry left over would name a stranger.
  _links->EffectStackManager->EffectStacks.clear();
  // The callback looks the effect up ahead of the ticks. Where it finds no component it gives
  // null, and `TickEffects` then reads the component itself.
  _ticks->Follow(EntityManager->QueryEntities<TickableEffectComponent>(kEffects), [](const Entity& entity) {
    const Ref<TickableEffectComponent> component = entity.GetComponent<TickableEffectComponent>();
    return component ? Ref<BaseEffect>(component->data.baseEffect) : nullptr;
  });
  _loop = Scheduler->StartCoroutine(Run());
}

void EffectSystem::Stop() {
  // The loop goes first, so that no further pass starts while the tick list and the effect factory
  // are being shut down.
  _loop.Cancel();
  // A room that ends during a tick lets the walk finish as it would over the set.
  _ticks->Unfollow();
  _links->BaseEffectFactory->Dispose();
}

Task<> EffectSystem::Run() {
  const Ref<RoomModel> room = _links->LocalDataBase->RoomModel;
  co_await WaitUntil([room] { return room->gameStage != GameStage::Loading; });
  RunLogged([this] { FirstPass(); });
  co_await WaitForEndOfFrame();
  while (true) {
    // The first step follows the end of the frame directly, and later ones wait for a physics
    // update. The loop has no exit of its own; `Stop` cancels it.
    RunLogged([this] { StepPass(); });
    co_await WaitForFixedUpdate();
  }
}

void EffectSystem::FirstPass() {
  // Abilities come first, because their modifiers can change the characteristics that the
  // restoring and the health record below work with.
  FindNewEffects(true);
  const Ref<Entity> player = _links->LocalDataBase->PlayerEntity;
  _links->CharacteristicsManager->RestoreCurrentsOnPlayer(player);

  BattleLevelEndData& record = _analytics->GetWatchersCollection().BattleLevelEndData;
  record.StartHealth =
      CeilToInt(CharacteristicsComponent::Of(player)->MainParams->FloatOr(CharacteristicsNames::Health));
  // Start and end health begin equal, rounded up: a health of 99.2 is recorded as 100 for both.
  record.SetEndHealth(record.StartHealth);
  SetObstacleEffects();
}

void EffectSystem::StepPass() {
  ApplyBulletCollisionEffects();
  // New effects must come before the ticks. An entity made by `CreateEffect` may already carry a
  // tick component, and its effect would otherwise act before `InitEffect` has run.
  FindNewEffects(false);
  TickEffects();
  CountDown<ImmortalityComponent>(*EntityManager);
  CountDown<NonAttackingComponent>(*EntityManager);
  _cheats->Apply(*_links->LocalDataBase);
}

// Walks the passive entities and gathers the type names of those new to the hero, for one view
// update and at most one save. The health bars' refresh is held off during the opening walk.
// `TakeInNewAbilities` calls this outside the loop, so there an exception reaches the caller
// instead of the log.
void EffectSystem::FindNewEffects(bool isStart) {
  if (isStart) _hpBarsManager->RefreshEnable(false);
  std::vector<std::string> newAbilities;
  for (const Ref<Entity>& entity : EntityManager->QueryEntities<PlayerPassiveAbilityComponent>(kEffects)) {
    if (const Ref<BaseEffect> ability = TakeInAbility(entity, isStart))
      newAbilities.push_back(ability->EffectTypeName());
  }
  if (isStart) _hpBarsManager->RefreshEnable(true);
  if (newAbilities.empty()) return;
  _abilitiesViewManager->OnAbilityAdded(newAbilities);
  // Whoever granted them stored the run at once, a step before they were taken in, so the stored hero lacks them: a
  // game closed before the next room would come back without them.
  if (!isStart && PlayerProgressManager::IsUncompletedSessionExists()) _playerProgressManager->SaveGameSession();
}

Ref<BaseEffect> EffectSystem::TakeInAbility(const Ref<Entity>& entity, bool isStart) {
  // This copies the component's data, so the effect and the owner's id can still be used after the
  // entity is removed below.
  const auto [effect, ownerId] = entity->GetComponent<PlayerPassiveAbilityComponent>()->data;
  // Passive entities stay in the query after they are taken in, so each later step meets them
  // again and turns back here.
  if (effect && effect->IsInit()) return nullptr;
  const Ref<Entity> owner = EntityManager->GetEntityById(ownerId);
  if (const auto characteristics = owner ? owner->GetComponent<CharacteristicsComponent>() : nullptr)
    std::erase(characteristics->data.abilitiesToTakeIn, entity);
  // Without an effect or an owner there is nothing to start, and dropping the entity keeps later
  // steps from trying again.
  if (!effect || !owner) {
    EntityManager->RemoveEntity(entity->Id);
    return nullptr;
  }
  if (effect->EventTypes.contains(EffectEventType::Null)) {
    // An active ability acts once when it is picked, and is not carried into the next room.
    EntityManager->RemoveEntity(entity->Id);
    effect->InitEffect(owner, EntityManager);
    effect->DoAction(owner, EntityManager);
    return nullptr;
  }
  OnPreInitAbility.Raise(effect);
  effect->InitEffect(owner, EntityManager);

  auto& known = owner->GetComponent<CharacteristicsComponent>()->data.effectsDictionary;
  // The key is the entity's id, not the kind of effect, so two copies of one ability both get in
  // and both are applied. An id that is already known is not applied a second time.
  if (!known.try_emplace(entity->Id, entity).second) return nullptr;
  const bool isTheHeros = owner == _links->LocalDataBase->PlayerEntity;
  ApplyAbility(effect, owner, isStart);
  return isTheHeros ? effect : nullptr;
}

// Translates an ability into characteristics and main weapon data. The checks are independent, so
// one effect may pass several; each needs both the declared event type and the matching interface.
// Most values are assigned, so a later copy replaces them, while `Multishots` adds up: two double
// shots raise it by 2 and leave the delay of the second.
void EffectSystem::ApplyAbility(const Ref<BaseEffect>& effect, const Ref<Entity>& owner, bool isStart) {
  using Type = EffectEventType;
  if (const auto modifier = AbilityOf<ICharacteristicsModifierAbility>(effect, Type::CharacteristicsModifierAbility)) {
    modifier->InitCharacteristics(owner, EntityManager, isStart);
  }
  MainWeaponShellDataManager& volley = *_mainWeaponShellDataManager;
  BulletData& bullet = volley.BulletData;
  if (const auto bounce = AbilityOf<IWallBounceAbility>(effect, Type::WallBounceAbility)) {
    bullet.BouncingCount = GameConstants::BouncingCountStandard;
    bullet.BouncingAndRicochetCount = GameConstants::BouncingAndRicochetCountStandard;
    bullet.WallBounceDamageFadingCoefficient = bounce->GetData().DamageFadingCoefficient;
  }
  if (const auto ricochet = AbilityOf<IRicochetAbility>(effect, Type::RicochetAbility)) {
    const RicochetSettingsStruct settings = ricochet->GetData();
    bullet.RicochetCount = settings.Quantity;
    // Bouncing and ricochet write the same constant to this shared count, so it doesn't matter
    // which is taken in first.
    bullet.BouncingAndRicochetCount = GameConstants::BouncingAndRicochetCountStandard;
    bullet.RicochetDamageFadingCoefficient = settings.DamageFadingCoefficient;
    bullet.RicochetRange = settings.Distance;
  }
  if (const auto piercing = AbilityOf<IPiercingAbility>(effect, Type::PiercingAbility)) {
    bullet.PiercingCount = piercing->GetData().Quantity;
    bullet.PiercingDamageFadingCoefficient = piercing->GetData().DamageFadingCoefficient;
  }
  if (const auto doubleShot = AbilityOf<IDoubleShotAbility>(effect, Type::DoubleShotAbility)) {
    volley.Delay = doubleShot->GetDelay();
    ++volley.Multishots;
  }
  if (const auto arrows = AbilityOf<IAdditionalArrowAbility>(effect, Type::AdditionalArrowAbility)) {
    for (const AdditionArrowAbilityStruct& arrow : arrows->GetArrows()) volley.SetAngle(arrow.Angle);
  }
}

void EffectSystem::SetObstacleEffects() {
  const Ref<ObstacleEffectConfig> config = _links->PrefabsConfig->ObstacleEffectsConfig;
  if (!config) return;
  for (const Ref<Entity>& entity : EntityManager->QueryEntities<ObstacleComponent>(EntityGroupNames::Obstacle)) {
    const Ref<ObstacleComponent> obstacle = entity->GetComponent<ObstacleComponent>();
    const Ref<BaseEffect> asset = config->TryGetEffect(obstacle->ObstacleType);
    if (!asset) continue;
    // Each obstacle gets its own copy, which leaves the configured asset untouched by the tag and
    // the initialisation.
    const Shared<BaseEffect> effect = _links->BaseEffectFactory->Create(asset);
    effect->SetTag(Tag::Neutral);
    // `CreateTickableEntity` skips `TakeInAbility`, so the effect has to be initialised here. It
    // gets no owner; the obstacle's id travels in the tick component.
    effect->InitEffect(nullptr);
    obstacle->EffectEntityId = _links->EffectFactory->CreateTickableEntity(effect, entity->Id)->Id;
  }
}

// Has the player's passives act on whatever the bullet struck. The record is copied and its entity
// removed before any check, so a hit is handled once, even if it is dropped or an effect throws. A
// hit without a collider gives a null target and ends there, as do hits by shooters not tagged
// `Player`.
void EffectSystem::ApplyBulletCollisionEffects() {
  for (const Ref<Entity>& entity : EntityManager->QueryEntities<BulletCollisionEffectComponent>(kEffects)) {
    const BulletCollisionEffectComponent::Data hit = entity->GetComponent<BulletCollisionEffectComponent>()->data;
    EntityManager->RemoveEntity(entity->Id);
    const Ref<Entity> shooter = EntityManager->GetEntityById(hit.shooterId);
    const Ref<Entity> target = hit.colliderId ? EntityManager->GetEntityById(*hit.colliderId) : nullptr;
    if (!shooter || !target || TagComponent::Of(shooter) != Tag::Player) continue;
    for (const Ref<BaseEffect>& effect : EffectsHelper::GetPassives(shooter)) {
      if (effect->EventTypes.contains(EffectEventType::ApplyOnPlayerBulletCollision))
        effect->DoAction(target, EntityManager);
    }
  }
}

void EffectSystem::TickEffects() {
  _ticks->ForEach([this](const LiveEntityList<BaseEffect>::Entry& tick) {
    const Ref<Entity>& entity = tick.entity;
    const Ref<BaseEffect> effect =
        tick.held.IsEmpty() ? Ref<BaseEffect>(entity->GetComponent<TickableEffectComponent>()->data.baseEffect)
                            : tick.held;
    // A released effect loses its entity at the next tick, so whoever releases it need not remove
    // the entity.
    if (!effect || effect->IsReleased()) {
      EntityManager->RemoveEntity(entity->Id);
    } else {
      // The effect receives its tick entity, not the character, whose id is in that entity's
      // component.
      effect->DoAction(entity, EntityManager);
    }
  });
}

}  // namespace torvane
