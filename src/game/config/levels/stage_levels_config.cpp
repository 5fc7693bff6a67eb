/*
 * Turns a sheet page into stages, each with its mode, room pool, fallback rooms and slots.
 * UpdateData gathers the known room names, lets the parser match them against each stage's text,
 * and then shrinks the cache to the rooms that stages use. The parser walks down the page with one
 * cursor, _row, which its methods share and move, so the order of their calls matters. Doubtful
 * cells are reported through the page's Expect methods.
 */
#include "game/config/levels/stage_levels_config.h"

#include "engine/assets/sheets.h"
#include "engine/base/checked.h"
#include "engine/serial/archive.h"
#include "game/battle/room/environment/environment_type.h"
#include "game/config/levels/compressed_levels_container.h"
#include "game/core/helpers/parsing_helpers.h"

namespace torvane {

TORVANE_TYPE(StageLevelsConfig);

namespace {

/// Reads a page of blocks: a title row, a row that describes the stage, and a row for each of its slots.
class StageLevelsConfigParser {
 public:
  // Keeps references only, so the page and the room names must outlive the parser and stay
  // unchanged while it runs.
  StageLevelsConfigParser(const SheetPage& page, const std::vector<std::string>& rooms) : _page(page), _rooms(rooms) {}

  std::vector<StageLevels> ParseStageLevelsConfig() {
    std::vector<StageLevels> stages;
    // With a title on row 2, the stage is on row 3 and its slots are on 4 to 6. ParseStageLevels
    // then leaves the cursor on row 7, where the next title is looked for. A row without a room
    // text adds no stage.
    for (_row = kFirstRow; !Cell(kTitle).empty();) {
      ++_row;
      if (!Cell(kRoomPrefix).empty()) stages.push_back(ParseStageLevels());
    }
    _page.ExpectEnd(_row, kType, "a slot, or a stage's title in the first column");
    return stages;
  }

 private:
  /// The page's row of headings is no title.
  static constexpr int kFirstRow = 2;
  // The order is that of the sheet's columns, counted from 1; moving an entry shifts the ones
  // after it.
  enum Column {
    kTitle = 1,
    kMode,
    kChest,
    kRoomPrefix,
    kType,
    kForce,
    kHealth,
    kAttack,
    kGold,
    kExperience,
    kEnvironment
  };

  const std::string& Cell(Column column) const { return _page.Cell(_row, column); }
  float Number(Column column) const { return Helpers::CellToFloatOrLog(_page, _row, column); }

  StageLevels ParseStageLevels() {
    StageLevels stage{.StageMode = StageModeExtensions::StringToStageMode(Cell(kMode)), .ChestId = Cell(kChest)};
    // Converting the mode back shows up a misspelling: "Dungeons" becomes Linear, which no longer
    // equals the cell.
    _page.Expect(_row, kMode, StageModeExtensions::StageModeToString(stage.StageMode) == Cell(kMode),
                 "needs Linear, Dungeon, MobArena, Rush or Portal: any other word is read as Linear");
    // The room pool draws each room, and the stage's own rooms are what a pool that draws none falls back on.
    _page.ExpectKey(_row, kChest, "room pool");
    for (const std::string& room : _rooms) {
      // The text may stand anywhere in the name, not just at its start: "12" also matches "a_120".
      if (room.find(Cell(kRoomPrefix)) != room.npos) stage.Rooms.push_back(room);
    }
    // With no room names known nothing could match, so the check is passed over.
    _page.Expect(_row, kRoomPrefix, _rooms.empty() || !stage.Rooms.empty(),
                 "is part of no room's name: the stage would have no room to fall back on");
    // Kept because ParseLevelConfigs moves the cursor, and the message belongs to the stage's row.
    const int stageRow = _row;
    stage.Levels = ParseLevelConfigs();
    _page.Expect(stageRow, kType, !stage.Levels.empty(),
                 "needs a slot on the rows under it: a stage without one has no room to play");
    return stage;
  }

  /// Leaves the cursor on the first row under them whose type is empty.
  std::vector<Level> ParseLevelConfigs() {
    std::vector<Level> levels;
    for (++_row; !Cell(kType).empty(); ++_row) levels.push_back(ParseLevelConfig());
    return levels;
  }

  Level ParseLevelConfig() const {
    const LevelType type = LevelTypeExtensions::StringToLevelType(Cell(kType));
    _page.Expect(_row, kType, type != LevelType::Unidentified,
                 "needs Start, Common, NPC or Boss: the game knows no other kind of slot");
    _page.Expect(_row, kEnvironment, TryParseEnum<EnvironmentType>(Cell(kEnvironment)).has_value(),
                 fmt::format("'{}' names no kind of scenery (EnvironmentType): the room would keep the one that "
                             "its grid stores, and not look like the stage",
                             Cell(kEnvironment)));
    return {type,          Number(kForce),      Number(kHealth),   Number(kAttack),
            Number(kGold), Number(kExperience), Cell(kEnvironment)};
  }

  const SheetPage& _page;
  const std::vector<std::string>& _rooms;
  int _row = 0;
};

}  // namespace

void StageLevelsConfig::Describe(Archive& archive) {
  GDDownloadable::Describe(archive);
  archive.Fields("_levelsContainer, _stageLevels", {_levelsContainer, StageLevels});
}

void StageLevelsConfig::UpdateData(Action<> callback) {
  // Without a container, the rooms of the stages held so far serve as the known names.
  UpdateRoomsCashed();
  if (_levelsContainer) _roomsCached = _levelsContainer->LevelNames();
  StageLevels = StageLevelsConfigParser(Page(FirstPageId()), _roomsCached).ParseStageLevelsConfig();
  // Has to follow the parsing, which reads this same cache.
  UpdateRoomsCashed();
  callback();
}

float StageLevelsConfig::GetEnemyForce(int chapterIndex) const {
  // Chapters past the last stage use the last one: with 5 stages, index 7 becomes 4. The force is
  // that of the stage's first slot.
  return First(At(StageLevels, std::min(chapterIndex, Count(StageLevels) - 1)).Levels).ForceRank;
}

void StageLevelsConfig::UpdateRoomsCashed() {
  _roomsCached.clear();
  // A room that two stages share is listed twice.
  for (const auto& stage : StageLevels) _roomsCached.insert(_roomsCached.end(), stage.Rooms.begin(), stage.Rooms.end());
}

}  // namespace torvane
