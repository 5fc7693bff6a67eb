#include "game/battle/room/levels/room_grids.h"

#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/base/strings.h"
#include "engine/serial/archive.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/battle/room/levels/room_paths.h"
#include "game/battle/room/levels/stage_rooms.h"
#include "game/config/levels/stage_levels_config.h"
#include "game/config/levels/stream_utils.h"
#include "game/loot/chests/directional_lootbox_config.h"
#include "game/presentation/vfx/vfx_names.h"

namespace torvane {
namespace {

constexpr char kLegend[] = "legend";
constexpr char kCommonLegend[] = "rooms/legend";
constexpr float kSpawnTime = 0.8f;
constexpr float kDefaultWaveDelay = 15;
constexpr Vector3 kFacingTheHero{0, 180, 0};

/// Puts what the symbols of one room stand for into its record.
class GridReader {
 public:
  GridReader(Ref<LevelInfoData> room, YamlNode legend) : _room(std::move(room)), _legend(std::move(legend)) {}

  /// Answers the number of waves: the grids that stand side by side.
  int Read(const YamlNode& grid) {
    const std::vector<std::string> lines = Split(grid.Text(), '\n', SplitOptions::RemoveEmpty);
    if (lines.empty()) grid.Fail("the grid is empty");
    const int waves = Count(RowsOf(lines.front()));
    _inArena = waves > 1;
    _room->FieldLength = Count(lines);
    _room->FieldWidth = Count(First(RowsOf(lines.front())));

    int z = _room->FieldLength;
    for (const std::string& line : lines) {
      const std::vector<std::string> rows = RowsOf(line);
      const auto fits = [this](const std::string& row) { return Count(row) == _room->FieldWidth; };
      if (Count(rows) != waves || !std::ranges::all_of(rows, fits))
        grid.Fail(fmt::format("the row \"{}\" is not like the first", line));
      --z;
      for (int wave = 0; wave < waves; ++wave) {
        for (int x = 0; x < _room->FieldWidth; ++x) Place(grid, rows[wave][x], {x, 0, z}, wave);
      }
    }
    return waves;
  }

  /// Every cell that a symbol starts the hero on, in the grid's order. The record keeps the last.
  const std::vector<Vector3Int>& HeroStarts() const { return _heroStarts; }

 private:
  static std::vector<std::string> RowsOf(std::string_view line) { return Split(line, ' ', SplitOptions::RemoveEmpty); }

  void Place(const YamlNode& grid, char symbol, Vector3Int cell, int wave) {
    if (symbol == '.') return;
    const YamlNode* meaning = _legend.Find(std::string(1, symbol));
    if (!meaning) grid.Fail(fmt::format("'{}' is not in the legend", symbol));
    if (!meaning->IsList()) return Place(*meaning, cell, wave);
    for (const YamlNode& each : meaning->Items()) Place(each, cell, wave);
  }

  void Place(const YamlNode& meaning, Vector3Int cell, int wave) {
    if (meaning.IsScalar()) return Place(meaning.MakeMap({{"monster", meaning}}), cell, wave);
    meaning.AllowOnly({"monster", "obstacle", "trap", "npc", "start", "turn", "offset", "delay", "vfx", "data",
                       "cellData", "when", "chance", "chapter"});
    const bool isCharacter = meaning.Find("monster") || meaning.Find("npc");
    const CellConfig place{cell, meaning.Get("offset", Vector2::Zero).ToXZ(),
                           Vector3::Up * meaning.Get("turn", isCharacter ? kFacingTheHero.y : 0.f)};

    if (meaning.Find("monster")) {
      // A room's monsters stand there as it opens, but an arena's first wave comes up as the hero crosses its line,
      // about him, as the later waves do: each is marked on its spot before it stands there, since it hurts whoever
      // it comes up on.
      const float delay = meaning.Get("delay", wave > 0 || _inArena ? kSpawnTime : 0.f);
      _room->EnemySpawnPointPositions.push_back({place, delay, wave,
                                                 meaning.Get<std::string>("vfx", delay > 0 ? VfxNames::EnemySpawn : ""),
                                                 Key(meaning, "monster")});
    } else if (meaning.Find("obstacle")) {
      _room->ObstacleElements.push_back({place, Key(meaning, "obstacle")});
    } else if (meaning.Find("trap")) {
      PlaceTrap(Key(meaning, "trap"),
                {cell, meaning.Get<std::string>("data", ""), meaning.Get<std::string>("cellData", "")});
    } else if (const YamlNode* npc = meaning.Find("npc")) {
      _room->NeutralNpc.push_back(
          {place,
           npc->As<NeutralNpcEnum>(),
           {meaning.Get("chapter", 0), meaning.Get("when", DamageCondition::None), meaning.Get("chance", 0.f)}});
    } else if (const YamlNode& start = meaning.At("start"); start.Text() == "hero") {
      _room->PlayerSpawnPointPosition = place;
      _heroStarts.push_back(cell);
    } else if (start.Text() == "ally") {
      _room->AllySpawnPointPositions.push_back(place);
    } else {
      start.Fail("expected hero or ally");
    }
  }

  /// Cells of one type with the same data are one trap.
  void PlaceTrap(const std::string& type, TrapConfigCell cell) {
    for (TrapConfig& trap : _room->Traps) {
      if (trap.TrapTypeName == type && trap.Cells.front().Data == cell.Data)
        return trap.Cells.push_back(std::move(cell));
    }
    _room->Traps.push_back({type, {std::move(cell)}});
  }

  static std::string Key(const YamlNode& meaning, std::string_view kind) {
    const YamlNode& key = meaning.At(kind);
    ContentCheck::ExpectKey(kind, key.Text(), key.Where());
    return key.Text();
  }

  const Ref<LevelInfoData> _room;
  YamlNode _legend;
  bool _inArena = false;
  std::vector<Vector3Int> _heroStarts;
};

/// What fills a room's cells, as `Likeness` compares them: across, along, and what stands there.
using Layout = std::set<std::tuple<int, int, std::string>>;

Layout LayoutOf(const LevelInfoData& room) {
  Layout layout;
  for (const Vector2Int cell : RoomPaths::CellsUnderObstacles(room)) layout.emplace(cell.x, cell.y, "obstacle");
  for (const TrapConfig& trap : room.Traps) {
    for (const TrapConfigCell& cell : trap.Cells) layout.emplace(cell.Cell.x, cell.Cell.z, trap.TrapTypeName);
  }
  for (const EnemySpawnConfig& enemy : room.EnemySpawnPointPositions)
    layout.emplace(enemy.Cell.x, enemy.Cell.z, fmt::format("wave {}", enemy.WaveNumber));
  return layout;
}

float Likeness(const Layout& one, const Layout& other) {
  if (one.empty() && other.empty()) return 1;
  const auto shared = std::ranges::count_if(one, [&](const auto& mark) { return other.contains(mark); });
  return static_cast<float>(shared) / static_cast<float>(one.size() + other.size() - shared);
}

Layout Mirrored(const Layout& layout, int width) {
  Layout mirrored;
  for (const auto& [x, z, what] : layout) mirrored.emplace(width - 1 - x, z, what);
  return mirrored;
}

/// A dread boss's room is his plain form's, laid out alike on purpose: `room_frost_dread_ice_palace` of
/// `room_frost_ice_palace`.
bool IsDreadFormOf(std::string_view dread, std::string_view plain) {
  constexpr std::string_view kDread = "dread_";
  const std::size_t at = dread.find(kDread);
  return at != std::string_view::npos &&
         fmt::format("{}{}", dread.substr(0, at), dread.substr(at + kDread.size())) == plain;
}

float LikenessOf(const Layout& one, const Layout& other, int width) {
  return std::max(Likeness(one, other), Likeness(Mirrored(one, width), other));
}

YamlNode Over(const YamlNode& legend, const YamlNode* more) {
  YamlNode result = legend;
  if (!more || more->IsNull()) return result;
  for (const auto& [symbol, meaning] : more->Entries()) result = result.With(symbol, meaning);
  return result;
}

/// Room names are the top-level keys of every file but the common legend, and one name is one room.
void ForEachRoom(std::string_view folder,
                 const std::function<void(const std::string&, const YamlNode&, const YamlNode&)>& visit) {
  std::vector<std::string> names;
  for (const std::string& key : Content::Keys(folder)) {
    if (key == kCommonLegend) continue;
    const YamlNode file = Content::Definition(key);
    const YamlNode legend = file.Get(kLegend, YamlNode());
    for (const auto& [name, room] : file.Entries()) {
      if (name == kLegend) continue;
      if (Contains(names, name)) room.Fail("another room has this name");
      names.push_back(name);
      visit(name, room, legend);
    }
  }
}

/// A room as read, with the cells that its grid starts the hero on.
struct ReadRoom {
  Shared<LevelInfoData> data;
  std::vector<Vector3Int> heroStarts;
};

ReadRoom ReadWithStarts(std::string name, const YamlNode& room, const YamlNode& legend) {
  if (room.IsScalar()) return ReadWithStarts(std::move(name), room.MakeMap({{"grid", room}}), legend);
  room.AllowOnly({"grid", kLegend, "waveDelay", "environment"});

  const auto data = New<LevelInfoData>();
  data->LevelNamePrefix = std::move(name);
  data->EnvironmentType = room.Get("environment", EnvironmentType::Forest_2);
  GridReader reader(data, Over(Over(Content::Definition(kCommonLegend), &legend), room.Find(kLegend)));
  const int waves = reader.Read(room.At("grid"));
  data->Waves.assign(waves - 1, {room.Get("waveDelay", kDefaultWaveDelay)});
  return {data, reader.HeroStarts()};
}

/// The reader starts the hero on a cell of its own when no symbol says where, and on the last when several do; a room
/// of the game's own must say it once.
std::optional<std::string> HeroStartProblem(const LevelInfoData& room, const std::vector<Vector3Int>& starts) {
  if (starts.empty()) return "nothing starts the hero: draw his start, @, once";
  if (starts.size() == 1) return std::nullopt;
  std::vector<std::string> cells;
  for (const Vector3Int cell : starts)
    cells.push_back(fmt::format("(row {}, column {})", room.FieldLength - cell.z, cell.x + 1));
  return fmt::format("the hero starts on {} cells, {}: draw his start, @, once", starts.size(), Join(", ", cells));
}

}  // namespace

TORVANE_RAW_CONTENT(RoomGrids::kFolder);

Shared<LevelInfoData> RoomGrids::Read(std::string name, const YamlNode& room, const YamlNode& legend) {
  return ReadWithStarts(std::move(name), room, legend).data;
}

std::vector<CompressedLevelPair> RoomGrids::Pack(std::string_view folder) {
  std::vector<CompressedLevelPair> rooms;
  ForEachRoom(folder, [&](const std::string& name, const YamlNode& room, const YamlNode& legend) {
    rooms.push_back({name, StreamUtils::PackEngineData(*Read(name, room, legend))});
  });
  return rooms;
}

Shared<LevelInfoData> RoomGrids::Unpacked(std::string_view name) {
  const std::vector<CompressedLevelPair> rooms = Pack();
  const auto packed = std::ranges::find(rooms, name, &CompressedLevelPair::LevelName);
  if (packed == rooms.end()) throw ContentError(fmt::format("There is no room {} in {}/", name, kFolder));
  return StreamUtils::UnpackEngineData<LevelInfoData>(packed->LevelData);
}

std::string RoomGrids::PackedAsset(const std::vector<CompressedLevelPair>& rooms) {
  std::string text = fmt::format(
      "# Made by the build from {}/: edit the grids there.\ntype: CompressedLevelsSubContainer\n"
      "CompressedLevels:\n",
      kFolder);
  // Both are plain: names are the rooms' top-level keys, and the data is Base64.
  for (const CompressedLevelPair& room : rooms)
    text += fmt::format("  - [\"{}\", \"{}\"]\n", room.LevelName, room.LevelData);
  return text;
}

float RoomGrids::Likeness(const LevelInfoData& one, const LevelInfoData& other) {
  return LikenessOf(LayoutOf(one), LayoutOf(other), one.FieldWidth);
}

namespace {

/// The scenery that the stages' slots dress each room in, by room name: every slot whose pools may draw it.
std::map<std::string, std::set<EnvironmentType>, std::less<>> LooksOfRooms(const std::set<std::string>& rooms) {
  const auto pools = Assets::Load<DirectionalLootboxConfig>(DirectionalLootboxConfig::kRoomPoolsKey);
  const auto isRoom = [&](const std::string& name) { return rooms.contains(name); };
  std::map<std::string, std::set<EnvironmentType>, std::less<>> looks;
  for (const char* stages :
       {"config/levels/tutorial", "config/levels/prologue", "config/levels/chapters", "config/levels/hard_mode"}) {
    for (const StageLevels& stage : Assets::Load<StageLevelsConfig>(stages)->StageLevels) {
      for (int slot = 0; slot < std::ssize(stage.Levels); ++slot) {
        // The stages' own check tells a kind of scenery that the game does not know.
        const auto look = TryParseEnum<EnvironmentType>(stage.Levels[slot].EnvironmentType);
        if (!look) continue;
        for (const std::string& room : StageRooms::Drawn(*pools, stage.ChestId, isRoom, slot))
          looks[room].insert(*look);
      }
    }
  }
  return looks;
}

/// A room as the check read it: where its grid stands, its data, and how its cells are filled.
struct CheckedRoom {
  std::string where;
  Shared<LevelInfoData> room;
  Layout layout;
};

/// Reads every grid, reporting each room's mistakes and what keeps it from being played.
std::vector<CheckedRoom> ReadAndCheckRooms(ContentCheck& check) {
  std::vector<CheckedRoom> rooms;
  const auto looks = RoomGrids::Looks();
  ForEachRoom(RoomGrids::kFolder, [&](const std::string& name, const YamlNode& room, const YamlNode& legend) {
    check.Try(room.Where(), [&] {
      const auto [data, heroStarts] = ReadWithStarts(name, room, legend);
      if (const auto problem = HeroStartProblem(*data, heroStarts)) check.Report(room.Where(), *problem);
      const auto drawnIn = looks.find(name);
      for (const std::string& problem :
           RoomPaths::Problems(*data, drawnIn == looks.end() ? std::set<EnvironmentType>{} : drawnIn->second))
        check.Report(room.Where(), problem);
      rooms.push_back({room.Where(), data, LayoutOf(*data)});
    });
  });
  return rooms;
}

/// Reports each room of one size laid out so like an earlier one that a player takes one for the other.
void ReportLookAlikes(ContentCheck& check, const std::vector<CheckedRoom>& rooms) {
  for (auto later = rooms.begin(); later != rooms.end(); ++later) {
    const LevelInfoData& room = *later->room;
    for (auto earlier = rooms.begin(); earlier != later; ++earlier) {
      const LevelInfoData& other = *earlier->room;
      if (other.GridSize() != room.GridSize() || IsDreadFormOf(room.LevelNamePrefix, other.LevelNamePrefix) ||
          IsDreadFormOf(other.LevelNamePrefix, room.LevelNamePrefix))
        continue;
      const float likeness = LikenessOf(later->layout, earlier->layout, room.FieldWidth);
      if (likeness >= RoomGrids::kSameLayout) {
        check.Report(later->where,
                     fmt::format("its obstacles, traps and monsters' starts lie as those of {} do, {:.0f}% "
                                 "of them on the same cells: give it a layout of its own",
                                 other.LevelNamePrefix, likeness * 100));
      }
    }
  }
}

}  // namespace

std::map<std::string, std::set<EnvironmentType>, std::less<>> RoomGrids::Looks() {
  std::set<std::string> names;
  ForEachRoom(kFolder, [&](const std::string& name, const YamlNode&, const YamlNode&) { names.insert(name); });
  return LooksOfRooms(names);
}

// The packed form is made by the build; the check reads the grids themselves, and lists each room's mistake, what
// keeps it from being played, and the rooms of one size laid out so alike that a player takes one for the other.
TORVANE_CONTENT_CHECK([](ContentCheck& check) { ReportLookAlikes(check, ReadAndCheckRooms(check)); });

}  // namespace torvane
