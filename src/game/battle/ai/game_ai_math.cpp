/*
 * Turns positions, distances and room bounds into headings and destinations for monster movement.
 * Directions are found on the horizontal plane, often with a random turn, and then stretched to an
 * edge of the walkable area or cut to a length along a path. Functions that take a `NavMeshPath&`
 * overwrite it with their own result, so the caller's old path is lost. No state is kept between
 * calls; apart from the random numbers, results depend on the arguments and the scene.
 */
#include "game/battle/ai/game_ai_math.h"

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/transform.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/helpers/random_helpers.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/effects/helpers/effects_helper.h"

namespace torvane {

// The corners follow the order of the struct's fields: south-west, north-west, north-east,
// south-east. The grid's y runs along the world's z.
LevelBounds LevelBounds::OfGrid(Vector2Int gridSize) {
  const auto corner = [](int x, int z) { return Helpers::CalculatePositionByCellWithOffset({x, 0, z}); };
  return {corner(0, 0), corner(0, gridSize.y), corner(gridSize.x, gridSize.y), corner(gridSize.x, 0)};
}

Vector3 AiCalculationsHelpers::CalculateTeleportDirection(Vector3 targetPos, float minDistance,
                                                          const LevelBounds& bounds) {
  // Near an edge, the way leans off it by at least this much on that axis.
  constexpr float kLeastLean = 0.5f;
  // The low edge is tested first, so it wins in a room too narrow to keep `minDistance` from both.
  // With a `minDistance` of 3, a target 2 from the west edge gets an x between 0.5 and 1, one 2
  // from the east edge between -1 and -0.5, and one far from both between -1 and 1.
  const auto awayFrom = [minDistance](float toLowEdge, float toHighEdge) {
    if (toLowEdge < minDistance) return Helpers::RandomBetween(kLeastLean, 1.0f);
    return Helpers::RandomBetween(-1.0f, toHighEdge < minDistance ? -kLeastLean : 1.0f);
  };
  const float x = awayFrom(bounds.GetDistanceToWest(targetPos), bounds.GetDistanceToEast(targetPos));
  const float z = awayFrom(bounds.GetDistanceToSouth(targetPos), bounds.GetDistanceToNorth(targetPos));
  return Vector3(x, 0, z).Normalized();
}

namespace GameAiMath {

Vector3 Jittered(Vector3 direction, float maxDegrees) {
  return Turned(direction, Helpers::RandomRangeBetweenFloat(-maxDegrees, maxDegrees));
}

Vector3 RandomHeading() { return Turned(Vector3::Forward, Helpers::RandomRangeBetweenFloat(0, kFullCircle)); }

Vector3 RandomDiagonal() {
  constexpr float kJitter = 30;
  const int quarter = CashedRandomGenerator::RangeInt(0, 3);
  // Quarter 1 gives 90 + 45 = 135 degrees, and the jitter spreads that over 105 to 165, which
  // stays at least 15 degrees off the axes.
  return Jittered(Turned(Vector3::Right, static_cast<float>(90 * quarter + 45)), kJitter);
}

float CalculateScatterAngle(float distanceToTarget, float distanceMin, float distanceMax, float angleMin,
                            float angleMax) {
  // With distances 2 to 10 and angles 10 to 50, a target 6 away is halfway and gets 30 degrees.
  return Lerp(angleMin, angleMax, InverseLerp(distanceMin, distanceMax, distanceToTarget));
}

Vector3 SelectZigzagPosition(const Transform& target, const Transform& enemy, float scatterDistanceMin,
                             float scatterDistanceMax, float scatterAngleMin, float scatterAngleMax,
                             const Ref<NavMeshAgent>& navAgent) {
  constexpr float kShortestRun = 0.5f;
  constexpr float kPullAway = 0.3f;
  const Vector3 toTarget = target.Position() - enemy.Position();
  const float limit = CalculateScatterAngle(toTarget.Magnitude(), scatterDistanceMin, scatterDistanceMax,
                                            scatterAngleMin, scatterAngleMax);
  const Vector3 edge = Helpers::FindNavMeshEdge(Jittered(toTarget.Normalized(), limit), navAgent);
  // An edge this close means the monster is already against it and would hardly move, so the run
  // goes mostly sideways instead, with a slight pull along z away from the target.
  if (Vector3::Distance(edge, enemy.Position()) >= kShortestRun) return edge;

  const Vector3 side = Helpers::RandomBetween(Vector3::Right, Vector3::Left);
  const Vector3 away = toTarget.z <= 0 ? Vector3::Forward : Vector3::Back;
  return Helpers::FindNavMeshEdge(Vector3::Lerp(side, away, kPullAway), navAgent);
}

Vector3 CalculatePathToTarget(const NavMeshAgent& sourceAgent, NavMeshPath& path, Vector3 targetPos, float distance) {
  // Only the path's first `distance` is walked: across a long hall the rest is most of its corners.
  path = sourceAgent.CalculatePath(targetPos, distance).value_or(NavMeshPath{});
  // Uses up the distance leg by leg. With legs of 3 and 4 and a distance of 5, the first leg
  // leaves 2, and the result lies 2 along the second. An empty path skips the loop.
  for (size_t i = 1; i < path.corners.size(); ++i) {
    const Vector3 leg = path.corners[i] - path.corners[i - 1];
    if (leg.Magnitude() > distance) return path.corners[i - 1] + leg.Normalized() * distance;
    distance -= leg.Magnitude();
  }
  return targetPos;
}

Vector3 FindObstacleBehindPosition(Vector3 targetPosition, NavMeshPath& path, const Ref<NavMeshAgent>& navAgent) {
  constexpr int kTries = 6;
  const Vector3 position = navAgent->GetTransform()->Position();
  Vector3 direction = (targetPosition - position).Normalized();
  // Starts straight towards the position and turns by 60 degrees a try, a full circle in six.
  // `path` keeps the result of the last try, whichever way the function returns.
  for (int i = 0; i < kTries; ++i, direction = Turned(direction, kFullCircle / kTries)) {
    const Vector3 edge = Helpers::FindNavMeshEdge(direction, navAgent);
    path = navAgent->CalculatePath(edge).value_or(NavMeshPath{});
    // Adds up the straight distances from the agent to the corners, not the length of the path. A
    // missing path has no corners, so it adds up to 0 and fails the test.
    float room = 0;
    for (const Vector3 corner : path.corners) room += Vector3::Distance(position, corner);
    if (room >= 1) return edge;
  }
  return targetPosition;
}

Vector3 CalculateRamPosition(Vector3 monsterPosition, Vector3 targetPosition) {
  return targetPosition + (targetPosition - monsterPosition).Normalized();
}

Vector3 CorrectUnnecessaryLinearDistance(Vector3 startPos, Vector3 endPos, float maxDistance) {
  // With a limit of 5, an end 3 away is returned as it is, and one 8 away becomes the point 5
  // along the line.
  return Vector3::MoveTowards(startPos, endPos, maxDistance);
}

bool CheckDistanceToTarget(Vector3 guardPos, const Ref<BaseGameObjectController>& character, float distanceMax) {
  return !character || Vector3::Distance(guardPos, character->GetTransform()->Position()) <= distanceMax;
}

Vector3 CalculateNearestNormal(Vector3 rawNormal) {
  // The axes have no height, so the normal's y plays no part. On a tie the first in the list wins:
  // a normal pointing straight up gives `Right`.
  return std::ranges::max({Vector3::Right, Vector3::Left, Vector3::Forward, Vector3::Back}, {},
                          [&](Vector3 axis) { return Vector3::Dot(axis, rawNormal); });
}

}  // namespace GameAiMath

}  // namespace torvane
