#include "game/battle/room/levels/level_points_placer.h"

#include "engine/navigation/nav_mesh.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/data/local_data_base.h"
#include "game/run/room_model.h"

namespace torvane {
namespace {

/// How far a point for the room keeps from the gate's way, so that nothing rises in the doorway. The way begins a
/// little beyond the wall, where the doors swing.
constexpr float kGateClearance = 2 * kCellSize;

Vector3 NearestWalkable(Vector3 point) {
  constexpr float kSearchDistance = 100;
  const auto hit = NavMesh::SamplePosition(point, kSearchDistance, 1 << NavMesh::kWalkableArea);
  return hit ? hit->position : point;
}

/// The walkable edge runs across the doorway, so the nearest walkable point may stand in it: such a point steps back
/// into the room.
Vector3 NearestFloorPoint(Vector3 point, Vector3 roomCentre) {
  const Vector3 walkable = NearestWalkable(point);
  const int gate = NavMesh::GetAreaFromName(kGateArea);
  if (gate < 0) return walkable;
  const auto doorway = NavMesh::SamplePosition(walkable, kGateClearance, 1 << gate);
  if (!doorway) return walkable;
  return NearestWalkable(doorway->position + (roomCentre - doorway->position).WithY(0).Normalized() * kGateClearance);
}

}  // namespace

Vector3 LevelPointsPlacer::RoomSize() const {
  return _localDataBase->RoomModel->GridSize.ToVector2().ToXZ() * kCellSize;
}

Vector3 LevelPointsPlacer::RoomCentre() const { return Helpers::EnvironmentSceneOffset() + RoomSize() / 2; }

Vector3 LevelPointsPlacer::GetRandomPointOnLevel() const {
  const Vector3 min = Helpers::EnvironmentSceneOffset();
  const Vector3 max = min + RoomSize();
  return {CashedRandomGenerator::RangeFloat(min.x, max.x), min.y, CashedRandomGenerator::RangeFloat(min.z, max.z)};
}

Vector3 LevelPointsPlacer::GetRandomPointOnNavMeshLevel() const {
  return NearestFloorPoint(GetRandomPointOnLevel(), RoomCentre());
}

Vector3 LevelPointsPlacer::GetRandomPointInCone(float range, float coneAngle, Vector3 center, Vector3 dir) {
  const float distance = CashedRandomGenerator::RangeFloat(0, range);
  const float angle = CashedRandomGenerator::RangeFloat(-coneAngle / 2, coneAngle / 2);
  return center + Quaternion::AngleAxis(angle, Vector3::Up) * dir * distance;
}

Vector3 LevelPointsPlacer::GetPointOnLevel(float range, float coneAngle, Vector3 center, Vector3 dir,
                                           int tryCount) const {
  const Vector3 min = Helpers::EnvironmentSceneOffset();
  const Vector3 max = min + RoomSize();
  Vector3 point = GetRandomPointInCone(range, coneAngle, center, dir);
  for (int attempt = 0; attempt < tryCount; ++attempt) {
    if (InRange(point.x, min.x, max.x) && InRange(point.z, min.z, max.z)) return point;
    point = GetRandomPointInCone(range, coneAngle, center, dir);
  }
  return NearestFloorPoint(point, RoomCentre());
}

}  // namespace torvane
