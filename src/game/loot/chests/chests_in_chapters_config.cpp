/*
 * Reads the pages of a chest and chapter sheet into typed lists, then answers lookups on them by
 * room, chapter, stage or star count. UpdateData drives the load: it empties the old lists, runs
 * one loader for each page and calls back at the end. The loaders walk down from the first record
 * row and stop at the first blank key cell, so a gap in a page ends its data. The lookups read the
 * lists those loaders filled, and most have a fallback for a chapter that is not listed.
 */
#include "game/loot/chests/chests_in_chapters_config.h"

#include <set>

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/serial/properties.h"
#include "game/core/helpers/parsing_helpers.h"

namespace torvane {

TORVANE_TYPE(ChestsInChaptersConfig);

namespace {

/// Each page has a header row above its first record.
constexpr int kFirstRow = 2;
// Used by GetLevelForceInChapter only when no chapters are loaded at all.
constexpr int kDefaultLevelForce = 10;

}  // namespace

void ChestInRoomInfo::Describe(Archive& archive) { TORVANE_PROPERTIES(archive, ChestConfig, DropProbability); }

void ChestsInRoomInfo::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, LevelName, CountOfChests, ChestInRoomInfos);
}

// Maps each chest to its drop probability. The first entry wins for a repeated chest: 0.2 followed
// by 0.5 for the same name gives 0.2.
OrderedMap<std::string, float> ChestsInRoomInfo::ChestsPropabilityDictionary() const {
  OrderedMap<std::string, float> probabilities;
  for (const ChestInRoomInfo& chest : ChestInRoomInfos)
    probabilities.try_emplace(chest.ChestConfig, chest.DropProbability);
  return probabilities;
}

void ChestsInRoomsConfig::Describe(Archive& archive) { TORVANE_PROPERTIES(archive, ChestsInRoomInfos); }

void ChapterInfo::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, ChapterIndex, LevelForce, CurrencyDropForce, CurrencyDropForceHardMode, StarsCount);
}

void ChestsInChaptersConfig::Describe(Archive& archive) {
  GDDownloadable::Describe(archive);
  TORVANE_PROPERTIES(archive, ChestsInRoomsPageID, ModeDropParamsPageID, EquipForceInChapterInfoId,
                     OreDropByMaxStagePageID, TimeRewardPageID, ChestsInRoomsConfig, ChapterInfos);
}

// ClearData has to come first, because the mode, ore and time reward loaders append to their lists
// and a second update would otherwise double them. The callback is optional and runs after the
// last page is loaded.
void ChestsInChaptersConfig::UpdateData(Action<> callback) {
  ClearData();
  ChestsInRoomsConfig = LoadItem(kFirstRow);
  OrderedMap<std::string, int> occurrences;
  for (const ChestsInRoomInfo& room : ChestsInRoomsConfig.ChestsInRoomInfos) {
    // Testing for exactly 2 logs a repeated room once, even if it is listed three or more times.
    if (++occurrences[room.LevelName] == 2) LogError("Room info duplicate = {}", room.LevelName);
  }
  LoadItems();
  LoadModeDrop();
  LoadOreDropByMaxStage();
  LoadTimeReward();
  if (callback) callback();
}

void ChestsInChaptersConfig::ClearData() {
  ChestsInRoomsConfig = {};
  ChapterInfos.clear();
  ModeDropParams.clear();
  OreDrops.clear();
  SpeedRewards.clear();
  ClearCache();
}

// A room takes one row for its name and count, and its chests follow on the rows below. With a
// room in row 2 and chests in rows 3 and 4, row 5 has a blank chest cell, which ends the room and
// lets the outer loop try row 5 as the next one.
torvane::ChestsInRoomsConfig ChestsInChaptersConfig::LoadItem(int row) const {
  enum Column { kRoom = 1, kCount, kChest, kProbability };
  const SheetPage& page = Page(ChestsInRoomsPageID);
  // The qualifier is needed because the class has a field of the same name, which hides the type
  // here.
  torvane::ChestsInRoomsConfig rooms;
  std::set<std::string> listed;
  while (!page.Cell(row, kRoom).empty()) {
    ChestsInRoomInfo room{page.Cell(row, kRoom), page.Int(row, kCount)};
    page.Expect(row, kRoom, listed.insert(room.LevelName).second,
                "is listed again: the room drops the chests of its first listing only");
    // The increment comes before the read, so the room's own row is skipped and the row stays on
    // the first one without a chest.
    while (!page.Cell(++row, kChest).empty()) {
      page.ExpectKey(row, kChest, "chest");
      // A decimal comma is accepted: "0,25" becomes 0.25. Text that can't be parsed gives 0.
      room.ChestInRoomInfos.push_back(
          {page.Cell(row, kChest), TryParseFloat(Replace(page.Cell(row, kProbability), ",", ".")).value_or(0)});
    }
    rooms.ChestsInRoomInfos.push_back(std::move(room));
  }
  page.ExpectEnd(row, kChest, "a chest, or a room in the first column");
  return rooms;
}

namespace {

// Sheet columns, counted up from the first enumerator, so a name inserted in the middle shifts
// those after it.
enum ChapterColumn { kIndex = 2, kLevelForce, kDropForce, kStars, kHardDropForce };
enum ModeColumn { kMode = 1, kCoinChance, kCoinAmount };

}  // namespace

void ChestsInChaptersConfig::LoadItems() {
  const SheetPage& page = Page(EquipForceInChapterInfoId);
  ChapterInfos.clear();
  int row = kFirstRow;
  for (; !page.Cell(row, kIndex).empty(); ++row) ChapterInfos.push_back(ParseEquipForceInChapterInfo(page, row));
  page.ExpectEnd(row, kIndex, "a chapter's index");
}

ChapterInfo ChestsInChaptersConfig::ParseEquipForceInChapterInfo(const SheetPage& page, int row) const {
  // A drop force that is no number reads 0, and a chest that reckons its gold by it would then grant none.
  const auto force = [&](int column) {
    const std::optional<float> value = Helpers::TryStringToFloat(page.Cell(row, column));
    page.Expect(row, column, value.has_value(), "needs a number, or it reads 0");
    return value.value_or(0);
  };
  // The values are matched by position. The hard mode force goes before the stars, although its
  // column, 6, lies after theirs, 5.
  return {page.Int(row, kIndex), page.Int(row, kLevelForce), force(kDropForce), force(kHardDropForce),
          page.Int(row, kStars)};
}

void ChestsInChaptersConfig::LoadModeDrop() {
  const SheetPage& page = Page(ModeDropParamsPageID);
  int row = kFirstRow;
  for (; !page.Cell(row, kMode).empty(); ++row) ModeDropParams.push_back(ParseModeDropRow(page, row));
  page.ExpectEnd(row, kMode, "a mode");
}

ModeDropParamNames ChestsInChaptersConfig::ParseModeDropRow(const SheetPage& page, int row) const {
  ModeDropParamNames mode{page.Cell(row, kMode), ParseModeDrop(page, row, {kCoinChance, kCoinAmount})};
  // The slot number is the rarity, and OreColumns must hold a column pair for each slot.
  for (size_t rarity = 0; rarity < mode.OreDrops.size(); ++rarity)
    mode.OreDrops[rarity] = ParseModeDrop(page, row, OreColumns[rarity]);
  return mode;
}

DropNames ChestsInChaptersConfig::ParseModeDrop(const SheetPage& page, int row, std::pair<int, int> columns) {
  return {page.Cell(row, columns.first), page.Cell(row, columns.second)};
}

// Each column is a rarity and each row a stage. Column 2 is rarity 0, so column 4 gives rarity 2.
void ChestsInChaptersConfig::LoadOreDropByMaxStage() {
  constexpr int kCommonColumn = 2;
  const SheetPage& page = Page(OreDropByMaxStagePageID);
  int column = kCommonColumn;
  // The first record row decides how many columns are read: a blank there ends the loop.
  for (; !page.Cell(kFirstRow, column).empty(); ++column) {
    OreDrop drop{column - kCommonColumn};
    int row = kFirstRow;
    for (; !page.Cell(row, column).empty(); ++row) drop.IsProps.push_back(page.Int(row, column));
    page.ExpectEnd(row, column, "a factor");
    OreDrops.push_back(std::move(drop));
  }
  page.ExpectRowEnd(kFirstRow, column, "a factor");
}

void ChestsInChaptersConfig::LoadTimeReward() {
  enum Column { kChapter = 1, kGold, kOre, kExp, kChest };
  const SheetPage& page = Page(TimeRewardPageID);
  int row = kFirstRow;
  for (; !page.Cell(row, kChapter).empty(); ++row) {
    const auto time = [&](Column column) { return Helpers::StringToFloatOrDefault(page.Cell(row, column)); };
    page.ExpectKey(row, kChest, "chest");
    SpeedRewards.push_back(
        {Helpers::StringToInt(page.Cell(row, kChapter)), time(kGold), time(kOre), time(kExp), page.Cell(row, kChest)});
  }
  page.ExpectEnd(row, kChapter, "a chapter");
}

// Returns a reference to a cached map, which a later rebuild changes in place. The first listing
// of a room name is the one kept.
const OrderedMap<std::string, ChestsInRoomInfo>& ChestsInChaptersConfig::ChestsInRoomDictionary() const {
  if (_chestsInRoomDictionary.size() != ChestsInRoomsConfig.ChestsInRoomInfos.size()) {
    _chestsInRoomDictionary.clear();
    for (const ChestsInRoomInfo& room : ChestsInRoomsConfig.ChestsInRoomInfos)
      _chestsInRoomDictionary.try_emplace(room.LevelName, room);
  }
  return _chestsInRoomDictionary;
}

OrderedMap<int, int> ChestsInChaptersConfig::GetLevelForceInChapterDictionary() const {
  OrderedMap<int, int> forces;
  for (const ChapterInfo& chapter : ChapterInfos) forces.try_emplace(chapter.ChapterIndex, chapter.LevelForce);
  return forces;
}

// Keyed by rarity, then by stage, where the stage is the factor's place in its column: the factor
// in column 3, row 5 is found under [1][3].
OrderedMap<int, OrderedMap<int, int>> ChestsInChaptersConfig::OreDropsDictionary() const {
  OrderedMap<int, OrderedMap<int, int>> factors;
  for (const OreDrop& drop : OreDrops) {
    for (int stage = 0; stage < Count(drop.IsProps); ++stage) factors[drop.Rarity][stage] = drop.IsProps[stage];
  }
  return factors;
}

int ChestsInChaptersConfig::GetLevelForceInChapter(int stageIndex) const {
  // Stages past the end use the last chapter's number: with 5 chapters, stage 9 looks for index 4.
  // With no chapters this gives -1, which the empty check below handles.
  stageIndex = std::min(stageIndex, Count(ChapterInfos) - 1);
  const auto found = std::ranges::find(ChapterInfos, stageIndex, &ChapterInfo::ChapterIndex);
  if (found != ChapterInfos.end()) return found->LevelForce;
  if (ChapterInfos.empty()) {
    LogError("Empty force config chapterIndex: {}Used default value", stageIndex);
    return kDefaultLevelForce;
  }
  LogError("Can't find value chapterIndex: {}Used last available value", stageIndex);
  return ChapterInfos.back().LevelForce;
}

// Picks the chapter by its place in the list, not by its ChapterIndex, and gives 0 when there are
// none.
int ChestsInChaptersConfig::GetStarCountForChapter(int stageIndex) const {
  return ChapterInfos.empty() ? 0 : At(ChapterInfos, std::min(stageIndex, Count(ChapterInfos) - 1)).StarsCount;
}

// Needs an exact match of the star count and returns the place of the first one. A result of 0 can
// mean either the first chapter or no match.
int ChestsInChaptersConfig::GetStageIndexByStarsCount(int starsCount) const {
  const auto found = std::ranges::find(ChapterInfos, starsCount, &ChapterInfo::StarsCount);
  return found == ChapterInfos.end() ? 0 : static_cast<int>(found - ChapterInfos.begin());
}

// A chapter without a row of its own gets the first row's rewards.
ChestsInChaptersConfig::SpeedRewardsData ChestsInChaptersConfig::GetSpeedRewardByChapter(int chapter) const {
  const auto found = std::ranges::find(SpeedRewards, chapter, &SpeedRewardsData::Chapter);
  return found == SpeedRewards.end() ? First(SpeedRewards) : *found;
}

}  // namespace torvane
