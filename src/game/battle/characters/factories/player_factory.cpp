/*
 * Assembles the hero's entity from a pooled view and the progress of the run. `Create` first puts
 * the view at the spawn point, then adds the components, restores the run's effects and works out
 * speed and HP. It ends by publishing the entity, its runtime characteristics and the main
 * weapon's base damage in the local data base, where other code such as `PlayerBulletFactory`
 * reads them. The steps depend on each other, so their order matters.
 */
#include "game/battle/characters/factories/player_factory.h"

#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/transform.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/collisions/collider_trigger_handler.h"
#include "game/battle/components/animation_trigger_names.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/movement_component.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/components/state_components.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/core/ecs/entity.h"
#include "game/core/helpers/parameter_helpers.h"
#include "game/data/formulas/damage_formulas.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/effects/system/effect_factory.h"
#include "game/presentation/characters/steps/steps_component.h"
#include "game/presentation/vfx/string_prefab_pair_container.h"
#include "game/run/player_progress.h"

namespace torvane {

Shared<Entity> PlayerFactory::Create(int entityId, const Ref<BaseSpawningRequestData>& data) {
  const Ref<PlayerView> view = PlaceView(*data);
  const auto entity = New<Entity>(entityId, EntityGroupNames::charactersEntityGroup);
  // Entity and view refer to each other: the entity holds the view as its controller, and the view
  // carries the entity's id. The id has to be set on each call, since the view outlives a single
  // entity.
  entity->GameObjectController = view;
  view->EntityId = entityId;

  entity->AddComponent<ImmortalityComponent>();
  const auto movement = entity->AddComponent<MovementComponent>();
  movement->data.transform = view->GetTransform();
  movement->data.navMeshAgent = view->GetNavMeshAgent();
  entity->AddComponent<ShootingComponent>();

  const Shared<PlayerProgress>& progress = _localDataBase->PlayerProgress;
  const Shared<UnitCharacteristics> config = progress->Characteristics;
  // The component gets the run's own characteristics together with a clone of them, so the two can
  // differ from here on.
  const auto characteristics = New<CharacteristicsComponent>(config, config->GetClone());
  // Effects come back before speed and HP are worked out, and before the characteristics join the
  // entity. An effect made here cannot find that component on the entity yet.
  RestoreEffects(entityId);
  SpeedFormulas::SetPlayerSpeed(characteristics, config);
  HPFormulas::SetPlayerHPOnStart(characteristics, config, progress);
  entity->AddComponent(characteristics);

  entity->AddComponent<StepsComponent>(view, _stepClouds->GetPair(_localDataBase->LevelModel()->CurrentLevelName));
  entity->AddComponent<TagComponent>(Tag::Player);
  // `CharacteristicsComponent::Of` reads the component from the entity, so this must stay below
  // the line that adds the characteristics.
  entity->AddComponent<SpellGunComponent>(Helpers::GetEquippedSpellGuns(_inventoryManager),
                                          CharacteristicsComponent::Of(entity)->MainParams);

  // Worked out anew for each entity, so a change of weapon since the last one is taken into
  // account. `PlayerBulletFactory::DamageWithMods` prefers this value to its own calculation.
  _localDataBase->CachedValues.PlayerBasicWeaponDamage =
      DamageFormulas::GetBaseDMG(_inventoryManager, CharacteristicsNames::WeaponBasic);
  _localDataBase->PlayerEntity = entity;
  _localDataBase->PlayerCharacteristicsRuntime = characteristics->data.Characteristics;
  // Moves the waiting abilities over and empties the waiting count. With 2 waiting and 1 ready,
  // the result is 0 waiting and 2 ready, not 3, because the old count is replaced.
  progress->AbilitiesReadyCount = std::exchange(progress->AbilitiesReadyToReceiveCount, 0);
  return entity;
}

Ref<PlayerView> PlayerFactory::PlaceView(const BaseSpawningRequestData& data) const {
  const Ref<PlayerView> view = _gamePool->GetPlayerView();
  view->GetTransform()->SetPositionAndRotation(data.Position, data.Rotation);
  // The same view serves again and again, so scale, overhead effects and animation are put back
  // before use.
  view->SetDefaultLocalScale();
  view->Reset();
  view->FireTrigger(AnimationTriggerNames::Idle);
  // The agent is enabled and then warped to the position that the transform was given above, so
  // that both agree on where the hero stands.
  view->GetNavMeshAgent()->SetEnabled(true);
  view->GetNavMeshAgent()->Warp(data.Position);
  // The view needs a `ColliderTriggerHandler` among its children, as the result is used without a
  // check.
  view->GetComponentInChildren<ColliderTriggerHandler>(true)->Init(_collisionSystem.Value(), EntityMngr);
  return view;
}

void PlayerFactory::RestoreEffects(int entityId) const {
  // A copy, since making an effect may add to the run's list.
  const std::vector<std::string> names = _localDataBase->PlayerProgress->PlayerEffects;
  for (const std::string& name : names) {
    // A name that the book does not know is skipped, and the other effects are still restored.
    if (const Ref<BaseEffect> config = _effectsBook->GetConfigByName(name)) {
      _effectFactory->CreateEffect(_baseEffectFactory->Create(config), entityId);
    }
  }
}

}  // namespace torvane
