#include "engine/render/model/primitives.h"

#include <algorithm>

#include "engine/base/errors.h"
#include "engine/base/random.h"

namespace engine {
namespace {

/// Points on the ground plane, anticlockwise seen from above, inside a unit square about the origin.
using Section = std::vector<Vector2>;
/// From the bottom up: (scale of the section, height in -0.5..0.5). A point given twice is a sharp edge.
using Profile = std::vector<Vector2>;

/// A box's bevel, as a share of its shortest side: unless it says otherwise, and at the least and the most.
constexpr float kDefaultBevel = 0.14f, kLeastBevelShare = 0.01f, kMostBevelShare = 0.3f;
constexpr float kDefaultRingThickness = 0.2f;
constexpr int kBentSegments = 4;
/// A bevel narrower than this, times the detail, would be lost between the pixels of a model so far away.
constexpr float kFinestBevel = 0.008f;

/// A round outline's pairs of sides, at the detail of one: these few, and these many more by the root of its width,
/// at the least and the most.
constexpr float kBaseSidePairs = 1.5f, kSidePairsByRootWidth = 5.5f;
constexpr int kLeastSidePairs = 2, kMostSidePairs = 16;
/// A capsule's caps reach at most this far up and down its middle, so that a stout one keeps a band of sides.
constexpr float kHighestCap = 0.48f;
/// How thick a wedge's sharp edge is, as a share of its base.
constexpr float kWedgeEdge = 0.02f;
/// A rock's roughness is drawn from its size, to a thousandth, so that rocks of one size look alike.
constexpr float kRockSeedsPerUnit = 1000;

/// Enough that the outline looks round at the size at which the game shows it.
int SideCount(const PrimitiveOptions& options) {
  if (options.sides > 0) return std::max(options.sides, 3);
  const float width = std::max(options.size.x, options.size.z);
  const float pairs = (kBaseSidePairs + kSidePairsByRootWidth * std::sqrt(width)) * options.detail;
  return 2 * Clamp(RoundToInt(pairs), kLeastSidePairs, kMostSidePairs);
}

/// The sides asked for, or else a faceted shape's own number of them.
int SidesOr(const PrimitiveOptions& options, int own) { return options.sides > 0 ? SideCount(options) : own; }

Section Polygon(int sides, float innerScale = 1) {
  Section section;
  for (int i = 0; i < sides; ++i) {
    const float angle = 2 * Pi * i / sides;
    section.push_back(Vector2(-std::sin(angle), std::cos(angle)) * (i % 2 ? innerScale / 2 : 0.5f));
  }
  return section;
}

/// A share of a circle's outline, from one latitude to another, squeezed into a range of heights.
void AddArc(Profile& profile, float fromDegrees, float toDegrees, int steps, float centre, float height) {
  for (int i = 0; i <= steps; ++i) {
    const float latitude = Lerp(fromDegrees, toDegrees, static_cast<float>(i) / steps) * Deg2Rad;
    const float radius = std::cos(latitude);
    profile.push_back({radius < 1e-4f ? 0 : radius, centre + std::sin(latitude) * height});
  }
}

/// A flat end of a convex section, as a fan from its first corner: two triangles fewer than from its middle, and the
/// same picture.
void AddFlatEnd(MeshData& mesh, uint32_t first, uint32_t sides, bool facingUp) {
  for (uint32_t corner = first + 1; corner + 1 < first + sides; ++corner) {
    if (facingUp) {
      mesh.indices.insert(mesh.indices.end(), {corner, first, corner + 1});
    } else {
      mesh.indices.insert(mesh.indices.end(), {first, corner, corner + 1});
    }
  }
}

/// One level of a loft as laid into the mesh: the index of its first vertex, and its (scale, height). A level of
/// scale nought is a single point.
struct Ring {
  uint32_t first;
  Vector2 level;

  bool Wide() const { return level.x > 0; }
};

Ring AddRing(MeshData& mesh, const Section& section, Vector2 level) {
  const Ring ring{static_cast<uint32_t>(mesh.vertices.size()), level};
  const size_t corners = ring.Wide() ? section.size() : 1;
  for (size_t i = 0; i < corners; ++i) mesh.vertices.push_back({(section[i] * level.x).ToXZ().WithY(level.y)});
  return ring;
}

/// The side between two rings, a quad a corner, or a triangle where one of them is a point.
void AddWall(MeshData& mesh, Ring below, Ring above, uint32_t sides) {
  const bool wideBelow = below.Wide(), wideAbove = above.Wide();
  for (uint32_t i = 0; i < sides; ++i) {
    const uint32_t next = (i + 1) % sides;
    const uint32_t a = below.first + i * wideBelow, b = above.first + i * wideAbove;
    const uint32_t c = above.first + next * wideAbove, d = below.first + next * wideBelow;
    if (wideAbove) mesh.indices.insert(mesh.indices.end(), {a, b, c});
    if (wideBelow) mesh.indices.insert(mesh.indices.end(), {a, c, d});
  }
}

/// Joins a ring to the one below it: nothing where the level is given twice (a sharp edge), a flat end where the
/// outline closes to a point at the same height, a wall elsewhere.
void JoinRings(MeshData& mesh, Ring below, Ring above, uint32_t sides) {
  if (above.level == below.level) return;
  if (below.Wide() != above.Wide() && above.level.y == below.level.y) {
    AddFlatEnd(mesh, above.Wide() ? above.first : below.first, sides, below.Wide());
  } else {
    AddWall(mesh, below, above, sides);
  }
}

/// Sweeps a section along a profile.
MeshData Loft(const Section& section, const Profile& profile) {
  MeshData mesh;
  const auto sides = static_cast<uint32_t>(section.size());
  std::optional<Ring> below;
  for (const Vector2 level : profile) {
    const Ring above = AddRing(mesh, section, level);
    if (below) JoinRings(mesh, *below, above, sides);
    below = above;
  }
  mesh.RemoveUnusedVertices();
  return mesh;
}

/// Straight sides from a closed bottom to a top of some width, in enough pieces to be bent.
Profile Column(float topScale, const PrimitiveOptions& options) {
  Profile profile = {{0, -0.5f}, {1, -0.5f}};
  // A distant bend is still a bend in half as many pieces.
  const int segments = options.bend == 0 ? 1 : Clamp(RoundToInt(kBentSegments * options.detail), 2, kBentSegments);
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / segments;
    profile.push_back({Lerp(1, topScale, t), t - 0.5f});
  }
  if (topScale > 0) profile.insert(profile.end(), {{topScale, 0.5f}, {0, 0.5f}});
  return profile;
}

MeshData Ball(const PrimitiveOptions& options) {
  const int sides = SideCount(options);
  Profile profile;
  // A single step would join pole to pole, with nothing between them.
  AddArc(profile, -90, 90, std::max(sides / 2 + (sides > 4), 2), 0, 0.5f);
  return Loft(Polygon(sides), profile);
}

MeshData Dome(const PrimitiveOptions& options) {
  const int sides = SideCount(options);
  Profile profile = {{0, -0.5f}, {1, -0.5f}};
  AddArc(profile, 0, 90, sides / 4 + 1, -0.5f, 1);
  return Loft(Polygon(sides), profile);
}

MeshData Capsule(const PrimitiveOptions& options) {
  const int sides = SideCount(options);
  const float cap = std::min(kHighestCap, std::min(options.size.x, options.size.z) / 2 / options.size.y);
  Profile profile;
  AddArc(profile, -90, 0, sides / 4 + 1, cap - 0.5f, cap);
  AddArc(profile, 0, 90, sides / 4 + 1, 0.5f - cap, cap);
  return Loft(Polygon(sides), profile);
}

MeshData Cylinder(const PrimitiveOptions& options) { return Loft(Polygon(SideCount(options)), Column(1, options)); }
MeshData Cone(const PrimitiveOptions& options) { return Loft(Polygon(SideCount(options)), Column(0, options)); }
MeshData Disc(const PrimitiveOptions& options) { return Loft(Polygon(SideCount(options)), {{1, 0}, {0, 0}}); }

MeshData Ring(const PrimitiveOptions& options) {
  constexpr int kTubeSides = 6;
  const float tube = options.edge.value_or(kDefaultRingThickness);
  Profile profile;
  for (int i = 0; i <= kTubeSides; ++i) {
    const float angle = 2 * Pi * i / kTubeSides;
    profile.push_back({std::max(1 - tube - tube * std::cos(angle), 0.0f), -std::sin(angle) / std::sqrt(3.0f)});
  }
  return Loft(Polygon(SideCount(options)), profile);
}

const Section Square = {{0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}};

MeshData Cube(const PrimitiveOptions& options) { return Loft(Square, Column(1, options)); }
MeshData Tile(const PrimitiveOptions&) { return Loft(Square, {{1, 0}, {0, 0}}); }
MeshData Pyramid(const PrimitiveOptions& options) { return Loft(Square, Column(0, options)); }

MeshData Wedge(const PrimitiveOptions& options) {
  MeshData mesh = Cube(options);
  for (MeshVertex& vertex : mesh.vertices) vertex.position.z *= Lerp(1, kWedgeEdge, vertex.position.y + 0.5f);
  return mesh;
}

MeshData Box(const PrimitiveOptions& options) {
  const auto [width, height, depth] = options.size;
  const float bevel =
      std::min({width, height, depth}) * Clamp(options.edge.value_or(kDefaultBevel), kLeastBevelShare, kMostBevelShare);
  if (bevel * options.detail < kFinestBevel) return Cube(options);
  const float x = 0.5f - bevel / width, y = 0.5f - bevel / height, z = 0.5f - bevel / depth;
  MeshData mesh = Loft({{0.5f, -z}, {0.5f, z}, {x, 0.5f}, {-x, 0.5f}, {-0.5f, z}, {-0.5f, -z}, {-x, -0.5f}, {x, -0.5f}},
                       {{0, -0.5f}, {1, -0.5f}, {1, -y}, {1, y}, {1, 0.5f}, {0, 0.5f}});
  for (MeshVertex& vertex : mesh.vertices) {
    if (std::abs(vertex.position.y) == 0.5f) vertex.position = Vector3::Scale(vertex.position, {2 * x, 1, 2 * z});
  }
  return mesh;
}

MeshData Gem(const PrimitiveOptions& options) {
  return Loft(Polygon(SidesOr(options, 4)), {{0, -0.5f}, {1, 0}, {0, 0.5f}});
}

MeshData Crystal(const PrimitiveOptions& options) {
  return Loft(Polygon(SidesOr(options, 6)), {{0, -0.5f}, {0.7f, -0.5f}, {1, 0.2f}, {0, 0.5f}});
}

MeshData Blade(const PrimitiveOptions&) {
  return Loft(Polygon(4), {{0, -0.5f}, {0.85f, -0.5f}, {0.92f, -0.1f}, {1, 0.28f}, {0, 0.5f}});
}

MeshData Leaf(const PrimitiveOptions&) {
  return Loft(Polygon(4), {{0, -0.5f}, {0.75f, -0.3f}, {1, -0.05f}, {0.7f, 0.25f}, {0, 0.5f}});
}

MeshData Star(const PrimitiveOptions& options) {
  return Loft(Polygon(2 * SidesOr(options, 5), 0.5f), {{0, -0.5f}, {1, 0}, {0, 0.5f}});
}

MeshData Rock(const PrimitiveOptions& options) {
  constexpr float kRoughness = 0.07f;
  MeshData mesh = Loft(Polygon(SidesOr(options, 7)),
                       {{0, -0.5f}, {0.75f, -0.45f}, {1, -0.15f}, {0.9f, 0.2f}, {0.5f, 0.45f}, {0, 0.5f}});
  RandomSource random(RoundToInt(options.size.Magnitude() * kRockSeedsPerUnit));
  for (MeshVertex& vertex : mesh.vertices) vertex.position += random.OnUnitSphere() * kRoughness;
  return mesh;
}

struct Primitive {
  std::string_view name;
  MeshData (*make)(const PrimitiveOptions&);
  bool flat;
};

constexpr Primitive kPrimitives[] = {
    {"ball", Ball, false},      {"dome", Dome, false}, {"capsule", Capsule, false}, {"cylinder", Cylinder, false},
    {"cone", Cone, false},      {"ring", Ring, false}, {"disc", Disc, true},        {"tile", Tile, true},
    {"box", Box, true},         {"cube", Cube, true},  {"wedge", Wedge, true},      {"pyramid", Pyramid, true},
    {"gem", Gem, true},         {"star", Star, true},  {"blade", Blade, true},      {"leaf", Leaf, true},
    {"crystal", Crystal, true}, {"rock", Rock, true},
};

const Primitive* Find(std::string_view name) {
  const auto found = std::ranges::find(kPrimitives, name, &Primitive::name);
  return found == std::end(kPrimitives) ? nullptr : found;
}

/// Curls the axis into an arc that starts upright at the bottom.
Vector3 Bent(Vector3 point, float height, float degrees) {
  const float radius = height / (degrees * Deg2Rad);
  const float angle = (point.y + height / 2) / radius, arm = radius - point.z;
  return {point.x, arm * std::sin(angle) - height / 2, radius - arm * std::cos(angle)};
}

}  // namespace

bool IsPrimitive(std::string_view name) { return Find(name); }

MeshData MakePrimitive(std::string_view name, const PrimitiveOptions& options) {
  const Primitive* primitive = Find(name);
  if (!primitive) throw RangeError(fmt::format("There is no shape called \"{}\"", name));

  MeshData mesh = primitive->make(options);
  for (MeshVertex& vertex : mesh.vertices) {
    const Vector3 unit = vertex.position;
    const float width = Lerp(1, options.taper, unit.y + 0.5f);
    vertex.uv = {unit.x + 0.5f, unit.y + 0.5f};
    vertex.position = Vector3::Scale({unit.x * width, unit.y, unit.z * width}, options.size);
    if (options.bend != 0) vertex.position = Bent(vertex.position, options.size.y, options.bend);
  }
  primitive->flat || options.flat ? mesh.FlattenNormals() : mesh.SmoothNormals();
  return mesh;
}

}  // namespace engine
