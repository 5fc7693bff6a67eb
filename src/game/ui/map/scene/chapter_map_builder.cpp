#include "engine/animation/spline_path.h"
#include "engine/assets/asset_reference.h"
#include "engine/base/gradient.h"
#include "engine/base/ordered_map.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/ui/map/scene/map_materials.h"
#include "game/ui/map/scene/map_scene_references.h"

namespace torvane {
namespace {

/// How one kind of land looks on the map.
struct MapBiome {
  void Describe(Archive& archive) {
    TORVANE_FIELDS(archive, ground, road, sky, props);
    TORVANE_OPTIONAL_FIELDS(archive, roadblock);
  }

  Color ground;
  Color road;
  Color sky;
  /// Scattered beside the road. One that is listed twice is twice as common.
  std::vector<AssetReferenceGameObject> props;
  /// The barrier before a chapter of this land, in its colours; none where empty.
  AssetReferenceGameObject roadblock;
};

/// One row of the map's table: a prologue or a chapter.
struct MapStop {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, biome, x, town); }

  std::string biome;
  /// How far the road has wandered to the side.
  float x = 0;
  AssetReferenceGameObject town;
};

// From a stop's place on the road, where the hero stands.
constexpr Vector3 kDaisTop{0, 0.6f, 0};
constexpr Vector3 kLookAt{0, 0, 6};
constexpr Vector3 kEnterAt{0, 0, 6};
constexpr Vector3 kTown{0, 0, 21};
constexpr float kTownSetBack = 9.5f;
constexpr Vector3 kMarker{0, 0, -3.5f};
constexpr Vector3 kStands[] = {{-6.2f, 0, 4}, {6.2f, 0, 4}, {4.4f, 0, 12}};
constexpr Vector3 kStandTop{0, 0.45f, 0};
/// A monster on a stand beside the road turns from the camera by so many degrees for each unit that it stands aside.
constexpr float kStandTurnPerUnit = 4;
/// The hero's walk to a new chapter begins this far before it.
constexpr float kApproach = 16;
/// The road is barred this far before a chapter that is not open yet, clear of the hero's walk into it.
constexpr float kRoadblockBefore = 22;
constexpr float kFacingCamera = 180;

}  // namespace

/// Lays the map out from its table of stops as the scene wakes: the land and the road, props and towns, and all the
/// points that `MapChapterScreenSceneReferences` holds. The island runs along +Z.
class ChapterMapBuilder : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _references, _fog, _biomes, _stops, _prologueCount, _stopDistance, _halfWidth,
                   _propsPerStop, _enterDistance, _dais);
  }

 private:
  static constexpr float kRoadHalfWidth = 1.7f;
  static constexpr float kMeshStep = 1;
  /// Land before the first stop and after the last, in stops.
  static constexpr int kMargin = 3;
  /// How far to the side of the road the camera's gaze may be swiped: the road, and the hero on it, stay in sight.
  static constexpr float kCameraReach = 6;
  /// How far along the road before the first stop and after the last the camera's gaze may be swiped.
  static constexpr float kCameraOverhang = 10;
  /// The camera mover holds a gaze this near the road as inside. It must lie further from the border than the
  /// mover's grip, or a gaze on the road would be taken for one beyond the border.
  static constexpr float kCameraInside = 0.5f;

  void Awake() override {
    BuildLand();
    for (int stop = -1; stop < StopCount() + kMargin - 1; ++stop) ScatterProps(stop);
    for (int stop = 0; stop < StopCount(); ++stop) {
      (stop < _prologueCount ? _references->Prologues : _references->Chapters).push_back(BuildStop(stop));
    }
    _references->IslandCameraBorder = {BuildLoop(kCameraReach, kCameraOverhang), BuildLoop(kCameraInside, 0)};
    BarTheRoad();

    std::vector<Color> skies;
    for (const MapStop& stop : _stops) skies.push_back(_biomes.at(stop.biome).sky);
    _fog->colours = Gradient::Even(skies);
    _fog->length = Length() - _stopDistance;

    MapSceneExtension::MoveGameObjectToMapLayer(*GetSceneObject());
  }

  int StopCount() const { return static_cast<int>(_stops.size()); }
  float Length() const { return _stopDistance * static_cast<float>(StopCount() - 1); }
  const MapStop& Stop(int index) const { return At(_stops, Clamp(index, 0, StopCount() - 1)); }
  const MapBiome& Biome(int stop) const { return _biomes.at(Stop(stop).biome); }
  Vector3 Place(int stop) const { return RoadAt(_stopDistance * static_cast<float>(stop)); }

  Vector3 RoadAt(float z) const {
    const int stop = FloorToInt(z / _stopDistance);
    return {SmoothStep(Stop(stop).x, Stop(stop + 1).x, z / _stopDistance - static_cast<float>(stop)), 0, z};
  }

  /// One land gives way to the next over a fifth of the way between their stops, from `kFadeStart` to `kFadeEnd`.
  Color ColourAt(float z, Color MapBiome::* part) const {
    const int stop = FloorToInt(z / _stopDistance);
    return Color::Lerp(Biome(stop).*part, Biome(stop + 1).*part,
                       InverseLerp(kFadeStart, kFadeEnd, z / _stopDistance - static_cast<float>(stop)));
  }

  /// The road is let into the land, not laid over it, so that no pixel is drawn twice. Each edge across the land takes
  /// the colours of its own place, so that one land fades into the next smoothly, not in a band for each step of the
  /// mesh.
  void BuildLand() {
    constexpr float kVerge = 0.3f;
    MeshData land;
    for (float z = -kMargin * _stopDistance; z < Length() + kMargin * _stopDistance; z += kMeshStep) {
      const Vector3 near = RoadAt(z), far = RoadAt(z + kMeshStep);
      const auto strip = [&](float left, float right, Color MapBiome::* part, float darker = 0) {
        const Color nearColour = Color::Lerp(ColourAt(z, part), Color::Black, darker);
        const Color farColour = Color::Lerp(ColourAt(z + kMeshStep, part), Color::Black, darker);
        land.AddQuad(near + Vector3::Right * left, far + Vector3::Right * left, far + Vector3::Right * right,
                     near + Vector3::Right * right, nearColour, farColour);
      };
      constexpr float kVergeShade = 0.12f;
      strip(-_halfWidth, -kRoadHalfWidth - kVerge, &MapBiome::ground);
      strip(-kRoadHalfWidth - kVerge, -kRoadHalfWidth, &MapBiome::road, kVergeShade);
      strip(-kRoadHalfWidth, kRoadHalfWidth, &MapBiome::road);
      strip(kRoadHalfWidth, kRoadHalfWidth + kVerge, &MapBiome::road, kVergeShade);
      strip(kRoadHalfWidth + kVerge, _halfWidth, &MapBiome::ground);
    }
    const Ref<SceneObject> object = SceneObject::Create("land", GetTransform());
    object->AddComponent<MeshRenderer>()->mesh = New<Mesh>(std::move(land));
  }

  Vector3 TownPlace(int stop) const {
    const Vector3 road = RoadAt(Place(stop).z + kTown.z);
    return road + Vector3::Right * (road.x > Place(stop).x ? -kTownSetBack : kTownSetBack);
  }

  bool IsClear(Vector3 point, int stop) const {
    constexpr float kRoadClearance = 4, kStopClearance = 10.5f, kTownClearance = 6.5f;
    const auto isNear = [&](int index) {
      return Vector3::Distance(point, Place(index) + kEnterAt) < kStopClearance ||
             Vector3::Distance(point, TownPlace(index)) < kTownClearance;
    };
    return std::abs(point.x - RoadAt(point.z).x) > kRoadClearance && !isNear(stop) && !isNear(stop + 1);
  }

  /// Where one land begins to give way to the next, and where the next has taken over, as shares of the way between
  /// their stops.
  static constexpr float kFadeStart = 0.55f, kFadeEnd = 0.75f;
  /// How far the widest prop reaches from where it stands, as a share of the way between two stops.
  static constexpr float kPropReach = 0.06f;
  /// A prop is strewn from this much smaller than its model to this much larger.
  static constexpr float kSmallestProp = 0.8f, kLargestProp = 1.25f;

  void ScatterProps(int stop) {
    constexpr float kSpread = 42;
    RandomSource random(static_cast<uint64_t>(stop + kMargin));
    for (int i = 0; i < _propsPerStop; ++i) {
      const float along = random.Value();
      // Thickest near the road, where the camera is.
      const float aside = random.RangeFloat(-1, 1) * random.RangeFloat(kSpread / 3, kSpread);
      const Vector3 point = RoadAt(_stopDistance * (static_cast<float>(stop) + along)) + Vector3::Right * aside;
      if (!IsClear(point, stop)) continue;
      // A prop of either land on the fade between them would stand on the other's ground: a lava pool on the snow.
      const bool onTheFade = along > kFadeStart - kPropReach && along < kFadeEnd + kPropReach;
      if (onTheFade && &Biome(stop) != &Biome(stop + 1)) continue;

      const AssetReferenceGameObject prop = random.Pick(Biome(along < kFadeStart ? stop : stop + 1).props);
      const Ref<SceneObject> copy =
          Instantiate(prop.Load(), point, Quaternion::Euler(0, random.RangeFloat(0, 360), 0), GetTransform());
      copy->GetTransform()->SetLocalScale(copy->GetTransform()->LocalScale() *
                                          random.RangeFloat(kSmallestProp, kLargestProp));
    }
  }

  ChapterData BuildStop(int stop) {
    const Vector3 place = Place(stop);
    const Quaternion view = _references->DefaultCameraPosition->Rotation();
    const Quaternion facing = Quaternion::Euler(0, kFacingCamera, 0);
    Instantiate(_dais.Load(), place, facing, GetTransform());
    Instantiate(Stop(stop).town.Load(), TownPlace(stop), facing, GetTransform());

    ChapterData data{.TowerSpawnVFXPoint = Point(TownPlace(stop), facing),
                     .Marker = Point(place + kMarker, facing),
                     .LookChapter = Point(place + kLookAt - view * Vector3::Forward * _references->CameraHeight, view),
                     .EnterChapter = Point(place + kEnterAt - view * Vector3::Forward * _enterDistance, view),
                     .StartPlayerPoint = Point(RoadAt(place.z - kApproach), Quaternion::Identity),
                     .EndPlayerPoint = Point(place + kDaisTop, facing)};
    for (const Vector3& offset : kStands) {
      data.EnemyStands.push_back(Point(place + offset, facing));
      data.EnemySpawnPoints.push_back(
          Point(place + offset + kStandTop, Quaternion::Euler(0, kFacingCamera + offset.x * kStandTurnPerUnit, 0)));
    }
    return data;
  }

  /// Before each chapter, a barrier that stands until the chapter is open, so that the way on shows where play stops.
  /// It takes the colours of the chapter's land, though it stands where the land before still lies.
  void BarTheRoad() {
    const Shared<DisableObjectsOnChaptersWithPrevious> rule = New<DisableObjectsOnChaptersWithPrevious>();
    for (int chapter = 0; chapter < StopCount() - _prologueCount; ++chapter) {
      const AssetReferenceGameObject& roadblock = Biome(chapter + _prologueCount).roadblock;
      if (roadblock.IsEmpty()) continue;
      const Vector3 place = RoadAt(Place(chapter + _prologueCount).z - kRoadblockBefore);
      const Ref<SceneObject> block = Instantiate(roadblock.Load(), place, Quaternion::Identity, GetTransform());
      block->name = "roadblock" + std::to_string(chapter);
      rule->DisableObjects.push_back({.ChapterIndexes = {chapter}, .DisableObject = {block}});
    }
    if (!rule->DisableObjects.empty()) _references->AddActivationObjects(rule);
  }

  Ref<Transform> Point(Vector3 position, Quaternion rotation) const {
    const Ref<Transform> point = SceneObject::Create("point", GetTransform())->GetTransform();
    point->SetPositionAndRotation(position, rotation);
    return point;
  }

  /// Up the left of the road and down its right.
  Ref<SplinePath> BuildLoop(float halfWidth, float overhang) const {
    const Ref<SplinePath> path = SceneObject::Create("border", GetTransform())->AddComponent<SplinePath>();
    path->looped = true;
    path->waypoints.push_back(Place(0) + Vector3::Back * (overhang + halfWidth / 2));
    for (int stop = 0; stop < StopCount(); ++stop) path->waypoints.push_back(Place(stop) + Vector3::Left * halfWidth);
    path->waypoints.push_back(Place(StopCount() - 1) + Vector3::Forward * (overhang + halfWidth / 2));
    for (int stop = StopCount() - 1; stop >= 0; --stop)
      path->waypoints.push_back(Place(stop) + Vector3::Right * halfWidth);
    return path;
  }

  Ref<MapChapterScreenSceneReferences> _references;
  Ref<MapDynamicFog> _fog;
  OrderedMap<std::string, MapBiome> _biomes;
  std::vector<MapStop> _stops;
  int _prologueCount = 0;
  float _stopDistance = 40;
  float _halfWidth = 150;
  int _propsPerStop = 60;
  /// From the camera to the ground, behind the chapter's own screen.
  float _enterDistance = 40;
  AssetReferenceGameObject _dais;
};
TORVANE_TYPE(ChapterMapBuilder);

}  // namespace torvane
