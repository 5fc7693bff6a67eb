#include "engine/navigation/mesh_baker.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <stdexcept>

#include "engine/navigation/baked_mesh.h"

namespace engine {
namespace {

constexpr float kCellHeight = 0.05f;
/// The upward part of the steepest walkable normal: 50 degrees.
constexpr float kLeastGroundNormal = 0.64f;
constexpr int kMaxCells = 4'000'000;
constexpr int kMaxVerticesPerPolygon = 6;
constexpr int kMergeRegionCells = 400;
/// Enough to smooth the steps of a diagonal, too little to tilt a straight wall.
constexpr float kMaxEdgeErrorCells = 0.75f;
constexpr float kDetailSpacing = 2;
constexpr float kMaxDetailError = 0.1f;
/// Of a radius in cells, what rounding may add: a radius of a whole number of cells erodes that many and no more.
constexpr float kCellRounding = 1e-3f;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

void Require(bool succeeded, const char* step) {
  if (!succeeded) throw std::runtime_error(fmt::format("Baking a navigation mesh failed: {}", step));
}

/// Recast's area 0 is unwalkable.
unsigned char RecastArea(int area) { return area == NavMesh::kNotWalkableArea ? RC_NULL_AREA : area + 1; }

class Baker {
 public:
  Baker(const NavMeshSources& sources, int agentType)
      : _sources(sources), _typeId(agentType), _type(NavMesh::AgentTypes().at(agentType)), _cell(sources.cellSize) {
    // On a grid through the origin, the walls and floors of a tiled room fall exactly on cell edges.
    const Vector3 low = sources.bounds.Min();
    _min = {std::floor(low.x / _cell) * _cell, std::floor(low.y) - 1, std::floor(low.z / _cell) * _cell};
    _max = sources.bounds.Max() + Vector3::Up * _type.height;
    const Vector3 cells = (_max - _min) / _cell;
    Require(cells.x * cells.z < kMaxCells, "the ground is too large for its cell size");
    Require(rcCreateHeightfield(&_context, *_solid, CeilToInt(cells.x), CeilToInt(cells.z), Floats(_min), Floats(_max),
                                _cell, kCellHeight),
            "heightfield");
  }

  /// Fills whole columns: from triangles, Recast would find a hollow to walk in inside every large obstacle.
  void Fill(const PhysicsShape& shape, bool isGround) {
    // The margin, a share of a cell, keeps an obstacle thinner than a cell from slipping between the columns.
    constexpr float kObstacleMargin = 0.45f;
    const float margin = isGround ? 0 : kObstacleMargin * _cell;
    const Bounds bounds = shape.GetBounds();
    const float above = bounds.Max().y + _cell, below = bounds.Min().y - _cell;
    const Vector3 first = (bounds.Min() - _min) / _cell, last = (bounds.Max() - _min) / _cell;

    for (int z = std::max(FloorToInt(first.z), 0); z < std::min(CeilToInt(last.z), _solid->height); ++z) {
      for (int x = std::max(FloorToInt(first.x), 0); x < std::min(CeilToInt(last.x), _solid->width); ++x) {
        const Vector3 column = _min + Vector3(x + 0.5f, 0, z + 0.5f) * _cell;
        const auto top = shape.Cast({column.WithY(above), Vector3::Down}, margin, above - below);
        if (!top) continue;
        const auto bottom = shape.Cast({column.WithY(below), Vector3::Up}, margin, above - below);
        const int high = Level(top->point.y);
        const int low = std::min(bottom ? Level(bottom->point.y) : high, high - 1);
        const bool walkable = isGround && top->normal.y >= kLeastGroundNormal;
        rcAddSpan(&_context, *_solid, x, z, low, high, walkable ? RecastArea(NavMesh::kWalkableArea) : RC_NULL_AREA, 1);
      }
    }
  }

  std::shared_ptr<BakedMesh> Finish(const std::vector<PhysicsShape>& holes) {
    Require(rcBuildCompactHeightfield(&_context, Levels(_type.height), Levels(_type.climb), *_solid, *_open),
            "open space");
    ClearLowCeilings();
    for (const PhysicsShape& hole : holes) Mark(hole, NavMesh::kNotWalkableArea);
    MarkAreas(false);
    Require(rcErodeWalkableArea(&_context, CeilToInt(_type.radius / _cell - kCellRounding), *_open), "erosion");
    MarkAreas(true);

    const Owned<rcContourSet> contours(rcAllocContourSet(), rcFreeContourSet);
    const Owned<rcPolyMesh> polygons(rcAllocPolyMesh(), rcFreePolyMesh);
    const Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
    // Monotone regions never have holes, and are the quickest to make.
    Require(rcBuildRegionsMonotone(&_context, *_open, 0, 0, kMergeRegionCells), "regions");
    Require(rcBuildContours(&_context, *_open, kMaxEdgeErrorCells, 0, *contours), "contours");
    if (contours->nconts == 0) return nullptr;
    Require(rcBuildPolyMesh(&_context, *contours, kMaxVerticesPerPolygon, *polygons), "polygons");
    if (polygons->npolys == 0) return nullptr;
    Require(rcBuildPolyMeshDetail(&_context, *polygons, *_open, kDetailSpacing, kMaxDetailError, *detail), "heights");
    // Recast lifts the detail by a cell, which would make agents bob on a flat floor.
    for (int i = 0; i < detail->nverts; ++i) detail->verts[3 * i + 1] -= kCellHeight;
    for (int i = 0; i < polygons->npolys; ++i) polygons->flags[i] = 1 << (polygons->areas[i] - 1);
    return Pack(*polygons, *detail);
  }

 private:
  static int Levels(float height) { return RoundToInt(height / kCellHeight); }
  int Level(float y) const { return std::clamp(Levels(y - _min.y), 1, static_cast<int>(RC_SPAN_MAX_HEIGHT)); }

  void ClearLowCeilings() {
    for (int i = 0; i < _open->spanCount; ++i) {
      if (static_cast<int>(_open->spans[i].h) < Levels(_type.height)) _open->areas[i] = RC_NULL_AREA;
    }
  }

  /// Unwalkable markings come before the erosion, so that agents keep their distance from them as from walls.
  void MarkAreas(bool walkable) {
    for (const NavMeshSources::Marking& marking : _sources.markings) {
      const bool applies = marking.agentTypes.empty() || std::ranges::count(marking.agentTypes, _typeId) > 0;
      if (applies && (marking.area != NavMesh::kNotWalkableArea) == walkable) Mark(marking.box, marking.area);
    }
  }

  void Mark(const PhysicsShape& box, int area) {
    const auto corner = [&](float x, float z) {
      return box.center + box.rotation * Vector3(x * box.extents.x, 0, z * box.extents.z);
    };
    const Vector3 corners[] = {corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1)};
    const Bounds bounds = box.GetBounds();
    rcMarkConvexPolyArea(&_context, Floats(corners[0]), 4, bounds.Min().y - _type.climb, bounds.Max().y + kCellHeight,
                         RecastArea(area), *_open);
  }

  std::shared_ptr<BakedMesh> Pack(const rcPolyMesh& polygons, const rcPolyMeshDetail& detail) const {
    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.walkableHeight = _type.height;
    params.walkableRadius = _type.radius;
    params.walkableClimb = _type.climb;
    params.cs = _cell;
    params.ch = kCellHeight;
    params.buildBvTree = true;
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);

    unsigned char* tile = nullptr;
    int size = 0;
    Require(dtCreateNavMeshData(&params, &tile, &size), "packing");
    return std::make_shared<BakedMesh>(BakedMesh::Tile(tile, dtFree), size);
  }

  const NavMeshSources& _sources;
  int _typeId;
  NavMeshAgentType _type;
  float _cell;
  Vector3 _min, _max;
  rcContext _context{false};
  Owned<rcHeightfield> _solid{rcAllocHeightfield(), rcFreeHeightField};
  Owned<rcCompactHeightfield> _open{rcAllocCompactHeightfield(), rcFreeCompactHeightfield};
};

}  // namespace

std::shared_ptr<BakedMesh> BakeMesh(const NavMeshSources& sources, int agentType, LayerMask passes,
                                    const std::vector<PhysicsShape>& holes) {
  if (sources.bounds.extents.x <= 0 || sources.bounds.extents.z <= 0) return nullptr;
  Baker baker(sources, agentType);
  for (const NavMeshSources::Solid& solid : sources.solids) {
    if (solid.isGround || !passes.Contains(solid.layer)) baker.Fill(solid.shape, solid.isGround);
  }
  return baker.Finish(holes);
}

}  // namespace engine
