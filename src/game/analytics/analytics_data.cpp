/*
 * Hands the saved analytics values to an archive and looks up the counter of one room.
 * AnalyticsData owns the RoomCounter records, so its description takes in the list of them as
 * well.
 */
#include "game/analytics/analytics_data.h"

#include "engine/serial/properties.h"
#include "game/save/stored_records.h"

namespace torvane {

void RoomCounter::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, LevelIndex, RoomStartCounter, RoomCompleteCounter, RoomRevivalCounter, RoomDeadCounter);
}

// Names every member of AnalyticsData, so an id added to the struct must be added here too to
// reach the archive.
void AnalyticsData::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, LifetimeSec, StageReachedMax, LevelReachedMax, RoomId, BattleSessionId, ScreenOpenId,
                     TotalAdsViewed, LevelUpId, SlotLvlUpId, ItemCraftedId, ItemUnlockedId, ChestOpenId, QuestRewardId,
                     QuestChangeId, TalentLevelUpId, TalentsResetId, IapPurchaseCustomId, RewardedVideoId, LotViewId,
                     LotPurchaseCancelledId, PushViewId, ChangeActiveButtonsId, TutorialBlLoadingId, ItemChangedId,
                     ContentDownloadId, ItemLevelUpgradeId, RoomCounters, PassiveSessionId, CurrencyAccrualCustomId,
                     GuildEventId);
}

// LevelIndex is the key: asking twice for level 7 gives the same record, not a second one.
RoomCounter& AnalyticsData::GetRoomCounter(int levelIndex) {
  return FindOrAdd(RoomCounters, &RoomCounter::LevelIndex, levelIndex);
}

}  // namespace torvane
