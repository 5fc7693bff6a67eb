#pragma once

#include "game/prelude.h"

namespace engine {
class NavMeshAgent;
struct NavMeshPath;
}  // namespace engine

namespace torvane {

class BaseGameObjectController;

/// The corners of the room's grid. Distances are positive inside it.
struct LevelBounds {
  static LevelBounds OfGrid(Vector2Int gridSize);

  float GetDistanceToSouth(Vector3 pos) const { return pos.z - SouthWest.z; }
  float GetDistanceToNorth(Vector3 pos) const { return NorthEast.z - pos.z; }
  float GetDistanceToWest(Vector3 pos) const { return pos.x - NorthWest.x; }
  float GetDistanceToEast(Vector3 pos) const { return NorthEast.x - pos.x; }

  Vector3 SouthWest;
  Vector3 NorthWest;
  Vector3 NorthEast;
  Vector3 SouthEast;
};

namespace AiCalculationsHelpers {

/// A random diagonal that leads away from the edges nearer than `minDistance`.
Vector3 CalculateTeleportDirection(Vector3 targetPos, float minDistance, const LevelBounds& levelBoundsData);

}  // namespace AiCalculationsHelpers

/// The geometry of chasing, fleeing and aiming.
namespace GameAiMath {

/// The vector, turned about the vertical by a random angle to either side.
Vector3 Jittered(Vector3 direction, float maxDegrees);
Vector3 RandomHeading();
/// Roughly one of the four diagonals.
Vector3 RandomDiagonal();

float CalculateScatterAngle(float distanceToTarget, float distanceMin, float distanceMax, float angleMin,
                            float angleMax);
/// The edge of the walkable area, to one side of the target: the further off that is, the wider.
Vector3 SelectZigzagPosition(const Transform& target, const Transform& enemy, float scatterDistanceMin,
                             float scatterDistanceMax, float scatterAngleMin, float scatterAngleMax,
                             const Ref<NavMeshAgent>& navAgent);
/// The point so far along the agent's way to `targetPos`; that itself when the way is shorter, or there is none.
Vector3 CalculatePathToTarget(const NavMeshAgent& sourceAgent, NavMeshPath& path, Vector3 targetPos, float distance);
/// The edge of the walkable area towards the position, or in the next direction that has room to run.
Vector3 FindObstacleBehindPosition(Vector3 targetPosition, NavMeshPath& path, const Ref<NavMeshAgent>& navAgent);
/// One unit beyond the target.
Vector3 CalculateRamPosition(Vector3 monsterPosition, Vector3 targetPosition);
Vector3 CorrectUnnecessaryLinearDistance(Vector3 startPos, Vector3 endPos, float maxDistance);
/// Whether the character is within `distanceMax`; a missing one counts as near.
bool CheckDistanceToTarget(Vector3 guardPos, const Ref<BaseGameObjectController>& character, float distanceMax);
/// The horizontal axis closest to the normal.
Vector3 CalculateNearestNormal(Vector3 rawNormal);

}  // namespace GameAiMath

}  // namespace torvane
