#include "game/battle/room/levels/room_paths.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>
#include <string_view>

#include "engine/assets/assets.h"
#include "engine/assets/prefabs.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/drawn_shape.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/enum_names.h"
#include "game/battle/ai/attack_types.h"
#include "game/battle/characters/character_configs.h"
#include "game/battle/room/obstacles/obstacle_prefabs_config.h"
#include "game/battle/traps/trap_type_name.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/core/helpers/parsing_helpers.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/presentation/camera/camera_settings_config.h"

namespace torvane {
namespace {

/// What an obstacle covers on the floor, in world units.
struct Footprint {
  Vector2 min;
  Vector2 max;
  /// It rises above the line of the hero's shots and sight.
  bool stopsShots = false;
  std::string key;

  bool Covers(Vector2 point) const { return point.x > min.x && point.x < max.x && point.y > min.y && point.y < max.y; }

  float DistanceTo(Vector2 point) const {
    const Vector2 outside{std::max({min.x - point.x, 0.f, point.x - max.x}),
                          std::max({min.y - point.y, 0.f, point.y - max.y})};
    return outside.Magnitude();
  }

  /// The segment from `from` to `to` touches it.
  bool Crosses(Vector2 from, Vector2 to) const {
    float enter = 0, leave = 1;
    const Vector2 delta = to - from;
    for (const auto [start, step, low, high] :
         {std::tuple{from.x, delta.x, min.x, max.x}, std::tuple{from.y, delta.y, min.y, max.y}}) {
      if (step == 0) {
        if (start < low || start > high) return false;
        continue;
      }
      float near = (low - start) / step, far = (high - start) / step;
      if (near > far) std::swap(near, far);
      enter = std::max(enter, near);
      leave = std::min(leave, far);
      if (enter > leave) return false;
    }
    return true;
  }
};

/// The traps that hurt the hero where they stand: a saw runs along its rail, and the others push, slow or carry him.
constexpr std::string_view kStandingTrapsThatHurt[] = {
    TrapTypeName::ForestSpikes, TrapTypeName::SteelSpikes, TrapTypeName::FloorSpears, TrapTypeName::GeyserIce,
    TrapTypeName::GeyserSwamp,  TrapTypeName::GeyserFire,  TrapTypeName::GhostlyHands};

/// The traps whose saws and blocks ride to and fro along their cells, through whatever stands on them.
constexpr std::string_view kRails[] = {TrapTypeName::Chainsaw, TrapTypeName::MoveBlock};

/// The longest room that a stage takes. The benchmarks' hall is longer, and no player meets it.
constexpr int kLongestPlayedRoom = 21;
/// A room this short shows whole, its near end above the stick. In a longer one, which the camera shows smaller, the
/// thumb that comes down on the stick to steer covers this many rows at the hero's end: it would hide what starts in
/// them.
constexpr int kRoomThatShowsWhole = 13;
constexpr int kRowsUnderTheStick = 4;

/// How many columns from the gate's a neutral who makes an offer stands, clear of the circle in which he answers a
/// hero who walks up its column.
constexpr int kNeutralsOffTheGate = 3;

/// What a player must see of a neutral over the dialog of his offer: his figure from his knees to his face, over his
/// feet, and across his body.
constexpr float kNeutralsFigure[] = {0.5f, 1.5f, 2.5f};
constexpr float kNeutralsWidth[] = {-0.4f, 0.f, 0.4f};

/// The four cells that share a side with a cell.
constexpr Vector2Int kSides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

Vector2 FloorOf(Vector3 point) { return {point.x, point.z}; }

/// How far the hero's mesh, the narrowest that anyone walks, keeps his middle from obstacles and the floor's edge.
float HerosRadius() { return NavMesh::AgentTypes().front().radius; }

Vector2 CentreOf(Vector2Int cell) { return FloorOf(Helpers::CalculatePositionByCellWithOffset({cell.x, 0, cell.y})); }

/// The obstacles that stand in the room. A barrier without a collider, which the tutorial lifts once its lesson is
/// learnt, stands in nobody's way for good, and is left out.
std::vector<Footprint> FootprintsOf(const LevelInfoData& room) {
  const auto config = Assets::Load<ObstaclePrefabsConfig>("config/obstacles");
  std::vector<Footprint> footprints;
  for (const ObstacleSpawnConfig& obstacle : room.ObstacleElements) {
    const std::string prefabKey = config->GetAssetRefByKeyEnv(obstacle.ObstacleTypeName, room.EnvironmentType).Key();
    if (prefabKey.empty()) continue;  // the content check reports the key
    const Ref<SceneObject> prefab = Prefabs::Get(prefabKey);
    const Ref<BoxCollider> box = prefab ? prefab->GetComponent<BoxCollider>() : nullptr;
    if (!box || box->IsTrigger()) continue;
    const Vector3 scale = prefab->GetTransform()->LocalScale();
    const Vector3 size = box->Size(), offset = box->Center();
    Vector3 half{size.x * scale.x / 2, size.y * scale.y / 2, size.z * scale.z / 2};
    const Vector3 centre{offset.x * scale.x, offset.y * scale.y, offset.z * scale.z};
    // A quarter turn lays it the other way.
    if (const int quarters = RoundToInt(obstacle.Rotation.y / 90); quarters % 2 != 0) std::swap(half.x, half.z);
    const Vector2 middle = FloorOf(obstacle.GetPosition()) + Vector2{centre.x, centre.z};
    footprints.push_back({middle - Vector2{half.x, half.z}, middle + Vector2{half.x, half.z},
                          centre.y + half.y > GameConstants::StandartRayCastOffsetYAxis, obstacle.ObstacleTypeName});
  }
  return footprints;
}

/// How far the mesh that a monster walks keeps its middle from obstacles and the floor's edge: that of the agent type
/// that the enemy factory picks for its body.
float MeshRadiusOf(const std::string& monster, EnvironmentType environment) {
  const auto config = Assets::Load<PrefabsConfig>(PrefabsConfig::kKey);
  const std::string prefabKey =
      config->EnemyConfig->GetAssetRefByKeyEnv(Helpers::GetEnemyKeyWithoutLevelDifficulty(monster), environment).Key();
  const Ref<SceneObject> prefab = prefabKey.empty() ? nullptr : Prefabs::Get(prefabKey);
  const Ref<NavMeshAgent> agent = prefab ? prefab->GetComponent<NavMeshAgent>() : nullptr;
  const std::vector<NavMeshAgentType>& types = NavMesh::AgentTypes();
  if (!agent) return types.front().radius;  // the content check reports the view
  const auto sizes = Assets::Load<EnemyNavMeshAgentSizeConfig>("config/characters/agent_sizes");
  const int type =
      NavMesh::FindAgentType(sizes->GetAgentTypeWithMinimumRadius(agent->radius)).value_or(agent->agentTypeId);
  return type >= 0 && type < std::ssize(types) ? types[type].radius : types.front().radius;
}

/// Where the middle of a walker can go whose mesh keeps it `radius` from every obstacle and from the floor's edge,
/// sampled finely enough to find the gaps that a baked mesh leaves.
class BodyWalk {
 public:
  static constexpr float kStep = 0.25f;

  BodyWalk(const LevelInfoData& room, const std::vector<Footprint>& footprints, float radius) {
    constexpr float kHalfCell = GameConstants::CellSizeMultiplier / 2.f;
    _origin = CentreOf({0, 0}) - Vector2{kHalfCell, kHalfCell} + Vector2{kStep / 2, kStep / 2};
    const Vector2 far = CentreOf({room.FieldWidth - 1, room.FieldLength - 1}) + Vector2{kHalfCell, kHalfCell};
    _radius = radius;
    _columns = ToInt((far.x - _origin.x) / kStep) + 1;
    _rows = ToInt((far.y - _origin.y) / kStep) + 1;
    _free.assign(_columns * _rows, false);
    _region.assign(_columns * _rows, -1);
    const Vector2 near = _origin - Vector2{kStep / 2, kStep / 2};
    _nearEnd = near.y, _farEnd = far.y;
    for (int z = 0; z < _rows; ++z) {
      for (int x = 0; x < _columns; ++x) {
        const Vector2 point = PointOf(x, z);
        const float toEdge = std::min({point.x - near.x, far.x - point.x, point.y - near.y, far.y - point.y});
        _free[z * _columns + x] = toEdge > radius && std::ranges::all_of(footprints, [&](const Footprint& each) {
                                    return each.DistanceTo(point) > radius;
                                  });
      }
    }
  }

  /// Whether a walker that starts at `from` comes within `reach` of `to`. It starts where the game puts it, at the
  /// nearest point that its mesh has.
  bool Reaches(Vector2 from, Vector2 to, float reach) {
    const std::optional<int> start = Nearest(from);
    if (!start) return false;
    const int region = RegionOf(*start);
    for (int i = 0; i < std::ssize(_free); ++i) {
      if (_region[i] == region && Vector2::Distance(PointOf(i % _columns, i / _columns), to) <= reach) return true;
    }
    return false;
  }

  /// A stretch of floor that the walker's middle crosses without leaving it: how far it reaches along the room, and
  /// a point in it.
  struct Stretch {
    float nearest = 0, farthest = 0;
    Vector2 point;
    /// It reaches an end of the room, as near to its edge as the walker's mesh goes.
    bool open = false;
  };

  std::vector<Stretch> Stretches() {
    std::map<int, Stretch> stretches;
    for (int i = 0; i < std::ssize(_free); ++i) {
      if (!_free[i]) continue;
      const Vector2 point = PointOf(i % _columns, i / _columns);
      Stretch& stretch = stretches.try_emplace(RegionOf(i), Stretch{point.y, point.y, point}).first->second;
      stretch.nearest = std::min(stretch.nearest, point.y), stretch.farthest = std::max(stretch.farthest, point.y);
      stretch.open = stretch.open || point.y - _nearEnd <= _radius + kStep || _farEnd - point.y <= _radius + kStep;
    }
    std::vector<Stretch> all;
    for (const auto& [region, stretch] : stretches) all.push_back(stretch);
    return all;
  }

 private:
  Vector2 PointOf(int x, int z) const { return _origin + Vector2{x * kStep, z * kStep}; }

  std::optional<int> Nearest(Vector2 point) const {
    std::optional<int> nearest;
    float best = 0;
    for (int i = 0; i < std::ssize(_free); ++i) {
      if (!_free[i]) continue;
      const float distance = Vector2::Distance(PointOf(i % _columns, i / _columns), point);
      if (!nearest || distance < best) nearest = i, best = distance;
    }
    return nearest;
  }

  int RegionOf(int start) {
    if (_region[start] >= 0) return _region[start];
    const int region = _regions++;
    std::deque<int> next{start};
    _region[start] = region;
    while (!next.empty()) {
      const int at = next.front();
      next.pop_front();
      const int x = at % _columns, z = at / _columns;
      for (const Vector2Int side : kSides) {
        const int tx = x + side.x, tz = z + side.y;
        if (tx < 0 || tx >= _columns || tz < 0 || tz >= _rows) continue;
        const int to = tz * _columns + tx;
        if (!_free[to] || _region[to] >= 0) continue;
        _region[to] = region;
        next.push_back(to);
      }
    }
    return region;
  }

  Vector2 _origin;
  float _radius = 0, _nearEnd = 0, _farEnd = 0;
  int _columns = 0, _rows = 0, _regions = 0;
  std::vector<bool> _free;
  std::vector<int> _region;
};

/// What a prop draws and whether it is tall.
struct PropLook {
  /// In its prefab's own space.
  DrawnShape drawn;
  /// Its collider rises above the hero's line of sight.
  bool tall = false;
};

/// Walks a room's grid as the hero and its monsters would, and tells what in it stands in their way.
class RoomWalk {
 public:
  RoomWalk(const LevelInfoData& room, std::set<EnvironmentType> looks)
      : _room(room),
        _footprints(FootprintsOf(room)),
        _reached(room.FieldWidth * room.FieldLength, false),
        _looks(std::move(looks)) {}

  std::vector<std::string> Problems() {
    const Vector2Int start = CellOf(_room.PlayerSpawnPointPosition.Cell);
    const Vector2Int gate{kGateColumn, _room.FieldLength - 1};
    if (!Inside(start)) return {fmt::format("the hero's start {} is outside the room", Name(start))};
    CheckTheEnds(start, gate);
    Walk(start);
    if (!Reached(gate))
      Report(fmt::format("the hero cannot walk from his start {} to the gate's cell {}", Name(start), Name(gate)));
    const auto monsters = Assets::Load<MonsterCharacteristicsContainer>(MonsterCharacteristicsContainer::kKey);
    for (const EnemySpawnConfig& enemy : _room.EnemySpawnPointPositions) CheckMonster(enemy, *monsters, start);
    if (HoldsABoss(*monsters)) CheckDeadEnds(), CheckTheStrips(*monsters);
    CheckTheStraightWay(start, gate);
    CheckThePocketAhead(start, gate);
    CheckTheNeutrals();
    CheckTheNeutralsInView();
    return std::move(_problems);
  }

 private:
  /// The hero's start and the gate's cell hold no obstacle or trap, and his first step up meets no obstacle.
  void CheckTheEnds(Vector2Int start, Vector2Int gate) {
    for (const auto& [cell, what] : {std::pair{start, "the hero's start"}, std::pair{gate, "the gate's cell"}}) {
      if (const Footprint* obstacle = ObstacleOn(cell))
        Report(fmt::format("{} {} is inside the obstacle {}", what, Name(cell), obstacle->key));
      for (const TrapConfig& trap : _room.Traps) {
        if (LiesOn(trap, cell)) Report(fmt::format("{} {} has the trap {} on it", what, Name(cell), trap.TrapTypeName));
      }
    }
    // A player's first touch pushes the hero up the room, towards the gate.
    if (const Footprint* obstacle = ObstacleOn(start + Vector2Int{0, 1}))
      Report(fmt::format("the hero's first step up from his start {} runs into the obstacle {}", Name(start),
                         obstacle->key));
  }

  void CheckMonster(const EnemySpawnConfig& enemy, const MonsterCharacteristicsContainer& monsters, Vector2Int start) {
    const Vector2Int cell = CellOf(enemy.Cell);
    const std::string who = fmt::format("{} at {}{}", enemy.EnemyTypeName, Name(cell),
                                        enemy.WaveNumber > 0 ? fmt::format(" in wave {}", enemy.WaveNumber + 1) : "");
    // It would strike before the hero has moved.
    if (std::max(std::abs(cell.x - start.x), std::abs(cell.y - start.y)) <= 1)
      Report(fmt::format("{} starts on or beside the hero's start {}", who, Name(start)));
    if (const Footprint* obstacle = ObstacleOn(cell))
      return Report(fmt::format("{} starts inside the obstacle {}", who, obstacle->key));
    // The saw runs through its body, and the red ring that marks where a wave comes up lies over the rail.
    if (const TrapConfig* rail = RailOn(cell))
      Report(fmt::format("{} starts on the rail of the trap {}: set it off the rail", who, rail->TrapTypeName));
    if (_room.FieldLength > kRoomThatShowsWhole && _room.FieldLength <= kLongestPlayedRoom &&
        cell.y < kRowsUnderTheStick)
      Report(fmt::format("{} starts under the stick, in the {} rows at the hero's end", who, kRowsUnderTheStick));
    const auto row = monsters.GetById(enemy.EnemyTypeName);
    const int moving =
        row ? row->Characteristics->MainParams->IntOr(CharacteristicsNames::TypeMoving, GameConstants::UnitIsGrounded)
            : GameConstants::UnitIsGrounded;
    // The camera looks up the room from the hero's end, over his head: a prop that rises above his shots hides the
    // cell just behind it, and a monster that starts there in the open comes at him from nowhere. One that flies is
    // seen over it; one in a keep or a bay, with props or the wall at its sides, is seen to be kept there.
    if (const Footprint* prop = ObstacleOn(cell - Vector2Int{0, 1});
        prop && prop->stopsShots && moving != GameConstants::UnitIsFlyable && IsOpen(cell + Vector2Int{-1, 0}) &&
        IsOpen(cell + Vector2Int{1, 0}))
      Report(
          fmt::format("{} starts just behind the tall obstacle {}, which hides it from the camera: set it beside "
                      "or before it",
                      who, prop->key));
    if (moving == GameConstants::UnitIsGrounded) {
      if (!Reached(cell))
        Report(fmt::format("{} walks, but no way on foot leads from the hero's start to it", who));
      else if (!ReachesTheHero(enemy.EnemyTypeName, cell))
        Report(fmt::format("{} walks, but its body is too wide for any way to the hero's start", who));
      return;
    }
    if (!InSight(cell))
      Report(fmt::format("{} does not walk, and no cell that the hero can walk to has a clear shot at it", who));
  }

  bool HoldsABoss(const MonsterCharacteristicsContainer& monsters) const {
    return std::ranges::any_of(_room.EnemySpawnPointPositions, [&](const EnemySpawnConfig& enemy) {
      const auto row = monsters.GetById(enemy.EnemyTypeName);
      return row &&
             row->Characteristics->MainParams->StringOr(CharacteristicsNames::MonsterType) == Helpers::EnemyBossType;
    });
  }

  /// A player walks straight up from his start to the gate, and nothing but its look warns of a trap: one that lies
  /// alone on that way, with none near it in its row to show that the row must be threaded, he walks into. A row of
  /// them, or a weave, he sees that he must cross.
  void CheckTheStraightWay(Vector2Int start, Vector2Int gate) {
    const std::vector<std::pair<Vector2Int, std::string_view>> hurting = CellsOfTrapsThatHurt();
    const auto trapped = [&](Vector2Int cell) {
      return std::ranges::any_of(hurting, [&](const auto& trap) { return trap.first == cell; });
    };
    for (const auto& [cell, name] : hurting) {
      if (cell.x != start.x || cell.y <= start.y || cell.y >= gate.y) continue;
      const bool alone =
          std::ranges::none_of(std::array{-2, -1, 1, 2}, [&](int dx) { return trapped({cell.x + dx, cell.y}); });
      if (alone)
        Report(
            fmt::format("the trap {} at {} lies alone on the straight way from the hero's start to the gate: set it "
                        "two cells or more off his column",
                        name, Name(cell)));
    }
  }

  /// A player walks straight up from his start to the gate, and slides round an obstacle that stands alone on his
  /// column, or a wall that he sees he must go round. Where the first one he meets closes a nook with two more at its
  /// sides, open only towards him, he walks into it and stops dead, and must back out to find his way.
  void CheckThePocketAhead(Vector2Int start, Vector2Int gate) {
    for (Vector2Int cell = start; cell.y < gate.y; cell.y++) {
      const Footprint* ahead = ObstacleOn(cell + Vector2Int{0, 1});
      if (!ahead) continue;
      if (cell != start && !IsOpen(cell + Vector2Int{-1, 0}) && !IsOpen(cell + Vector2Int{1, 0}))
        Report(
            fmt::format("{} on the straight way from the hero's start to the gate is a nook that the obstacle {} "
                        "closes ahead and others at both sides: a player who walks up to the gate walks into it",
                        Name(cell), ahead->key));
      return;
    }
  }

  /// A hero who walks out of a cleared room heads for the gate from wherever the fight left him, and meets whoever
  /// stands near its column: a neutral who makes an offer stands well to one side, where a player who wants him walks
  /// over to him. An angel gives for nothing, and may stand in the way. None stands against a side wall.
  void CheckTheNeutrals() {
    for (const NeutralNpcConfig& neutral : _room.NeutralNpc) {
      const Vector2Int cell = CellOf(neutral.Cell);
      // The circle that a neutral answers in reaches most of a cell round him: by a side wall it runs under the wall
      // and out over the scenery, and he stands pressed against it.
      if (cell.x == 0 || cell.x == _room.FieldWidth - 1)
        Report(fmt::format("the {} at {} stands against the side wall, his circle under it: set him a column in",
                           EnumName(neutral.NeutralNpcType), Name(cell)));
      if (neutral.NeutralNpcType == NeutralNpcEnum::Angel || neutral.NeutralNpcType == NeutralNpcEnum::TimeAngel)
        continue;
      if (std::abs(cell.x - kGateColumn) < kNeutralsOffTheGate)
        Report(fmt::format("the {} at {} stands on the way to the gate: set him {} cells or more off its column",
                           EnumName(neutral.NeutralNpcType), Name(cell), kNeutralsOffTheGate));
    }
  }

  /// The game's camera looks up the room over the hero's head, and a neutral's close-up, as the hero walks up to him,
  /// from a little above and before him, lower than the game's: a tall prop that rises just before the neutral hides
  /// him in one of them, over the dialog of his offer. Each look that the stages dress the room in is measured, by the
  /// triangles that each prop draws there.
  void CheckTheNeutralsInView() {
    if (_room.NeutralNpc.empty()) return;
    const auto config = Assets::Load<ObstaclePrefabsConfig>("config/obstacles");
    const auto closeUps = Assets::Load<NpcCameraConfig>("config/presentation/NpcCameraConfig");
    const float pitch =
        Assets::Load<CameraSettingsConfig>("config/presentation/CameraSettingsConfig")->Settings.angle.x * Deg2Rad;
    // Far enough up its line of sight to pass over every prop of the room.
    const Vector3 towardsTheGameCamera = Vector3{0, std::sin(pitch), -std::cos(pitch)} * 100;
    const std::set<EnvironmentType> looks = _looks.empty() ? std::set<EnvironmentType>{_room.EnvironmentType} : _looks;
    for (const NeutralNpcConfig& neutral : _room.NeutralNpc) {
      const Vector3 feet = neutral.GetPosition();
      const Vector3 closeUp = feet - closeUps->GetCameraView(neutral.NeutralNpcType).CameraTransformOffset;
      for (const ObstacleSpawnConfig& obstacle : _room.ObstacleElements) {
        for (const EnvironmentType environment : looks) {
          const std::string key = config->GetAssetRefByKeyEnv(obstacle.ObstacleTypeName, environment).Key();
          const std::optional<PropLook> look = LookOf(key);
          if (!look || !look->tall) continue;
          const std::optional<std::string_view> view =
              HidingView(*look, Matrix4::TRS(obstacle.GetPosition(), obstacle.GetRotation(), Vector3::One), feet,
                         closeUp, towardsTheGameCamera);
          if (!view) continue;
          const std::string who = EnumName(neutral.NeutralNpcType);
          Report(
              fmt::format("the {} at {} stands behind the tall obstacle {} at {}, which hides the {} in the {} in "
                          "the look of {} ({}): set the obstacle aside",
                          who, Name(CellAt(FloorOf(feet))), obstacle.ObstacleTypeName, Name(CellOf(obstacle.Cell)), who,
                          *view, EnumName(environment), key));
          break;
        }
      }
    }
  }

  /// The view in which a prop, placed by `place`, hides a neutral who stands at `feet`, if any: a line from his
  /// figure to the camera passes through one of its triangles.
  static std::optional<std::string_view> HidingView(const PropLook& look, const Matrix4& place, Vector3 feet,
                                                    Vector3 closeUp, Vector3 towardsTheGameCamera) {
    const DrawnShape placed = look.drawn.Transformed(place);
    for (const float height : kNeutralsFigure) {
      for (const float aside : kNeutralsWidth) {
        const Vector3 point = feet + Vector3{aside, height, 0};
        if (placed.Blocks(closeUp, point)) return "close-up";
        if (placed.Blocks(point, point + towardsTheGameCamera)) return "game's camera";
      }
    }
    return std::nullopt;
  }

  /// None for a key that names no prefab, or one that draws nothing.
  std::optional<PropLook> LookOf(const std::string& key) {
    if (const auto known = _propLooks.find(key); known != _propLooks.end()) return known->second;
    std::optional<PropLook> look;
    if (const Ref<SceneObject> prefab = key.empty() ? nullptr : Prefabs::Get(key)) {
      if (std::optional<DrawnShape> drawn = DrawnShape::Of(prefab->GetComponentsInChildren<Renderer>()))
        look = PropLook{std::move(*drawn)};
      const Ref<BoxCollider> box = prefab->GetComponent<BoxCollider>();
      if (look && box && !box->IsTrigger()) {
        const float scale = prefab->GetTransform()->LocalScale().y;
        look->tall = (box->Center().y + box->Size().y / 2) * scale > GameConstants::StandartRayCastOffsetYAxis;
      }
    }
    return _propLooks[key] = look;
  }

  /// A boss is wider than a cell and follows the hero: at the mouth of a cell that the walls and obstacles close on
  /// three sides he shuts him in, and his touch wears him down where no way out is left.
  void CheckDeadEnds() {
    for (int z = 0; z < _room.FieldLength; ++z) {
      for (int x = 0; x < _room.FieldWidth; ++x) {
        const Vector2Int cell{x, z};
        if (!Reached(cell)) continue;
        int closed = 0;
        for (const Vector2Int side : kSides) closed += !Inside(cell + side) || ObstacleOn(cell + side) ? 1 : 0;
        if (closed >= 3)
          Report(fmt::format("{} is closed on three sides, where the boss would shut the hero in", Name(cell)));
      }
    }
  }

  /// A boss who strikes strips of red ground down the whole room (`SquareAreaRoomAtt`) leaves the hero the ground
  /// between them, which the room's obstacles and the traps that hurt cut into stretches: one that they close at both
  /// ends, too short to step along out of a shell's or a summons's way while the ground burns, holds a hero who fled
  /// into it, and one by the wall may be all the safe ground near him. Strips down the props' own columns leave lanes
  /// that run the room's length.
  void CheckTheStrips(const MonsterCharacteristicsContainer& monsters) {
    /// The least that a stretch closed at both ends lets the hero move along it: two cells.
    constexpr float kRoomToStepAside = 2 * GameConstants::CellSizeMultiplier;
    std::vector<std::string> checked;
    for (const EnemySpawnConfig& enemy : _room.EnemySpawnPointPositions) {
      if (Contains(checked, enemy.EnemyTypeName)) continue;
      checked.push_back(enemy.EnemyTypeName);
      const auto row = monsters.GetById(enemy.EnemyTypeName);
      if (!row) continue;
      for (const Shared<ParametersDataCollection>& phase : row->Characteristics->PhasesParamsCollection) {
        if (phase->StringOr(CharacteristicsNames::AttackType) != AttackTypes::SquareAreaRoomAtt) continue;
        const std::vector<BodyWalk::Stretch> stretches =
            BodyWalk(_room, GroundStruckBy(*phase), HerosRadius()).Stretches();
        const std::string whose =
            fmt::format("the strips of {}'s phase {}", enemy.EnemyTypeName, phase->IntOr(CharacteristicsNames::Index));
        if (stretches.empty()) Report(fmt::format("{} leave the hero no ground to stand on", whose));
        for (const BodyWalk::Stretch& stretch : stretches) {
          if (stretch.open || stretch.farthest - stretch.nearest >= kRoomToStepAside) continue;
          Report(
              fmt::format("{} leave the hero at {} only a pocket of ground that obstacles or traps close at both ends: "
                          "run them down the props' columns",
                          whose, Name(CellAt(stretch.point))));
        }
      }
    }
  }

  const TrapConfig* RailOn(Vector2Int cell) const {
    for (const TrapConfig& trap : _room.Traps) {
      if (Contains(kRails, trap.TrapTypeName) && LiesOn(trap, cell)) return &trap;
    }
    return nullptr;
  }

  /// The cells of the traps that hurt the hero where he stands, each with its trap's type.
  std::vector<std::pair<Vector2Int, std::string_view>> CellsOfTrapsThatHurt() const {
    std::vector<std::pair<Vector2Int, std::string_view>> cells;
    for (const TrapConfig& trap : _room.Traps) {
      if (!Contains(kStandingTrapsThatHurt, trap.TrapTypeName)) continue;
      for (const TrapConfigCell& each : trap.Cells) cells.emplace_back(CellOf(each.Cell), trap.TrapTypeName);
    }
    return cells;
  }

  /// Where the hero may not wait while a phase's strips burn: the obstacles, the traps that hurt, and each strip as
  /// the strike finds him, a box that reaches its width's half to either side of its point, and its length's or
  /// width's, the greater, along the room.
  std::vector<Footprint> GroundStruckBy(const ParametersDataCollection& phase) const {
    const float halfWidth = phase.FloatOr(CharacteristicsNames::DmgAreaWidth) / 2;
    const float reach = std::max(halfWidth * 2, phase.FloatOr(CharacteristicsNames::DmgAreaLength));
    std::vector<Footprint> struck = _footprints;
    const Vector2 halfCell{GameConstants::CellSizeMultiplier / 2.f, GameConstants::CellSizeMultiplier / 2.f};
    for (const auto& [cell, trap] : CellsOfTrapsThatHurt()) {
      const Vector2 middle = CentreOf(cell);
      struck.push_back({middle - halfCell, middle + halfCell, false, std::string(trap)});
    }
    for (const Vector3 point : Helpers::GetVectors3FromStr(phase.StringOr(CharacteristicsNames::DmgAreaSpawnPoints))) {
      const Vector2 middle = CentreOf({RoundToInt(point.x), RoundToInt(point.z)});
      struck.push_back({middle - Vector2{halfWidth, reach}, middle + Vector2{halfWidth, reach}, false, "strip"});
    }
    return struck;
  }

  /// Marks every cell that the hero can walk to: across sides, since two obstacles that meet at a corner leave no gap.
  void Walk(Vector2Int start) {
    std::deque<Vector2Int> next{start};
    _reached[Index(start)] = !ObstacleOn(start);
    while (!next.empty()) {
      const Vector2Int cell = next.front();
      next.pop_front();
      if (!_reached[Index(cell)]) continue;
      for (const Vector2Int side : kSides) {
        const Vector2Int to = cell + side;
        if (!Inside(to) || _reached[Index(to)] || ObstacleOn(to)) continue;
        _reached[Index(to)] = true;
        next.push_back(to);
      }
    }
  }

  /// A walker as wide as the hero goes wherever he does; a wider one must find gaps that its mesh leaves open, and come
  /// near enough to touch him where he starts.
  bool ReachesTheHero(const std::string& monster, Vector2Int cell) {
    const float radius = MeshRadiusOf(monster, _room.EnvironmentType);
    if (radius <= HerosRadius()) return true;
    BodyWalk& walk = _bodyWalks.try_emplace(radius, _room, _footprints, radius).first->second;
    const Vector2 hero = CentreOf(CellOf(_room.PlayerSpawnPointPosition.Cell));
    return walk.Reaches(CentreOf(cell), hero, radius + HerosRadius() + BodyWalk::kStep);
  }

  bool InSight(Vector2Int target) const {
    for (int x = 0; x < _room.FieldWidth; ++x) {
      for (int z = 0; z < _room.FieldLength; ++z) {
        if (!_reached[Index({x, z})]) continue;
        const Vector2 from = CentreOf({x, z}), to = CentreOf(target);
        if (std::ranges::none_of(_footprints,
                                 [&](const Footprint& each) { return each.stopsShots && each.Crosses(from, to); }))
          return true;
      }
    }
    return false;
  }

  /// Floor of the room that no obstacle covers.
  bool IsOpen(Vector2Int cell) const { return Inside(cell) && !ObstacleOn(cell); }

  const Footprint* ObstacleOn(Vector2Int cell) const {
    const Vector2 centre = CentreOf(cell);
    const auto found = std::ranges::find_if(_footprints, [&](const Footprint& each) { return each.Covers(centre); });
    return found == _footprints.end() ? nullptr : &*found;
  }

  static Vector2Int CellOf(Vector3Int cell) { return {cell.x, cell.z}; }
  static bool LiesOn(const TrapConfig& trap, Vector2Int cell) {
    return std::ranges::any_of(trap.Cells, [&](const TrapConfigCell& each) { return CellOf(each.Cell) == cell; });
  }
  static Vector2Int CellAt(Vector2 point) {
    const Vector2 fromFirst = (point - CentreOf({0, 0})) / GameConstants::CellSizeMultiplier;
    return {RoundToInt(fromFirst.x), RoundToInt(fromFirst.y)};
  }
  bool Inside(Vector2Int cell) const {
    return cell.x >= 0 && cell.x < _room.FieldWidth && cell.y >= 0 && cell.y < _room.FieldLength;
  }
  bool Reached(Vector2Int cell) const { return Inside(cell) && _reached[Index(cell)]; }
  int Index(Vector2Int cell) const { return cell.y * _room.FieldWidth + cell.x; }
  /// As the grid is written: its first line is the far row.
  std::string Name(Vector2Int cell) const {
    return fmt::format("(row {}, column {})", _room.FieldLength - cell.y, cell.x + 1);
  }
  void Report(std::string problem) { _problems.push_back(std::move(problem)); }

  const LevelInfoData& _room;
  std::vector<Footprint> _footprints;
  std::vector<bool> _reached;
  std::map<float, BodyWalk> _bodyWalks;
  std::set<EnvironmentType> _looks;
  std::map<std::string, std::optional<PropLook>> _propLooks;
  std::vector<std::string> _problems;
};

}  // namespace

std::vector<std::string> RoomPaths::Problems(const LevelInfoData& room, std::set<EnvironmentType> looks) {
  return RoomWalk(room, std::move(looks)).Problems();
}

std::vector<Vector2Int> RoomPaths::CellsUnderObstacles(const LevelInfoData& room) {
  const std::vector<Footprint> footprints = FootprintsOf(room);
  std::vector<Vector2Int> cells;
  for (int z = 0; z < room.FieldLength; ++z) {
    for (int x = 0; x < room.FieldWidth; ++x) {
      const Vector2 centre = CentreOf({x, z});
      if (std::ranges::any_of(footprints, [&](const Footprint& each) { return each.Covers(centre); }))
        cells.push_back({x, z});
    }
  }
  return cells;
}

}  // namespace torvane
