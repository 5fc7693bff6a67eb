/*
 * Moves pushed characters over the navigation mesh step by step and puts back those that leave it.
 * PushNavMeshAgent only queues a push; the agents move in Tick.
 */
#include "game/effects/damage/repulsion_manager.h"

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/transform.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/unit_characteristics.h"

namespace torvane {

namespace {

constexpr int kFramesOfPush = 2;
constexpr float kRescueRadius = 100;

void TryToMoveNavMeshAgent(const Ref<NavMeshAgent>& agent, const Vector3& offset) {
  if (!agent) return;
  if (agent->IsActiveAndEnabled()) agent->Move(offset);
  if (agent->IsOnNavMesh()) return;
  const Ref<Transform> transform = agent->GetTransform();
  // When no point of the mesh lies within kRescueRadius, the agent is warped to where it already
  // stands.
  if (const auto nearest = NavMesh::SamplePosition(transform->Position(), kRescueRadius))
    transform->SetPosition(nearest->position);
  agent->Warp(transform->Position());
}

}  // namespace

bool RepulsionManager::IsPushable(const Ref<UnitCharacteristics>& unit) {
  const std::string type = unit->MainParams->StringOr(CharacteristicsNames::MonsterType);
  return !type.empty() && type != Helpers::EnemyBossType &&
         !unit->MechParams->Get(CharacteristicsNames::AddIgnoreRepulsion);
}

// A range of 3 becomes two steps of 1.5.
void RepulsionManager::PushNavMeshAgent(Ref<NavMeshAgent> agent, const Vector3& normalizedDirection, float range) {
  _newRepulsions.push_back({agent, normalizedDirection, kFramesOfPush, range / kFramesOfPush});
}

void RepulsionManager::Tick() {
  // The swap below leaves old entries in this list, and assign overwrites them. New pushes go here
  // and not among the current ones, which is what holds back their first step until the next tick.
  _nextRepulsions.assign(_newRepulsions.begin(), _newRepulsions.end());
  _newRepulsions.clear();
  for (RepulshionData& push : _currentRepulsions) {
    TryToMoveNavMeshAgent(push.Agent, push.NormalizedDirection * push.Range);
    if (--push.FrameCount > 0) _nextRepulsions.push_back(push);
  }
  std::swap(_currentRepulsions, _nextRepulsions);
}

}  // namespace torvane
