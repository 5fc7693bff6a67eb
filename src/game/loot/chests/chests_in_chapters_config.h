#pragma once

#include <array>

#include "engine/base/ordered_map.h"
#include "game/config/gd_downloadable.h"

namespace torvane {

/// One chest that a room may drop.
struct ChestInRoomInfo {
  void Describe(Archive& archive);

  /// The chest's key.
  std::string ChestConfig;
  /// Its share of the room's draw, 0 to 1.
  float DropProbability = 0;
};

/// The chests of one room.
struct ChestsInRoomInfo {
  void Describe(Archive& archive);
  /// Of a chest that is listed twice, the first entry counts.
  OrderedMap<std::string, float> ChestsPropabilityDictionary() const;

  std::string LevelName;
  int CountOfChests = 0;
  std::vector<ChestInRoomInfo> ChestInRoomInfos;
};

struct ChestsInRoomsConfig {
  void Describe(Archive& archive);

  std::vector<ChestsInRoomInfo> ChestsInRoomInfos;
};

/// The economy of one stage: the tutorial, a prologue or a chapter.
struct ChapterInfo {
  void Describe(Archive& archive);

  int ChapterIndex = 0;
  int LevelForce = 0;
  float CurrencyDropForce = 0;
  float CurrencyDropForceHardMode = 0;
  int StarsCount = 0;
};

/// The loot expressions of a drop's chance and of its amount.
struct DropNames {
  std::string Probality;
  std::string Coefficient;
};

/// What monsters drop in one mode: "Chapter_3", "Chapter_3_HardMode", or a rotational mode's type.
struct ModeDropParamNames {
  std::string ModeName;
  DropNames CoinDrop;
  /// By rarity.
  std::array<DropNames, 5> OreDrops;
};

/// The chapter economy: room chests, stage forces, in-run drops and idle rewards, each from its own sheet page.
class ChestsInChaptersConfig : public GDDownloadable {
 public:
  /// The columns of each rarity's chance and amount of ore on the mode drop page.
  static constexpr std::array<std::pair<int, int>, 5> OreColumns = {{{4, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 13}}};

  /// For one rarity of ore, a factor for each highest stage reached.
  struct OreDrop {
    int Rarity = 0;
    std::vector<int> IsProps;
  };

  /// The idle time that one unit of each reward takes in a chapter.
  struct SpeedRewardsData {
    int Chapter = 0;
    float GoldAddTime = 0;
    float OreAddTime = 0;
    float ExpAddTime = 0;
    std::string ChestForTime;
  };

  void Describe(Archive& archive) override;
  void UpdateData(Action<> callback = {}) override;
  void ClearData();
  /// Call it after replacing the rooms.
  void ClearCache() { _chestsInRoomDictionary.clear(); }

  /// Of two rooms with one name, the first.
  const OrderedMap<std::string, ChestsInRoomInfo>& ChestsInRoomDictionary() const;
  OrderedMap<int, int> GetLevelForceInChapterDictionary() const;
  /// Rarity, then highest stage reached.
  OrderedMap<int, OrderedMap<int, int>> OreDropsDictionary() const;

  /// A stage beyond the table counts as the last one.
  int GetLevelForceInChapter(int stageIndex) const;
  int GetStarCountForChapter(int stageIndex) const;
  int GetStarCountForEndChapter() const { return GetStarCountForChapter(Count(ChapterInfos) - 1); }
  /// 0 when no stage has that count.
  int GetStageIndexByStarsCount(int starsCount) const;
  /// The first entry for a chapter that has none.
  SpeedRewardsData GetSpeedRewardByChapter(int chapter) const;

  torvane::ChestsInRoomsConfig ChestsInRoomsConfig;
  /// By stage index.
  std::vector<ChapterInfo> ChapterInfos;
  std::vector<ModeDropParamNames> ModeDropParams;
  std::vector<OreDrop> OreDrops;
  std::vector<SpeedRewardsData> SpeedRewards;

  int ChestsInRoomsPageID = 0;
  int ModeDropParamsPageID = 0;
  int EquipForceInChapterInfoId = 0;
  int OreDropByMaxStagePageID = 0;
  int TimeRewardPageID = 0;

  /// The rooms' page, from the header row of its first room on.
  torvane::ChestsInRoomsConfig LoadItem(int row) const;

 private:
  void LoadItems();
  void LoadModeDrop();
  void LoadOreDropByMaxStage();
  void LoadTimeReward();
  ChapterInfo ParseEquipForceInChapterInfo(const SheetPage& page, int row) const;
  ModeDropParamNames ParseModeDropRow(const SheetPage& page, int row) const;
  static DropNames ParseModeDrop(const SheetPage& page, int row, std::pair<int, int> columns);

  mutable OrderedMap<std::string, ChestsInRoomInfo> _chestsInRoomDictionary;
};

}  // namespace torvane
