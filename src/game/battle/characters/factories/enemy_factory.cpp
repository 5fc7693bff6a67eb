/*
 * Turns a spawning request into a monster in two stages that can run apart. The first takes a view
 * from the pool, puts it on the navigation mesh and dresses it, leaving its collider in no group.
 * The second wraps the view in an entity, attaches a set of components from the components pool,
 * joins it to a side, starts its mechanics and switches its AI into its phase. Create runs both at
 * once; a caller that shows a monster early runs them separately, with the same request. Elites
 * get an aura at the end.
 */
#include "game/battle/characters/factories/enemy_factory.h"

#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/battle/ai/ai_phase.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/characters/character_configs.h"
#include "game/battle/characters/factories/enemy_factory_components_pool.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/collisions/collider_trigger_handler.h"
#include "game/battle/collisions/side_groups.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/melee_attack_component.h"
#include "game/battle/components/movement_component.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/entity.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/core/helpers/random_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/hazards/enemy_mech_effect.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_factory.h"
#include "game/presentation/vfx/scalable_vfx.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {
namespace {

constexpr float kNavMeshSearchDistance = 10000;
/// A request with a shorter delay than this has a monster act at once: the delay drawn for it is not waited for.
constexpr float kShortestStartDelay = 0.0001f;
constexpr float kLongestRandomStartDelay = 2;

// Warping the agent to where it already stands tests whether that spot is on the mesh. If it is
// not, the nearest point that suits the agent's area mask and type is used instead, so a monster
// may start away from the requested position. False means that no such point was found.
bool TryMoveEnemyToNavmesh(NavMeshAgent& agent) {
  agent.SetEnabled(true);
  const Vector3 position = agent.GetTransform()->Position();
  if (agent.Warp(position)) return true;
  const auto nearest = NavMesh::SamplePosition(position, kNavMeshSearchDistance, agent.areaMask, agent.agentTypeId);
  if (nearest) agent.Warp(nearest->position);
  return nearest.has_value();
}

// A requested delay of 1.5 gives {true, 1.5}. A delay of 0 gives false with a random number
// between 0 and 2.
StartDelayData StartDelayOf(const BaseSpawningRequestData& request) {
  if (request.StartDelay > kShortestStartDelay) return {true, request.StartDelay};
  return {false, Helpers::RandomRangeBetweenFloat(0, kLongestRandomStartDelay)};
}

}  // namespace

std::string EnemyFactory::GetEnemyKey(const Ref<EnemySpawningRequestData>& data) {
  return Helpers::GetEnemyKeyWithoutLevelDifficulty(data->EnemyTypeName);
}

Shared<Entity> EnemyFactory::Create(const EnemyCreationData& data) {
  return CreateFromExistsEnemyView(CreateOnlyVisualEnemy(data.RequestData), data);
}

Ref<EnemyView> EnemyFactory::CreateOnlyVisualEnemy(const Ref<EnemySpawningRequestData>& data) {
  // The key leaves the level difficulty out, so variants of a monster share one stock of views.
  // What tells them apart must therefore be set on each spawn, from the full EnemyTypeName.
  const std::string key = GetEnemyKey(data);
  const Ref<EnemyView> view = _gamePool->EnemyViewPool->TrySpawn(key);
  if (!view) return nullptr;

  // An agent finds the mesh only while its object is active.
  view->GetTransform()->SetPositionAndRotation(data->Position, data->Rotation);
  view->GetSceneObject()->SetActive(true);
  if (!TryMoveEnemyToNavmesh(*view->GetNavMeshAgent())) {
    FirebaseAnalyticsWrapper::LogError(fmt::format("[ENEMY FACTORY] Failed move enemy {} to navmesh", key));
    // The view goes back under the key it was taken with; returning nullptr alone would lose it to
    // the pool.
    _gamePool->EnemyViewPool->Despawn(key, view);
    return nullptr;
  }

  view->GetComponentInChildren<ColliderTriggerHandler>(true)->Init(_collisionSystem.Value(), EntityMngr);
  // A view alone, with no monster behind it yet, is on nobody's side; the pool may give the view of one that was.
  if (view->GetCollider()) view->GetCollider()->SetGroup(Collider::kNoGroup);
  view->GetComponent<EnemyTypeComponent>()->EnemyTypeName = data->EnemyTypeName;
  MoveUpFlyMonster(*view, data->EnemyTypeName);
  // A boss's view is made before his entrance, which shows it close up: a dread boss wears his tint from then on, not
  // only once the fight begins. The pool gives an elite the view of its plain form, so each spawn sets it.
  view->SetElite(Helpers::EnemyIsElite(data->EnemyTypeName));
  view->EnableNavMeshAndSetActiveTarget(true);
  return view;
}

void EnemyFactory::MoveUpFlyMonster(const EnemyView& view, std::string_view enemyType) const {
  // Only the animated model is lifted, by its local position, so the view's root and its agent
  // stay on the mesh. Bosses are left at their own height even when they fly.
  if (!view.GetAnimator() || Helpers::EnemyIsBoss(_monsterCharacteristicsContainer, enemyType)) return;
  if (Helpers::IsFlyMonster(_monsterCharacteristicsContainer, enemyType) == true) {
    view.GetAnimator()->GetTransform()->SetLocalPosition({0, GameConstants::FlyableUnitFlightHeight, 0});
  }
}

Shared<Entity> EnemyFactory::CreateFromExistsEnemyView(const Ref<EnemyView>& view, const EnemyCreationData& data) {
  // Create passes on whatever the first stage returned, so a failure there ends here, before an
  // entity is made or a component set is taken from the pool.
  if (!view) return nullptr;
  // Create has just activated the view, but a caller that made it ahead may have hidden it since.
  view->GetSceneObject()->SetActive(true);
  const auto entity = New<Entity>(data.EntityId, EntityGroupNames::charactersEntityGroup);
  entity->GameObjectController = view;
  view->EntityId = data.EntityId;
  view->state = BaseGameObjectController::State::alive;

  const std::string& enemyType = data.RequestData->EnemyTypeName;
  const EntityComponentsData components = _componentsPool->GetCachedNewComponents(enemyType);
  ApplyComponents(entity, view, components, data);
  // Comes after ApplyComponents, so the entity already has its tag and other components when it
  // joins. Until this point the first stage has kept the collider in no group.
  SideGroups::Join(entity);
  ApplyAddMech(entity, components);
  // The phase is switched last of the AI's steps: InitOnStart has run in ApplyComponents, and the
  // effects of the monster's mechanics are in place.
  components.AIComponent->AI->Phase->SwitchPhase(components.CharacteristicsComponent, true);

  if (Helpers::EnemyIsElite(enemyType))
    AttachEliteAura(view, *components.CharacteristicsComponent->data.CharacteristicsConfig);
  return entity;
}

// Fills the components in first and attaches them afterwards, so the entity never holds one
// without its transform, agent or owner. The struct is const, but the components it points to are
// changed here, which is why a set can serve only one entity.
void EnemyFactory::ApplyComponents(const Ref<Entity>& entity, const Ref<EnemyView>& view,
                                   const EntityComponentsData& components, const EnemyCreationData& data) const {
  const EnemySpawningRequestData& request = *data.RequestData;
  const Ref<NavMeshAgent> agent = view->GetNavMeshAgent();
  // Flying monsters skip the size config and keep the agent type their view came with.
  if (Helpers::IsFlyMonster(_monsterCharacteristicsContainer, request.EnemyTypeName) == false) {
    _agentSizeConfig->ApplyNavMeshAgentType(agent);
  }
  // Following the hero raises it, and the view is pooled, so each spawn sets it back to a fresh agent's: a monster's
  // place in the crowd must not depend on the rooms it has served.
  agent->avoidancePriority = components.AddIgnoreRepulsion ? GameConstants::CharacterIgnoreRepulsionNavmeshAgentPriority
                                                           : NavMeshAgent::kDefaultAvoidancePriority;
  components.MovementComponent->data.transform = view->GetTransform();
  components.MovementComponent->data.navMeshAgent = agent;
  components.CharacteristicsComponent->data.SummonedOwnerData = request.SummonedOwnerData;
  components.AIComponent->AI->InitOnStart(entity->Id, EntityMngr, view, agent, StartDelayOf(request),
                                          data.PlayerBaseGameObjectController);

  entity->AddComponent(components.MovementComponent);
  entity->AddComponent(components.CharacteristicsComponent);
  entity->AddComponent(components.MeleeAttackComponent);
  entity->AddComponent(components.TagComponent);
  entity->AddComponent(components.AIComponent);
  entity->AddComponent(components.BeforeAttackStateDataComponent);
}

void EnemyFactory::ApplyAddMech(const Ref<Entity>& entity, const EntityComponentsData& components) const {
  for (const EnemyMech& mech : components.AddMechs) {
    // The mech holds the effect's config; each monster gets an effect of its own made from it.
    const Shared<BaseEffect> effect = _baseEffectFactory->Create(mech.Effect);
    _effectFactory->CreateEffect(effect, entity->Id);
    // Parameters must be in before InitEffect, which starts the effect on the entity. Effects of
    // other classes take no parameters and are initialized as they are.
    if (const auto mechEffect = effect.As<EnemyMechEffect>()) mechEffect->SetParameters(mech.Parameters);
    effect->InitEffect(entity, EntityMngr);
    if (mech.Tickable) _effectFactory->CreateTickableEntity(effect, entity->Id);
  }
}

// The aura is decoration: with none left in the pool the monster is made without it. With a root
// it is parented there and follows the monster; otherwise it is placed at the centre of the mesh's
// bounds.
void EnemyFactory::AttachEliteAura(const Ref<EnemyView>& view, const UnitCharacteristics& config) const {
  const Ref<VFXView> aura = _gamePool->VFXPool->TrySpawnOnCharacter(EnemyView::kEliteAura, view);
  if (!aura) return;
  const Ref<Transform> root = view->vfxTransformRoot;
  Transform& transform = *aura->GetTransform();
  transform.SetPosition(root ? root->Position() : view->GetSkinnedMeshRenderer()->GetBounds().center);
  // The effect is pooled and may still have the size of its last wearer, so the scale is reset
  // first. EliteVfxSize is applied after parenting, so that it is the final local scale: 1.5 gives
  // (1.5, 1.5, 1.5).
  transform.SetLocalScale(Vector3::One);
  if (root) transform.SetParent(root);
  if (const auto size = config.MainParams->GetFloat(CharacteristicsNames::EliteVfxSize)) {
    transform.SetLocalScale(Vector3::One * size->Value);
  }
  if (const auto scalable = aura->GetComponent<ScalableVFX>()) scalable->ApplyToCharacter(view);
}

}  // namespace torvane
