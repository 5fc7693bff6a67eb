/*
 * Builds an ally from a spawning request: a table row supplies its characteristics, the pool
 * supplies its view, and an entity ties them together with movement, melee, tag and AI components.
 * Create sets the order: it places the view, scales a clone of the row's characteristics, and only
 * then builds the AI, which reads those characteristics back from the entity. Two events hand the
 * characteristics and the AI to listeners before Create returns. Without a row or a view the
 * result holds no entity.
 */
#include "game/battle/characters/factories/ally_factory.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/battle/ai/ai_factory.h"
#include "game/battle/ai/ai_phase.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/characters/views/ally_view.h"
#include "game/battle/collisions/collider_trigger_handler.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/melee_attack_component.h"
#include "game/battle/components/movement_component.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/components/state_components.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/entity.h"
#include "game/core/helpers/random_helpers.h"
#include "game/data/local_data_base.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/system/effect_components.h"
#include "game/inventory/items/items_formulas.h"

namespace torvane {
namespace {

namespace Names = CharacteristicsNames;

constexpr float kSpawnDistance = 2;
constexpr int kPlacementTries = 4;
/// Allies make way for monsters, not the other way round.
constexpr int kAvoidancePriority = 51;

// Each row is result, basic value, growth. The first three share their inputs, so Health and
// HealthMax come out equal and an ally starts at full health unless the request says otherwise.
constexpr ItemsFormulas::ParamsWithFormula kScaledParameters[] = {
    {Names::NPCbaseHP, Names::BasicNPChp, Names::LModBasicNPChp},
    {Names::Health, Names::BasicNPChp, Names::LModBasicNPChp},
    {Names::HealthMax, Names::BasicNPChp, Names::LModBasicNPChp},
    {Names::PetBaseDMG, Names::BasicPetDMG, Names::LModPetDMG},
    {Names::PetBaseFireDMG, Names::BasicPetFireDMG, Names::LModPetFireDMG},
    {Names::PetBaseIceDMG, Names::BasicPetIceDMG, Names::LModPetIceDMG},
    {Names::PetBasePoisonDMG, Names::BasicPetPoisonDMG, Names::LModPetPoisonDMG},
    {Names::PetBaseElectricDMG, Names::BasicPetElectricDMG, Names::LModPetElectricDMG}};

/// Sets each parameter that has a growth to `formula(basic, growth)`.
template <class Formula>
void Scale(ParametersDataCollection& parameters, Formula formula) {
  for (const auto& [result, basic, growth] : kScaledParameters) {
    // The growth decides whether a row applies: without it the result keeps the value cloned from
    // the table. A missing basic value does not stop the scaling, since FloatOr supplies a
    // fallback.
    if (const auto mod = parameters.GetFloat(growth)) {
      parameters.SetFloat(result, formula(parameters.FloatOr(basic), mod->Value));
    }
  }
}

}  // namespace

std::pair<Shared<Entity>, Vector3> AllyFactory::Create(int entityId, const Ref<AllySpawningRequestData>& data,
                                                       const Ref<Entity>& playerEntity, bool delayIsNecessary,
                                                       int behaviourRandomizationIndex) {
  // The row comes first, so that an ally without one leaves its view in the pool.
  const auto row = _monsterCharacteristicsContainer->GetById(data->AllyTypeName);
  if (!row || !row->Characteristics) return {};
  const Ref<AllyView> view = _gamePool->AllyViewPool->TrySpawn(data->AllyTypeName);
  if (!view) return {};
  const Vector3 place = PlaceView(*view, *data);

  const auto entity = New<Entity>(entityId, EntityGroupNames::charactersEntityGroup);
  // Entity and view point at each other: the entity through its controller, the view through the
  // id. A pooled view may still carry the id and state of its last owner, so both are set on each
  // spawn.
  entity->GameObjectController = view;
  view->EntityId = entityId;
  view->state = BaseGameObjectController::State::alive;
  view->GetCollider()->SetEnabled(true);
  view->GetComponentInChildren<ColliderTriggerHandler>(true)->Init(_collisionSystem.Value(), EntityMngr);
  const auto movement = entity->AddComponent<MovementComponent>();
  movement->data.transform = view->GetTransform();
  movement->data.navMeshAgent = view->GetNavMeshAgent();

  const auto characteristics = CreateCharacteristics(row->Characteristics, data);
  // Must be attached before CreateAiComponent2 runs, because that method fetches the
  // characteristics from the entity.
  entity->AddComponent(characteristics);
  entity->AddComponent<MeleeAttackComponent>();
  entity->AddComponent<TagComponent>(Tag::Ally);
  // Listeners get the scaled characteristics before the AI exists and before StartHP is applied.
  OnCreateAllyCharacteristics.Raise(characteristics);

  const auto ai = CreateAiComponent2(*entity, view, *playerEntity, delayIsNecessary,
                                     static_cast<float>(behaviourRandomizationIndex));
  entity->AddComponent(ai);
  OnCreateAllyMonsterAi.Raise(ai->AI);

  entity->AddComponent<BeforeAttackStateDataComponent>();
  if (data->ImmortalityTime > 0) entity->AddComponent<ImmortalityComponent>(data->ImmortalityTime);
  // Only current health is replaced, and last, so it overrides both the scaling and anything a
  // listener wrote. With a scaled HealthMax of 200 and a StartHP of 50 the ally enters with 50 of
  // 200; a StartHP of 0 leaves it full.
  if (data->StartHP > 0) characteristics->data.Characteristics->MainParams->SetFloat(Names::Health, data->StartHP);
  return {entity, place};
}

Vector3 AllyFactory::PlaceView(AllyView& view, const AllySpawningRequestData& data) {
  const Ref<NavMeshAgent> agent = view.GetNavMeshAgent();
  // The agent is not enabled yet; the search needs only its area mask. With IgnorePathToPlayer one
  // random offset is taken as it comes, with no path check.
  const Vector3 place = data.IgnorePathToPlayer ? GetPositionWithRandomOffset(data.Position)
                                                : GetRandomPositionAvailableToPlayer(data.Position, agent);
  view.GetTransform()->SetPositionAndRotation(place, data.Rotation);
  view.GetSceneObject()->SetActive(true);
  agent->obstacleAvoidanceType = ObstacleAvoidanceType::None;
  agent->avoidancePriority = kAvoidancePriority;
  agent->SetEnabled(true);
  // The transform was set while the agent was off, so the agent is warped to the same point once
  // it is on. The returned place is the chosen point, not one read back from the agent.
  agent->Warp(place);
  return place;
}

Vector3 AllyFactory::GetPositionWithRandomOffset(Vector3 position) {
  // The height is dropped before normalizing, so the offset is always level and of full length.
  // From (10, 0, 5), the direction (0.6, 0, 0.8) gives (11.2, 0, 6.6).
  return position + Helpers::GetRandomVector3(1).WithY(0).Normalized() * kSpawnDistance;
}

Vector3 AllyFactory::GetRandomPositionAvailableToPlayer(Vector3 position, const Ref<NavMeshAgent>& agent) {
  const Vector3 hero = PositionOf(_localDataBase->PlayerEntity);
  for (int i = 0; i < kPlacementTries; ++i) {
    const Vector3 candidate = GetPositionWithRandomOffset(position);
    // The path runs from the hero to the candidate, and one that gets only part of the way does
    // not count. After the last failed try the ally is put on the hero's own position, which needs
    // no path.
    _pathToPlayer = NavMesh::CalculatePath(hero, candidate, agent->areaMask).value_or(NavMeshPath{});
    if (_pathToPlayer.status == NavMeshPathStatus::PathComplete) return candidate;
  }
  return hero;
}

Shared<CharacteristicsComponent> AllyFactory::CreateCharacteristics(const Shared<UnitCharacteristics>& config,
                                                                    const Ref<AllySpawningRequestData>& data) const {
  // The table's row is shared by later allies of the type, so only the clone is scaled. The
  // component keeps both, the row as the unscaled reference.
  const Shared<UnitCharacteristics> runtime = config->GetClone();
  // An EquipForce below 1 means scaling by rarity and level; from 1 up, the force alone drives it.
  if (data->EquipForce < 1) {
    AddAdditionalCoef(runtime, data);
  } else {
    AddAdditionalCoef(runtime, static_cast<float>(data->EquipForce));
  }
  runtime->MainParams->SetInt(Names::AllyId, data->AllyId);
  return New<CharacteristicsComponent>(config, runtime);
}

void AllyFactory::AddAdditionalCoef(const Ref<UnitCharacteristics>& characteristics,
                                    const Ref<AllySpawningRequestData>& data) const {
  Scale(*characteristics->MainParams, [&](float basic, float growth) {
    return ItemsFormulas::ParameterScaleFormula(basic, growth, data->Rarity, data->Level, _equipForceConfig);
  });
}

void AllyFactory::AddAdditionalCoef(const Ref<UnitCharacteristics>& characteristics, float equipForce) {
  // The basic value is ignored here: a growth of 3 with a force of 10 gives 30, whatever the basic
  // value was.
  Scale(*characteristics->MainParams, [&](float, float growth) { return growth * equipForce; });
}

Shared<AIComponent> AllyFactory::CreateAiComponent2(const Entity& ally, const Ref<AllyView>& view, const Entity& player,
                                                    bool delayIsNecessary, float delay) const {
  const auto characteristics = ally.GetComponent<CharacteristicsComponent>();
  const Shared<MonsterAI> ai = _aiFactory->CreateAI(characteristics);
  ai->InitOnStart(ally.Id, EntityMngr, view, view->GetNavMeshAgent(), {delayIsNecessary, delay},
                  player.GameObjectController);
  ai->TargetBaseController = nullptr;
  // The phase is switched only after InitOnStart has given the AI its entity id, view and agent.
  ai->Phase->SwitchPhase(characteristics, true);
  const auto component = New<AIComponent>();
  component->AI = ai;
  return component;
}

}  // namespace torvane
