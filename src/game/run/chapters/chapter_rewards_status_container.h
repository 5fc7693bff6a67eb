#pragma once

#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace torvane {

/// Readers treat `Locked` as `None`.
enum class RewardStatus { None, Locked, Unclaimed, Claimed };
TORVANE_ENUM(RewardStatus, None, Locked, Unclaimed, Claimed);

/// The state of every chapter reward of one mode, by chapter and by position in that chapter's reward table.
class ChapterRewardsStatusContainer {
 public:
  struct ChapterRewardStatusCollection {
    void Describe(Archive& archive);

    std::vector<RewardStatus> RewardStatuses;
  };

  void Describe(Archive& archive);

  const std::vector<ChapterRewardStatusCollection>& GetRewardStatuses() const { return _chapterRewardStatuses; }
  RewardStatus GetRewardStatusOrDefault(int chapterIndex, int rewardIndex) const;
  /// Grows the record as needed. A claimed reward stays claimed. Throws for a negative index.
  void SetRewardStatus(int chapterIndex, int rewardIndex, RewardStatus claimedStatus);

  /// These two raise no event.
  void ResetRewardStatus(int chapterIndex);
  void TrimRewardStatuses(int chapterIndex, int count);

  bool IsChapterIndexValid(int chapterIndex) const;
  static bool IsRewardIndexValidForChapter(const ChapterRewardStatusCollection& collection, int rewardIndex);

  Event<> OnUpdate;

 private:
  std::vector<ChapterRewardStatusCollection> _chapterRewardStatuses;
};

}  // namespace torvane
