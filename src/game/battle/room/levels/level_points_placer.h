#pragma once

#include "game/prelude.h"

namespace torvane {

class LocalDataBase;

/// Draws random points inside the room.
class LevelPointsPlacer : public Object {
 public:
  Vector3 GetRandomPointOnLevel() const;
  /// A point of the walkable floor, clear of the doorway.
  Vector3 GetRandomPointOnNavMeshLevel() const;
  static Vector3 GetRandomPointInCone(float range, float coneAngle, Vector3 center, Vector3 dir);
  /// A point of the cone that lies in the room; failing that, the floor point nearest to the last try.
  Vector3 GetPointOnLevel(float range, float coneAngle, Vector3 center, Vector3 dir, int tryCount) const;

  static bool InRange(float value, float min, float max) { return min < value && value < max; }

 private:
  Vector3 RoomSize() const;
  Vector3 RoomCentre() const;

  Inject<LocalDataBase> _localDataBase;
};

}  // namespace torvane
