#pragma once

#include <cstdint>

#include "game/analytics/analytics_data.h"
#include "game/guild/activity/guild_activity_data.h"
#include "game/inventory/talents/serializable_talents_info.h"
#include "game/loot/chests/saved_loot_box.h"
#include "game/loot/meta/saveable_timers_container.h"
#include "game/loot/meta/time_rewards_data.h"
#include "game/modes/portals/portals_data.h"
#include "game/modes/tournament/event_tournament_data.h"
#include "game/run/chapters/chapter_rewards_status_container.h"
#include "game/run/chapters/chapter_top_stage_data.h"
#include "game/run/encounters/sharper_info.h"
#include "game/run/hard_mode_save_data.h"
#include "game/shop/yoo_money_data.h"
#include "game/tutorial/tutorial_states.h"

namespace torvane {

class ShopLotWatchedAdsInfo;
class Subscription;
class ThemedEventSaveData;

/// The chapter progress of one mode.
struct SaveGameLevelProgress {
  void Describe(Archive& archive);

  /// False in a record that no file has filled.
  bool IsNotDefault = false;
  int LastLevelIndex = 0;
  int LastChapterIndex = 0;
  int SavedLevelIndexMax = 0;
  int LastUnlockedChapterIndex = 0;
  bool LastLevelCompleted = false;
  int SelectedChapterIndex = 0;
};

namespace save {

/// The guild week whose reward was last taken.
struct GuildInfo {
  void Describe(Archive& archive);

  std::string GroupId;
  int RewardWeekId = 0;
};

}  // namespace save

/// All that the live save and its stored form hold alike. Loading assigns these in place, and an `Event` keeps its
/// listeners when it is assigned to, so whoever listens to a record goes on hearing it.
struct SaveGameRecords {
  SerializableTalentsInfo TalentsInfo;

  SaveGameLevelProgress NormalGameProgress;
  SaveGameLevelProgress HardModeGameProgress;
  torvane::ChapterRewardsStatusContainer ChapterRewardsStatusContainer;
  torvane::ChapterRewardsStatusContainer HardModeChapterRewardsStatusContainer;
  torvane::ChapterTopStageData ChapterTopStageData;
  torvane::ChapterTopStageData HardModeChapterTopStageData;
  torvane::HardModeSaveData HardModeSaveData;

  torvane::TutorialStates TutorialStates;
  /// The names of the level triggers that were hit.
  std::vector<std::string> LevelTriggers;
  /// The cutscenes that were shown.
  std::vector<std::string> WatchedVideos;
  bool PlayerDiedOnce = false;
  bool IsNotFirstMeetingWithGunsmith = false;
  int PlayerClicksCountOnButtonItemUpgrade = 0;
  torvane::AnalyticsData AnalyticsData;

  std::vector<SavedLootBox> DroppedChestsNames;
  /// The `RunId` of the last run whose loot this save holds. The run's file goes a moment after the save that credits
  /// the run has landed, so a game killed in between finds that file, and must neither offer nor credit it again.
  int64_t LastCreditedRun = 0;
  /// The seconds toward the next energy point at the last save.
  float EnergyTimer = 0;
  torvane::SaveableTimersContainer SaveableTimersContainer;
  torvane::TimeRewardsData TimeRewardsData;
  torvane::SharperInfo SharperInfo;
  int FortuneDeckAttemptCount = 0;

  torvane::PortalsData PortalsData;
  torvane::EventTournamentData EventTournamentData;
  std::vector<Shared<ThemedEventSaveData>> ThemedEventSaveDataList;
  save::GuildInfo Guild;
  torvane::GuildActivityData GuildActivityData;

  std::vector<Shared<ShopLotWatchedAdsInfo>> ShopLotWatchedAds;
  std::vector<Shared<Subscription>> Subscriptions;
  torvane::YooMoneyData YooMoneyData;
  /// For the receipts of web payments.
  std::string Email;

  bool RatedGame = false;
  /// How often the rating prompt was closed without a rating, and in which chapter it last was.
  int RatedGameCount = 0;
  int LastRatedChapter = 0;
};

}  // namespace torvane
