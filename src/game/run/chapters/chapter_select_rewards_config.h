#pragma once

#include "game/config/gd_downloadable.h"

namespace torvane {

/// One reward of a chapter.
struct RewardContainer {
  void Describe(Archive& archive);
  bool operator==(const RewardContainer&) const = default;

  /// Empty when the room gives no reward.
  std::string LootBoxKey;
  /// The room whose completion earns it.
  int LevelIndex = 0;
  /// A term of the group "enemy_presentation".
  std::string BossName;
};

/// The rewards of every chapter, in normal and in hard mode.
class ChapterSelectRewardsConfig : public GDDownloadable {
 public:
  struct ChapterRewards {
    void Describe(Archive& archive);

    std::vector<RewardContainer> Rewards;
  };

  void Describe(Archive& archive) override;
  void UpdateData(Action<> callback = {}) override;
  void ClearData();

  int TotalChaptersWithRewardsCount() const { return Count(ChapterRewardsArray); }
  int TotalHardModeChaptersWithRewardsCount() const { return Count(HardModeChapterRewards); }
  bool IsChapterIndexValid(int chapterIndex, bool isHardMode) const;
  bool IsRewardForChapterIndexValid(int chapterIndex, int rewardIndex, bool isHardMode) const;

  /// These two throw for an index outside the table.
  int GetRewardCountForChapter(int chapterIndex, bool isHardMode) const;
  RewardContainer GetRewardForChapter(int chapterIndex, int rewardIndex, bool isHardMode) const;
  /// An unknown chapter is logged and has none.
  std::vector<RewardContainer> GetRewardsForChapter(int chapterIndex, bool isHardMode) const;
  /// The index of the reward that completing a room earns, if it earns one.
  std::optional<int> TryGerRewardIndex(int chapterIndex, int levelIndex, bool isHardMode) const;

  std::vector<ChapterRewards> ChapterRewardsArray;
  std::vector<ChapterRewards> HardModeChapterRewards;

 private:
  const std::vector<ChapterRewards>& Table(bool isHardMode) const {
    return isHardMode ? HardModeChapterRewards : ChapterRewardsArray;
  }
  std::vector<ChapterRewards> GetChapterRewards(int pageId) const;

  int _hardModeListId = 0;
};

}  // namespace torvane
