#pragma once

#include <recastnavigation/DetourNavMeshQuery.h>

#include <memory>
#include <span>

#include "engine/navigation/nav_mesh.h"

namespace engine {

// Recast and Detour take vectors as three floats.
inline float* Floats(Vector3& vector) { return &vector.x; }
inline const float* Floats(const Vector3& vector) { return &vector.x; }

/// One agent type's mesh of one surface, and Detour's queries over it. Internal to this folder.
class BakedMesh {
 public:
  static constexpr int kMaxPolygonsInPath = 256;
  static constexpr int kMaxCorners = 64;

  /// A point on the mesh.
  struct Place {
    dtPolyRef polygon = 0;
    Vector3 position;
  };

  /// The polygons that lead from one place towards another, and where they end.
  struct Route {
    std::vector<dtPolyRef> polygons;
    Vector3 end;
    bool complete = false;
  };

  /// The bytes of a mesh, as Detour allocates them.
  using Tile = std::unique_ptr<unsigned char, void (*)(void*)>;

  static dtQueryFilter FilterFor(int areaMask);

  explicit BakedMesh(Tile tile, int size);

  std::optional<Place> Nearest(Vector3 position, float maxDistance, int areaMask) const;
  std::optional<Route> FindRoute(const Place& from, Vector3 target, int areaMask) const;
  /// The corners of the way through `polygons`: all of them, or the first ones, past `reach` along them.
  std::vector<Vector3> Corners(Vector3 from, Vector3 to, std::span<const dtPolyRef> polygons,
                               float reach = Infinity) const;
  std::optional<NavMeshHit> Raycast(const Place& from, Vector3 target, int areaMask) const;
  /// Where a walker from there towards the target stops, sliding along the edges; nothing moves.
  Place Slide(const Place& from, Vector3 target, int areaMask) const;
  dtNavMeshQuery* Query() const { return _query.get(); }

  /// Its surface has replaced or dropped it.
  bool retired = false;

 private:
  std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> _mesh;
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> _query;
  /// The middle of the tile's bounds and half their diagonal: no polygon lies farther from the middle.
  Vector3 _middle;
  float _halfDiagonal = 0;
};

}  // namespace engine
