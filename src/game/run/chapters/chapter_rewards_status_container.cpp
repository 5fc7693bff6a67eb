/*
 * Keeps a table of reward states with one list per chapter, each as long as its writes have made
 * it. Writes grow the table, reads never do: a position without an entry reads as None, just like
 * a reward whose state was never set.
 */
#include "game/run/chapters/chapter_rewards_status_container.h"

#include "engine/base/errors.h"
#include "engine/serial/properties.h"

namespace torvane {

void ChapterRewardsStatusContainer::ChapterRewardStatusCollection::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, RewardStatuses);
}

void ChapterRewardsStatusContainer::Describe(Archive& archive) { TORVANE_FIELDS(archive, _chapterRewardStatuses); }

RewardStatus ChapterRewardsStatusContainer::GetRewardStatusOrDefault(int chapterIndex, int rewardIndex) const {
  if (!IsChapterIndexValid(chapterIndex)) return RewardStatus::None;
  const ChapterRewardStatusCollection& chapter = _chapterRewardStatuses[chapterIndex];
  return IsRewardIndexValidForChapter(chapter, rewardIndex) ? chapter.RewardStatuses[rewardIndex] : RewardStatus::None;
}

void ChapterRewardsStatusContainer::SetRewardStatus(int chapterIndex, int rewardIndex, RewardStatus claimedStatus) {
  // This must come before the resize: a chapter index of -1 would resize the table to 0 and wipe
  // every chapter.
  if (chapterIndex < 0 || rewardIndex < 0) throw RangeError("A chapter reward cannot have a negative index");
  // Skipped chapters get empty lists: writing chapter 2 into an empty table also creates chapters
  // 0 and 1.
  if (!IsChapterIndexValid(chapterIndex)) _chapterRewardStatuses.resize(chapterIndex + 1);
  std::vector<RewardStatus>& statuses = _chapterRewardStatuses[chapterIndex].RewardStatuses;
  if (rewardIndex >= Count(statuses)) statuses.resize(rewardIndex + 1, RewardStatus::None);

  // This return skips the event too. Below, a reset or a trim can still undo a claim.
  if (statuses[rewardIndex] == RewardStatus::Claimed) return;
  statuses[rewardIndex] = claimedStatus;
  // Raised even when the new state equals the old one.
  OnUpdate.Raise();
}

void ChapterRewardsStatusContainer::ResetRewardStatus(int chapterIndex) {
  if (!IsChapterIndexValid(chapterIndex)) return;
  // The list keeps its length, and claimed rewards are reset as well, so SetRewardStatus accepts
  // them again.
  std::ranges::fill(_chapterRewardStatuses[chapterIndex].RewardStatuses, RewardStatus::None);
}

void ChapterRewardsStatusContainer::TrimRewardStatuses(int chapterIndex, int count) {
  if (count < 0) throw RangeError("A chapter cannot have a negative number of rewards");
  if (!IsChapterIndexValid(chapterIndex)) return;
  std::vector<RewardStatus>& statuses = _chapterRewardStatuses[chapterIndex].RewardStatuses;
  // The minimum keeps a short list from growing: with three entries, a count of 5 changes nothing
  // and a count of 2 drops the last.
  statuses.resize(std::min(count, Count(statuses)));
}

bool ChapterRewardsStatusContainer::IsChapterIndexValid(int chapterIndex) const {
  return chapterIndex >= 0 && chapterIndex < Count(_chapterRewardStatuses);
}

bool ChapterRewardsStatusContainer::IsRewardIndexValidForChapter(const ChapterRewardStatusCollection& collection,
                                                                 int rewardIndex) {
  return rewardIndex >= 0 && rewardIndex < Count(collection.RewardStatuses);
}

}  // namespace torvane
