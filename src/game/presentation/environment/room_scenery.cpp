#include "game/presentation/environment/room_scenery.h"

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "engine/base/checked.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/serial/enum_names.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/prelude.h"
#include "game/presentation/camera/camera_settings_config.h"

namespace torvane {

/// What a biome's rooms are made of. Props are models; one that is listed twice is picked twice as often. The models
/// are named, not held: a room's scenery claims them while its scene is loaded, so that a biome's models go with the
/// last of its rooms, and a chapter played once leaves none of them in the menu.
class Biome : public Asset {
 public:
  void Describe(Archive& archive) override {
    TORVANE_FIELDS(archive, floor, cells, path, outside, wall, fence, tufts, smallProps, largeProps);
  }

  /// The floor's two alternating colours.
  Color floor;
  Color cells;
  Color path;
  Color outside;
  /// One cell of the far wall, and one of the low border along the other sides.
  AssetReferenceGameObject wall;
  AssetReferenceGameObject fence;
  /// Flat details of the floor.
  std::vector<AssetReferenceGameObject> tufts;
  /// What stands outside: the small ones where they would hide the fight, the large ones elsewhere.
  std::vector<AssetReferenceGameObject> smallProps;
  std::vector<AssetReferenceGameObject> largeProps;
};
TORVANE_TYPE(Biome);

namespace {

/// The ways from what a room shows to the eyes that may look at it, in degrees above the horizon and aside: every
/// camera that shows a room looks down on it from its near side (the content check holds them to it), so that the
/// faces that turn away from all these ways, the undersides and backs of what stands, need not be built.
constexpr float kLowestEye = 6, kHighestEye = 84, kWidestEye = 30;
/// They are asked in steps of 6°: in between, a face can turn towards an eye by less than a seventh of the margin by
/// which it must turn away from each. The game camera as it is set up first is asked before them.
constexpr float kEyeStep = 6, kFaceMargin = 0.02f, kGameCamera = 57;
/// The tallest window, as width over height, that a phone shows the game in: the taller, the taller the game's view.
constexpr float kTallestWindow = 9.f / 21;
/// The width of the squares of ground, a cell's, that a camera draws or leaves out one by one.
constexpr float kSceneryPiece = 2;

/// The meshes of a biome's models, as its lists name them.
struct BiomeMeshes {
  Shared<Mesh> wall;
  Shared<Mesh> fence;
  std::vector<Shared<Mesh>> tufts;
  std::vector<Shared<Mesh>> smallProps;
  std::vector<Shared<Mesh>> largeProps;
};

/// A model as it is put down: where, turned and grown how far, and how dark.
struct Placing {
  Shared<Mesh> model;
  Vector2 spot;
  float yaw = 0;
  float scale = 1;
  float shade = 1;

  /// Its triangles, put down with its turn and size where `origin` is.
  void AppendTo(MeshData& mesh, Vector3 origin) const {
    mesh.Append((model->distant ? model->distant : model)->Data(),
                Matrix4::TRS(origin, Quaternion::Euler(0, yaw, 0), Vector3::One * scale), {shade, shade, shade, 1});
  }
};

/// A detail of the floor, as it grows on a bare one.
struct Sprout {
  Vector2Int cell;
  Placing placing;
};

/// Lays out a biome round a room whose near left corner is the origin. No ground lies over other ground. The floor's
/// details are left for each room to lay.
class SceneryBuilder {
 public:
  SceneryBuilder(const Biome& biome, const BiomeMeshes& models, Vector2Int grid)
      : _biome(biome), _models(models), _grid(grid), _size(grid.ToVector2() * kCellSize), _random(grid.y) {}

  std::pair<MeshData, std::vector<Sprout>> Build() && {
    // Nearest to the camera first, so that what is hidden is not shaded.
    AddProps();
    AddWalls();
    AddFloor();
    AddOutside();
    AddWideSides();
    return {std::move(_mesh), std::move(_sprouts)};
  }

 private:
  static constexpr float kPathHalfWidth = 3;
  /// How far the bare ground reaches beyond the room, each way: past what the top corners of a window as wide as 32:9
  /// see, from the height that its camera climbs to for the longest room.
  static constexpr float kOutsideReach = 400;
  static constexpr float kPropSpacing = 3.3f;
  /// How far props reach from the room: as far as the camera sees in a tall window.
  static constexpr float kSideReach = 7;
  /// How far they reach on either side for a square or wide window, whose camera stands higher to show the whole room
  /// and so sees far beside it: in one as wide as 32:9, lifted for the longest room, some 120 past its sides.
  static constexpr float kWideSideReach = 125;
  /// How far in front of the room the wide one's rings reach: its camera, lifted for the longest room, sees the ground
  /// at the bottom of the window some 25 in front of the room.
  static constexpr float kWideNearReach = 30;
  /// How far beyond the tall window's rings the wide one's props stand twice as far apart, and are twice as large.
  static constexpr float kWideSideGrowth = 24;
  static constexpr float kNearReach = 14;
  static constexpr float kFarReach = 24;
  static constexpr float kTuftChance = 0.12f;
  /// A model put down is shaded down to this, at random, and strewn from this much smaller to this much larger, so
  /// that no two look alike.
  static constexpr float kDarkestShade = 0.94f;
  static constexpr float kSmallestStrewn = 0.85f, kLargestStrewn = 1.2f;
  /// How far the shade that the far wall and the left border throw on the floor goes towards the outside's colour.
  static constexpr float kEdgeShadow = 0.45f;

  /// Adds what `add` puts on the mesh without its faces that no camera sees, which go at once, so that the scenery is
  /// never held whole with them: the same mesh at the end, and a lower peak of memory.
  void AddSeen(const std::function<void()>& add) {
    const size_t vertices = _mesh.vertices.size(), indices = _mesh.indices.size();
    add();
    _mesh.RemoveFaces(RoomScenery::IsNeverSeen, vertices, indices);
  }

  void AddGround(float left, float front, float right, float back, Color colour) {
    AddSeen([&] { _mesh.AddQuad({left, 0, front}, {left, 0, back}, {right, 0, back}, {right, 0, front}, colour); });
  }

  void Put(const Placing& placing) {
    AddSeen([&] { placing.AppendTo(_mesh, {placing.spot.x, 0, placing.spot.y}); });
  }

  float RandomShade() { return _random.RangeFloat(kDarkestShade, 1); }

  void Place(const Shared<Mesh>& model, float x, float z, float yaw) {
    Put({.model = model, .spot = {x, z}, .yaw = yaw, .shade = RandomShade()});
  }

  /// One of the models, somewhere within `jitter` of the spot, at any turn and a little larger or smaller.
  Placing Strew(const std::vector<Shared<Mesh>>& models, float x, float z, float jitter, float larger = 1) {
    const Vector2 spot = Vector2(x, z) + _random.InsideUnitCircle() * jitter;
    const float yaw = _random.RangeFloat(0, 360);
    const float scale = _random.RangeFloat(kSmallestStrewn, kLargestStrewn) * larger;
    const Shared<Mesh> model = _random.Pick(models);
    return {.model = model, .spot = spot, .yaw = yaw, .scale = scale, .shade = RandomShade()};
  }

  void Scatter(const std::vector<Shared<Mesh>>& models, float x, float z, float jitter, float larger = 1) {
    if (!models.empty()) Put(Strew(models, x, z, jitter, larger));
  }

  /// One cell of the floor, with the shade that the far wall and the left border throw on it.
  void AddCell(float left, float front, Color colour) {
    const float right = left + kCellSize;
    float back = front + kCellSize;
    constexpr float kWallShade = 0.7f;
    constexpr float kFenceShade = 0.3f;
    const Color shade = Color::Lerp(colour, _biome.outside, kEdgeShadow);
    if (back >= _size.y) {
      AddGround(left, back - kWallShade, right, back, shade);
      back -= kWallShade;
    }
    if (left <= 0) {
      AddGround(left, front, left + kFenceShade, back, shade);
      left += kFenceShade;
    }
    AddGround(left, front, right, back, colour);
  }

  bool IsOnPath(float x, float margin = 0) const { return std::abs(x - _size.x / 2) < kPathHalfWidth + margin; }

  void AddFloor() {
    for (int row = 0; row < _grid.y; ++row) {
      for (int column = 0; column < _grid.x; ++column) {
        const Vector2 corner = Vector2Int(column, row).ToVector2() * kCellSize;
        if (_random.Value() < kTuftChance && !_models.tufts.empty()) {
          _sprouts.push_back(
              {{column, row}, Strew(_models.tufts, corner.x + kCellSize / 2, corner.y + kCellSize / 2, kCellSize / 4)});
        }
        AddCell(corner.x, corner.y, (row + column) % 2 ? _biome.cells : _biome.floor);
      }
    }
  }

  void AddOutside() {
    const float back = _size.y + kOutsideReach;
    const float pathLeft = _size.x / 2 - kPathHalfWidth;
    const float pathRight = _size.x / 2 + kPathHalfWidth;
    AddGround(-kOutsideReach, -kOutsideReach, 0, back, _biome.outside);
    AddGround(_size.x, -kOutsideReach, _size.x + kOutsideReach, back, _biome.outside);
    AddGround(0, -kOutsideReach, _size.x, 0, _biome.outside);
    AddGround(0, _size.y, pathLeft, back, _biome.outside);
    AddGround(pathRight, _size.y, _size.x, back, _biome.outside);
    AddGround(pathLeft, _size.y, pathRight, back, _biome.path);
  }

  void AddWalls() {
    constexpr float kFenceGap = 0.35f;
    // A fence model runs along X: the sides' are turned to run along the room.
    constexpr float kAlongTheRoom = 90;
    for (float x = kCellSize / 2; x < _size.x; x += kCellSize) {
      if (!IsOnPath(x)) Place(_models.wall, x, _size.y + kCellSize / 2, 0);
      Place(_models.fence, x, -kFenceGap, 0);
    }
    for (float z = kCellSize / 2; z < _size.y; z += kCellSize) {
      Place(_models.fence, -kFenceGap, z, kAlongTheRoom);
      Place(_models.fence, _size.x + kFenceGap, z, kAlongTheRoom);
    }
  }

  /// Rings of props, every other one staggered.
  void AddProps() {
    constexpr float kClearance = 2.1f;
    constexpr float kJitter = 0.45f;
    constexpr float kLowZone = 6;
    float stagger = 0;
    for (float out = kClearance; out < kSideReach; out += kPropSpacing, stagger = kPropSpacing / 2 - stagger) {
      for (float z = stagger - kNearReach; z < _size.y + kFarReach; z += kPropSpacing) {
        Scatter(_models.largeProps, -out, z, kJitter);
        Scatter(_models.largeProps, _size.x + out, z, kJitter);
      }
    }
    for (float out = kClearance; out < kFarReach; out += kPropSpacing, stagger = kPropSpacing / 2 - stagger) {
      for (float x = stagger + 1; x < _size.x; x += kPropSpacing) {
        if (out < kNearReach) Scatter(out < kLowZone ? _models.smallProps : _models.largeProps, x, -out, 2 * kJitter);
        if (!IsOnPath(x, 1)) Scatter(_models.largeProps, x, _size.y + kCellSize + out, kJitter);
      }
    }
  }

  /// The rings beyond those that a tall window sees, for a wide one. Farther out they stand sparser and larger, which
  /// from that height looks the same and costs fewer props. They draw theirs last, so that the room's nearer scenery is
  /// the same with them as without.
  void AddWideSides() {
    constexpr float kJitter = 0.6f;
    float stagger = 0;
    for (float out = kSideReach + kPropSpacing / 2; out < kWideSideReach;) {
      const float spread = 1 + (out - kSideReach) / kWideSideGrowth;
      const float spacing = kPropSpacing * spread;
      for (float z = stagger * spread - kWideNearReach; z < _size.y + kFarReach; z += spacing) {
        Scatter(_models.largeProps, -out, z, kJitter * spread, spread);
        Scatter(_models.largeProps, _size.x + out, z, kJitter * spread, spread);
      }
      out += spacing;
      stagger = kPropSpacing / 2 - stagger;
    }
    // Between them, in front of the room and the tall window's rings beside it, under the stick and the spell buttons.
    for (float out = kNearReach + kPropSpacing / 2; out < kWideNearReach; out += kPropSpacing) {
      for (float x = stagger - kSideReach; x < _size.x + kSideReach; x += kPropSpacing) {
        Scatter(_models.largeProps, x, -out, kJitter);
      }
      stagger = kPropSpacing / 2 - stagger;
    }
  }

  const Biome& _biome;
  const BiomeMeshes& _models;
  const Vector2Int _grid;
  const Vector2 _size;
  RandomSource _random;
  MeshData _mesh;
  std::vector<Sprout> _sprouts;
};

}  // namespace

bool RoomScenery::IsSeenByNoEye(Vector3 outwards) {
  static const std::vector<Vector3> towardsEyes = [] {
    // The way to the game camera as it is set up first, which settles most faces at once.
    std::vector<Vector3> ways = {Quaternion::Euler(kGameCamera, 0, 0) * Vector3::Back};
    for (float height = kLowestEye; height <= kHighestEye; height += kEyeStep) {
      for (float side = -kWidestEye; side <= kWidestEye; side += kEyeStep) {
        ways.push_back(Quaternion::Euler(height, side, 0) * Vector3::Back);
      }
    }
    return ways;
  }();
  return std::ranges::all_of(towardsEyes, [&](Vector3 way) { return Vector3::Dot(outwards, way) < -kFaceMargin; });
}

bool RoomScenery::IsNeverSeen(Vector3 outwards) {
  // Most faces that are left out turn well away from every eye at once, the undersides and the backs: the nearest of
  // all the ways between the lowest and the highest eye and as far aside as the widest, not only those in steps, shows
  // it without asking each. The way up `height` and aside `side` is (-cos height sin side, sin height, -cos height cos
  // side); the face sees most of it, aside, on the side that it turns to.
  constexpr float kSlack = 1e-3f;  // far more than the rounding of either reckoning
  static const float sinWidest = std::sin(kWidestEye * Deg2Rad), cosWidest = std::cos(kWidestEye * Deg2Rad);
  static const float sinLowest = std::sin(kLowestEye * Deg2Rad), cosLowest = std::cos(kLowestEye * Deg2Rad);
  static const float sinHighest = std::sin(kHighestEye * Deg2Rad), cosHighest = std::cos(kHighestEye * Deg2Rad);
  const float across = std::abs(outwards.x), towards = -outwards.z;
  // The most that it sees of the level ways aside: straight at it where that lies within the widest, else the widest.
  const float aside = across * cosWidest <= towards * sinWidest ? std::hypot(across, towards)
                                                                : across * sinWidest + towards * cosWidest;
  // Up the heights it sees the most at the lowest or the highest eye, but where it faces both up and towards the eyes,
  // and then it sees them anyway.
  const float nearest =
      std::max(outwards.y * sinLowest + aside * cosLowest, outwards.y * sinHighest + aside * cosHighest);
  return nearest < -(kFaceMargin + kSlack) || IsSeenByNoEye(outwards);
}

namespace {

/// Whether a camera that looks down by `pitch` and aside by `yaw`, with a view of `high` by `wide` degrees, sees a room
/// only from the ways that its scenery is built for.
void CheckEye(ContentCheck& check, const std::string& where, Vector2 pitchAndYaw, float high, float wide) {
  const auto [pitch, yaw] = pitchAndYaw;
  if (pitch - high / 2 >= kLowestEye && pitch + high / 2 <= kHighestEye && std::abs(yaw) + wide / 2 <= kWidestEye)
    return;
  check.Report(where, fmt::format("a camera that looks down {:.3g} and aside {:.3g} degrees, {:.3g} high and {:.3g} "
                                  "wide, sees faces that the scenery leaves out: it is built for eyes {} to {} degrees "
                                  "up and {} aside",
                                  pitch, yaw, high, wide, kLowestEye, kHighestEye, kWidestEye));
}

void CheckEyes(ContentCheck& check) {
  // The game's camera keeps its width, so that a taller window sees more of the room's length.
  const CameraSettings& game = Assets::Load<CameraSettingsConfig>("config/presentation/CameraSettingsConfig")->Settings;
  CheckEye(check, "config/presentation: CameraSettingsConfig", game.angle,
           Camera::HorizontalToVerticalFieldOfView(game.fov, kTallestWindow), game.fov);
  // A neutral's close-up keeps its height; a square window, the widest that the game has, makes it as wide.
  const auto npcs = Assets::Load<NpcCameraConfig>("config/presentation/NpcCameraConfig");
  std::vector<const NpcCameraData*> checked;
  for (const NeutralNpcEnum npc : EnumValues<NeutralNpcEnum>()) {
    // Those without a view of their own share the default one, which is told once.
    const NpcCameraData& view = npcs->GetCameraView(npc);
    if (Contains(checked, &view)) continue;
    checked.push_back(&view);
    const Vector3 ahead = view.CameraTransformOffset;
    const Vector2 pitchAndYaw(std::atan2(-ahead.y, Vector2(ahead.x, ahead.z).Magnitude()) * Rad2Deg,
                              std::atan2(ahead.x, ahead.z) * Rad2Deg);
    const auto high = static_cast<float>(view.FieldOfView);
    CheckEye(check, "config/presentation: NpcCameraConfig " + EnumName(npc), pitchAndYaw, high, high);
  }
}

}  // namespace

void RoomScenery::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _biome, _gridSize);
}

void RoomScenery::Awake() {
  const BiomeMeshes models{.wall = Claim(_biome->wall),
                           .fence = Claim(_biome->fence),
                           .tufts = Claim(_biome->tufts),
                           .smallProps = Claim(_biome->smallProps),
                           .largeProps = Claim(_biome->largeProps)};
  auto [bare, sprouts] = SceneryBuilder(*_biome, models, _gridSize).Build();
  _bareVertices = bare.vertices.size();
  _bareIndices = bare.indices.size();
  _mesh = New<Mesh>(std::move(bare));
  // Nearly half of it lies outside the picture, beside and beyond the room.
  _mesh->DivideIntoSquares(kSceneryPiece);
  GetSceneObject()->GetOrAddComponent<MeshRenderer>()->mesh = _mesh;

  for (const Sprout& sprout : sprouts) {
    FloorDetail& detail = _details.emplace_back(sprout.cell, sprout.placing.spot);
    sprout.placing.AppendTo(detail.shape, Vector3::Zero);
    detail.shape.RemoveFaces(IsNeverSeen);
    for (const MeshVertex& vertex : detail.shape.vertices)
      detail.reach = std::max(detail.reach, Vector2(vertex.position.x, vertex.position.z).Magnitude());
  }
  LayFloorDetails();
}

void RoomScenery::OnDestroy() {
  for (const AssetHandle& model : _models) model.Release();
}

void RoomScenery::KeepFloorDetailsOff(std::vector<Vector2Int> cells) {
  _keptOff = std::move(cells);
  if (_mesh) LayFloorDetails();
}

std::vector<RoomScenery::LaidDetail> RoomScenery::LaidDetails() const {
  std::vector<LaidDetail> laid;
  for (size_t i = 0; i < _laid.size(); ++i) {
    if (_laid[i]) laid.push_back({*_laid[i], _details[i].reach});
  }
  return laid;
}

std::optional<Vector2> RoomScenery::ClearSpotOf(const FloorDetail& detail) const {
  const auto isClear = [&](Vector2 spot) {
    return std::ranges::none_of(_keptOff, [&](Vector2Int cell) {
      const Vector2 low = cell.ToVector2() * kCellSize, high = low + Vector2::One * kCellSize;
      const Vector2 outside{std::max({low.x - spot.x, 0.f, spot.x - high.x}),
                            std::max({low.y - spot.y, 0.f, spot.y - high.y})};
      return outside.Magnitude() < detail.reach + kDetailMargin;
    });
  };
  if (isClear(detail.spot)) return detail.spot;
  const Vector2 middle = (detail.cell.ToVector2() + Vector2::One / 2) * kCellSize;
  if (isClear(middle)) return middle;
  return std::nullopt;
}

void RoomScenery::LayFloorDetails() {
  std::vector<std::optional<Vector2>> laid;
  for (const FloorDetail& detail : _details) laid.push_back(ClearSpotOf(detail));
  // A room that leaves every detail where the room before it did has nothing to change.
  if (laid == _laid) return;
  _laid = std::move(laid);
  MeshData details;
  for (size_t i = 0; i < _details.size(); ++i) {
    if (_laid[i]) details.Append(_details[i].shape, Matrix4::Translate({_laid[i]->x, 0, _laid[i]->y}));
  }
  _mesh->ReplaceTail(_bareVertices, _bareIndices, details);
}

Shared<Mesh> RoomScenery::Claim(const AssetReferenceGameObject& model) {
  auto held = std::ranges::find(_models, model.Key(), &AssetHandle::DebugName);
  if (held == _models.end()) held = _models.insert(held, model.LoadAssetAsync());
  return MeshOfModel(*AssetHandleT<SceneObject>(*held).WaitForCompletion());
}

std::vector<Shared<Mesh>> RoomScenery::Claim(const std::vector<AssetReferenceGameObject>& models) {
  std::vector<Shared<Mesh>> meshes;
  for (const AssetReferenceGameObject& model : models) meshes.push_back(Claim(model));
  return meshes;
}

TORVANE_TYPE(RoomScenery);

TORVANE_CONTENT_CHECK(CheckEyes);

}  // namespace torvane
