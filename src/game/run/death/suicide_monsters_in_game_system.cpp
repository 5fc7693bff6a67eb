/*
 * Keeps the ids of the living enemies with the suicide mechanic and acts on each death in one of
 * two ways. A dying enemy that names offspring has them requested around its corpse; after any
 * other death the suicide enemies are killed if nobody else is left. EnemySpawned fills the id
 * set, EnemyKilled shrinks it and Start empties it.
 */
#include "game/run/death/suicide_monsters_in_game_system.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "game/battle/characters/views/character_interfaces.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/battle/systems/enemy_game_counter_system.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/random_helpers.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/run/death/death_factory.h"
#include "game/run/death/death_system.h"

namespace torvane {

namespace {

/// How far from the corpse, on each axis, a released monster appears.
constexpr float kMinScatter = 0.5f;
constexpr float kMaxScatter = 2.0f;

float Scatter() {
  const float distance = CashedRandomGenerator::RangeFloat(kMinScatter, kMaxScatter);
  // The second factor gives the side and scales the distance too: 1.5 times -0.4 gives an offset
  // of -0.6.
  return distance * Helpers::RandomBetween(-1.0f, 1.0f);
}

}  // namespace

void SuicideMonstersInGameSystem::EnemySpawned(const Ref<Entity>& enemyEntity) {
  const Ref<UnitCharacteristics> unit = CharacteristicsComponent::Of(enemyEntity);
  if (unit && unit->MechParams->Get(CharacteristicsNames::MechAddSuicide)) _suicideEntities.insert(enemyEntity->Id);
}

void SuicideMonstersInGameSystem::EnemyKilled(const Ref<Entity>& entity) {
  if (!entity) return;
  const bool hasOffspring = ReleaseDeathSpawn(entity);
  // Must precede the count below, which leaves the dying enemy out of both sides of the
  // comparison.
  _suicideEntities.erase(entity->Id);
  // Offspring are only requested so far, so the others are not judged to be alone while new
  // monsters are on their way.
  if (hasOffspring) return;

  // A dying enemy is still counted; the hero and his allies never were.
  const int survivors =
      _enemyGameCounter->GetSpawnedEnemiesCount() - (_enemyGameCounter->HasEnemyId(entity->Id) ? 1 : 0);
  // With three enemies counted, the dying one among them, and two suicide ids left, survivors is 2
  // and both die; one ordinary enemy more makes it 3 and they live on.
  if (Count(_suicideEntities) < survivors) return;
  // Walks a copy, because a kill can lead back into EnemyKilled, which erases from the set.
  for (const int id : std::vector<int>(_suicideEntities.begin(), _suicideEntities.end())) _deathFactory->KillEntity(id);
}

bool SuicideMonstersInGameSystem::ReleaseDeathSpawn(const Ref<Entity>& entity) {
  const Ref<UnitCharacteristics> unit = CharacteristicsComponent::Of(entity);
  const Ref<INavMeshAgent> walker = entity->GameObjectController.As<INavMeshAgent>();
  const std::string mechanic = unit ? unit->MechParams->GetByNamePart(CharacteristicsNames::MechAddDeathSpawn) : "";
  if (mechanic.empty() || !walker || !walker->GetNavMeshAgent()) return false;

  const Vector3 corpse = entity->GameObjectController->GetTransform()->Position();
  const std::vector<std::string> names = MechParamsCollection::ParseMechParamsWithBracketsParams(mechanic);
  for (const std::string& name : names) {
    // A name the pool refuses is skipped, and the rest are still tried.
    if (!_gamePool->EnemyViewPool->CanSpawnAnother(name, *EntityManager)) continue;
    const auto request = New<EnemySpawningRequestData>();
    request->Position = Helpers::SelectPositionOnNavMesh(corpse + Vector3{Scatter(), 0, Scatter()}, kMaxScatter,
                                                         walker->GetNavMeshAgent()->areaMask);
    request->Rotation = Quaternion::Euler(0, 0, -1);
    request->EnemyTypeName = name;
    // The unit cannot be null here: without one the mechanic is empty and the method has already
    // returned.
    request->SpawnDelay = unit->MainParams->FloatOr(CharacteristicsNames::DeathSpawnDelay);
    request->SpawnVfxName = DeathSystem::DeathVFXName;
    _entitySpawningRequestFactory->Request(EntityManager, FactoryTypeEnum::Enemy, request);
  }
  return !names.empty();
}

}  // namespace torvane
