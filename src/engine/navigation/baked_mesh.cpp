#include "engine/navigation/baked_mesh.h"

#include <recastnavigation/DetourNavMesh.h>

#include <stdexcept>

namespace engine {
namespace {

constexpr int kMaxSearchNodes = 2048;
constexpr float kNearSearch = 2;
constexpr float kFarthestSearch = 1e4f;
/// A target this far off the mesh still counts as reached at the mesh's edge.
constexpr float kTargetTolerance = 2;

}  // namespace

dtQueryFilter BakedMesh::FilterFor(int areaMask) {
  // Making one sets the costs of all 64 areas, and every agent asks for a few each step: a copy is much cheaper.
  static const dtQueryFilter kDefaults;
  dtQueryFilter filter = kDefaults;
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask));
  return filter;
}

BakedMesh::BakedMesh(Tile tile, int size)
    : _mesh(dtAllocNavMesh(), dtFreeNavMesh), _query(dtAllocNavMeshQuery(), dtFreeNavMeshQuery) {
  constexpr const char* kUnloaded = "The navigation mesh could not be loaded";
  if (dtStatusFailed(_mesh->init(tile.get(), size, DT_TILE_FREE_DATA))) throw std::runtime_error(kUnloaded);
  // The mesh frees the tile that it has taken, with itself.
  tile.release();
  if (dtStatusFailed(_query->init(_mesh.get(), kMaxSearchNodes))) throw std::runtime_error(kUnloaded);
  const dtMeshHeader& header = *static_cast<const dtNavMesh*>(_mesh.get())->getTile(0)->header;
  const Vector3 low{header.bmin[0], header.bmin[1], header.bmin[2]};
  const Vector3 high{header.bmax[0], header.bmax[1], header.bmax[2]};
  _middle = (low + high) * 0.5f;
  _halfDiagonal = Vector3::Distance(low, high) * 0.5f;
}

std::optional<BakedMesh::Place> BakedMesh::Nearest(Vector3 position, float maxDistance, int areaMask) const {
  if (!std::isfinite(position.SqrMagnitude())) return std::nullopt;
  const dtQueryFilter filter = FilterFor(areaMask);
  // Nearly every point is close to the mesh, and a small box holds far fewer polygons.
  // A box that holds the whole tile finds what any larger one would, and Detour walks a larger one cell by cell.
  const float wholeTile = Vector3::Distance(position, _middle) + _halfDiagonal + 1;
  for (const float limit : {kNearSearch, kFarthestSearch}) {
    const float reach = std::min(limit, maxDistance);
    Place place;
    _query->findNearestPoly(Floats(position), Floats(Vector3::One * std::min(reach, wholeTile)), &filter,
                            &place.polygon, Floats(place.position));
    if (place.polygon != 0 && Vector3::Distance(place.position, position) <= reach) return place;
    if (reach == maxDistance) break;
  }
  return std::nullopt;
}

std::optional<BakedMesh::Route> BakedMesh::FindRoute(const Place& from, Vector3 target, int areaMask) const {
  const std::optional<Place> to = Nearest(target, Infinity, areaMask);
  if (!to) return std::nullopt;

  const dtQueryFilter filter = FilterFor(areaMask);
  dtPolyRef polygons[kMaxPolygonsInPath];
  int count = 0;
  _query->findPath(from.polygon, to->polygon, Floats(from.position), Floats(to->position), &filter, polygons, &count,
                   kMaxPolygonsInPath);
  if (count == 0) return std::nullopt;

  Route route{{polygons, polygons + count}, to->position};
  if (route.polygons.back() == to->polygon) {
    route.complete = (target - to->position).XZ().Magnitude() <= kTargetTolerance;
  } else {
    _query->closestPointOnPoly(route.polygons.back(), Floats(to->position), Floats(route.end), nullptr);
  }
  return route;
}

std::vector<Vector3> BakedMesh::Corners(Vector3 from, Vector3 to, std::span<const dtPolyRef> polygons,
                                        float reach) const {
  // Detour finds the corners one after another and stops when its list is full, so a short list is the longer one's
  // beginning: a walker that looks a few steps along a path across a long hall need not have the hall's every corner.
  constexpr int kFirstCorners = 4;
  const auto passes = [reach](std::span<const Vector3> corners) {
    float left = reach;
    for (size_t i = 1; i < corners.size(); ++i) {
      const float leg = (corners[i] - corners[i - 1]).Magnitude();
      if (leg > left) return true;
      left -= leg;
    }
    return false;
  };
  Vector3 corners[kMaxCorners];
  int count = 0;
  for (int room = reach < Infinity ? kFirstCorners : kMaxCorners;; room = std::min(2 * room, kMaxCorners)) {
    const dtStatus status = _query->findStraightPath(Floats(from), Floats(to), polygons.data(), polygons.size(),
                                                     Floats(corners[0]), nullptr, nullptr, &count, room);
    if (room == kMaxCorners || !(status & DT_BUFFER_TOO_SMALL) || passes({corners, corners + count})) break;
  }
  return {corners, corners + count};
}

std::optional<NavMeshHit> BakedMesh::Raycast(const Place& from, Vector3 target, int areaMask) const {
  // A start exactly on an edge, as after a slide along a wall, may round to outside its polygon and hit at once.
  constexpr float kHeadStart = 0.01f;
  const Vector3 start = Vector3::MoveTowards(from.position, target.WithY(from.position.y), kHeadStart);
  const Place inside = Nearest(start, kNearSearch, areaMask).value_or(from);

  const dtQueryFilter filter = FilterFor(areaMask);
  dtPolyRef visited[kMaxPolygonsInPath];
  int count = 0;
  float fraction = 0;
  NavMeshHit hit;
  _query->raycast(inside.polygon, Floats(inside.position), Floats(target), &filter, &fraction, Floats(hit.normal),
                  visited, &count, kMaxPolygonsInPath);
  if (fraction > 1) return std::nullopt;

  const Vector3 flat = Vector3::Lerp(inside.position, target, fraction);
  hit.position = inside.position;
  if (count > 0) _query->closestPointOnPoly(visited[count - 1], Floats(flat), Floats(hit.position), nullptr);
  if (hit.normal == Vector3::Zero) hit.normal = (from.position - target).WithY(0).Normalized();
  hit.distance = Vector3::Distance(from.position, hit.position);
  return hit;
}

BakedMesh::Place BakedMesh::Slide(const Place& from, Vector3 target, int areaMask) const {
  const dtQueryFilter filter = FilterFor(areaMask);
  dtPolyRef visited[kMaxPolygonsInPath];
  int count = 0;
  Place reached = from;
  if (dtStatusFailed(_query->moveAlongSurface(from.polygon, Floats(from.position), Floats(target), &filter,
                                              Floats(reached.position), visited, &count, kMaxPolygonsInPath)) ||
      count == 0) {
    return from;
  }
  reached.polygon = visited[count - 1];
  _query->getPolyHeight(reached.polygon, Floats(reached.position), &reached.position.y);
  return reached;
}

}  // namespace engine
