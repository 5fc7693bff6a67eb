/*
 * Reads the chapter rewards from two sheet pages, one for normal and one for hard mode, and
 * answers lookups in them. UpdateData replaces both tables, and each lookup picks its table by the
 * isHardMode flag. Chapters and rewards are numbered from 0 in the order of the sheet, so moving
 * rows changes the indices.
 */
#include "game/run/chapters/chapter_select_rewards_config.h"

#include "engine/base/format.h"
#include "engine/serial/properties.h"
#include "game/core/logging/log_facade.h"

namespace torvane {

TORVANE_TYPE(ChapterSelectRewardsConfig);

void RewardContainer::Describe(Archive& archive) { TORVANE_PROPERTIES(archive, LootBoxKey, LevelIndex, BossName); }

void ChapterSelectRewardsConfig::ChapterRewards::Describe(Archive& archive) { TORVANE_PROPERTIES(archive, Rewards); }

void ChapterSelectRewardsConfig::Describe(Archive& archive) {
  GDDownloadable::Describe(archive);
  TORVANE_FIELDS(archive, _hardModeListId);
  // The archive knows this field by a name other than the member's, so the string must stay if the
  // member is renamed.
  archive.Field("_chapterRewards", ChapterRewardsArray);
  TORVANE_PROPERTIES(archive, HardModeChapterRewards);
}

void ChapterSelectRewardsConfig::UpdateData(Action<> callback) {
  constexpr int kNormalModePage = 0;
  ClearData();
  ChapterRewardsArray = GetChapterRewards(kNormalModePage);
  HardModeChapterRewards = GetChapterRewards(_hardModeListId);
  // The callback comes last, when both tables hold the new data, and may be empty.
  if (callback) callback();
}

void ChapterSelectRewardsConfig::ClearData() {
  ChapterRewardsArray.clear();
  HardModeChapterRewards.clear();
}

// A chapter row has text in the first column, and its chests follow in the second. With chapters
// in rows 2 and 5 and chests in rows 3 and 4, the first chapter gets two rewards and the outer
// loop goes on at row 5.
std::vector<ChapterSelectRewardsConfig::ChapterRewards> ChapterSelectRewardsConfig::GetChapterRewards(
    int pageId) const {
  enum Column { kChapter = 1, kLootBox, kLevelIndex, kBossName };
  // Below the row of headings.
  constexpr int kFirstRow = 2;
  const SheetPage& page = Page(pageId);
  std::vector<ChapterRewards> chapters;
  int row = kFirstRow;
  while (!page.Cell(row, kChapter).empty()) {
    std::vector<RewardContainer>& rewards = chapters.emplace_back().Rewards;
    // The increment first steps off the chapter row, then off each chest row. The row that ends
    // this loop is the one the outer loop tests next, so a later chapter row needs an empty chest
    // cell, or it is read as a chest of the chapter before.
    while (!page.Cell(++row, kLootBox).empty()) {
      page.ExpectKey(row, kLootBox, "chest");
      rewards.push_back({page.Cell(row, kLootBox), page.Int(row, kLevelIndex), page.Cell(row, kBossName)});
    }
  }
  // Here the row has neither a chapter nor a chest.
  page.ExpectEnd(row, kLootBox, "a chest, or a chapter in the first column");
  return chapters;
}

bool ChapterSelectRewardsConfig::IsChapterIndexValid(int chapterIndex, bool isHardMode) const {
  return chapterIndex >= 0 && chapterIndex < Count(Table(isHardMode));
}

bool ChapterSelectRewardsConfig::IsRewardForChapterIndexValid(int chapterIndex, int rewardIndex,
                                                              bool isHardMode) const {
  // The chapter is tested first because the count throws for a chapter outside the table.
  return IsChapterIndexValid(chapterIndex, isHardMode) && rewardIndex >= 0 &&
         rewardIndex < GetRewardCountForChapter(chapterIndex, isHardMode);
}

int ChapterSelectRewardsConfig::GetRewardCountForChapter(int chapterIndex, bool isHardMode) const {
  return Count(At(Table(isHardMode), chapterIndex).Rewards);
}

RewardContainer ChapterSelectRewardsConfig::GetRewardForChapter(int chapterIndex, int rewardIndex,
                                                                bool isHardMode) const {
  return At(At(Table(isHardMode), chapterIndex).Rewards, rewardIndex);
}

std::vector<RewardContainer> ChapterSelectRewardsConfig::GetRewardsForChapter(int chapterIndex, bool isHardMode) const {
  // The caller gets a copy, which a later UpdateData does not change.
  if (IsChapterIndexValid(chapterIndex, isHardMode)) return Table(isHardMode)[chapterIndex].Rewards;
  FirebaseAnalyticsWrapper::LogError(Format("Invalid chapter index: {0}", chapterIndex));
  return {};
}

std::optional<int> ChapterSelectRewardsConfig::TryGerRewardIndex(int chapterIndex, int levelIndex,
                                                                 bool isHardMode) const {
  if (!IsChapterIndexValid(chapterIndex, isHardMode) || levelIndex < 0) return std::nullopt;
  const std::vector<RewardContainer>& rewards = Table(isHardMode)[chapterIndex].Rewards;
  // Only the first entry for the room counts. With rewards at rooms 4, 9 and 14, room 9 gives
  // index 1 and room 10 gives none.
  const auto found = std::ranges::find(rewards, levelIndex, &RewardContainer::LevelIndex);
  if (found == rewards.end() || found->LootBoxKey.empty()) return std::nullopt;
  return static_cast<int>(found - rewards.begin());
}

}  // namespace torvane
