#pragma once

#include <deque>

#include "game/prelude.h"

namespace torvane {

/// How often one room, by its global level number, was started, completed, revived in and died in.
struct RoomCounter {
  void Describe(Archive& archive);

  int LevelIndex = 0;
  int RoomStartCounter = 0;
  int RoomCompleteCounter = 0;
  int RoomRevivalCounter = 0;
  int RoomDeadCounter = 0;
};

/// The analytics values that survive restarts: progress maxima, the running id of each kind of event, and the room
/// counters. Part of the save.
struct AnalyticsData {
  void Describe(Archive& archive);

  /// The stored counter of a level, added if it is missing. Adding one leaves references to the others valid.
  RoomCounter& GetRoomCounter(int levelIndex);

  float LifetimeSec = 0;
  int StageReachedMax = 0;
  int LevelReachedMax = 0;
  int RoomId = 0;
  int BattleSessionId = 0;
  int ScreenOpenId = 0;
  int TotalAdsViewed = 0;
  int LevelUpId = 0;
  int SlotLvlUpId = 0;
  int ItemCraftedId = 0;
  int ItemUnlockedId = 0;
  int ChestOpenId = 0;
  int QuestRewardId = 0;
  int QuestChangeId = 0;
  int TalentLevelUpId = 0;
  int TalentsResetId = 0;
  int IapPurchaseCustomId = 0;
  int RewardedVideoId = 0;
  int LotViewId = 0;
  int LotPurchaseCancelledId = 0;
  int PushViewId = 0;
  int ChangeActiveButtonsId = 0;
  int TutorialBlLoadingId = 0;
  int ItemChangedId = 0;
  int ContentDownloadId = 0;
  int ItemLevelUpgradeId = 0;
  std::deque<RoomCounter> RoomCounters;
  int PassiveSessionId = 0;
  int CurrencyAccrualCustomId = 0;
  int GuildEventId = 0;
};

}  // namespace torvane
