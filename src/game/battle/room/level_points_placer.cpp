/*
 * Draws random points from the room's rectangle or from a cone, and turns to the navigation mesh
 * when a point has to be walkable. The rectangle starts at the environment scene's offset and
 * spans the grid size times the cell size, worked out anew on each call.
 */
#include "game/battle/room/level_points_placer.h"

#include "engine/navigation/nav_mesh.h"
#include "game/battle/room/level_info_data.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/data/local_data_base.h"
#include "game/run/room_model.h"

namespace torvane {
namespace {

Vector3 NearestWalkable(Vector3 point) {
  constexpr float kSearchDistance = 100;
  const auto hit = NavMesh::SamplePosition(point, kSearchDistance, 1 << NavMesh::kWalkableArea);
  // With nothing walkable in reach the point comes back unchanged, so the result may still lie off
  // the mesh.
  return hit ? hit->position : point;
}

}  // namespace

Vector3 LevelPointsPlacer::RoomSize() const {
  return _localDataBase->RoomModel->GridSize.ToVector2().ToXZ() * kCellSize;
}

Vector3 LevelPointsPlacer::GetRandomPointOnLevel() const {
  const Vector3 min = Helpers::EnvironmentSceneOffset();
  const Vector3 max = min + RoomSize();
  return {CashedRandomGenerator::RangeFloat(min.x, max.x), min.y, CashedRandomGenerator::RangeFloat(min.z, max.z)};
}

Vector3 LevelPointsPlacer::GetRandomPointOnNavMeshLevel() const { return NearestWalkable(GetRandomPointOnLevel()); }

Vector3 LevelPointsPlacer::GetRandomPointInCone(float range, float coneAngle, Vector3 center, Vector3 dir) {
  const float distance = CashedRandomGenerator::RangeFloat(0, range);
  // A coneAngle of 90 turns dir by -45 to 45 degrees. The length of dir scales the distance, so
  // range holds only for a unit vector.
  const float angle = CashedRandomGenerator::RangeFloat(-coneAngle / 2, coneAngle / 2);
  return center + Quaternion::AngleAxis(angle, Vector3::Up) * dir * distance;
}

Vector3 LevelPointsPlacer::GetPointOnLevel(float range, float coneAngle, Vector3 center, Vector3 dir,
                                           int tryCount) const {
  const Vector3 min = Helpers::EnvironmentSceneOffset();
  const Vector3 max = min + RoomSize();
  Vector3 point = GetRandomPointInCone(range, coneAngle, center, dir);
  // A tryCount of 3 tests three points and draws a fourth, which goes untested to the mesh search
  // below.
  for (int attempt = 0; attempt < tryCount; ++attempt) {
    if (InRange(point.x, min.x, max.x) && InRange(point.z, min.z, max.z)) return point;
    point = GetRandomPointInCone(range, coneAngle, center, dir);
  }
  return NearestWalkable(point);
}

}  // namespace torvane
