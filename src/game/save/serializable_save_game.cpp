/*
 * Builds the stored form of a save from the live one, and reads and writes it through the archive.
 * The constructor takes a snapshot in which dates become text, while the wallet stays the live
 * save's own object. Describe serves both directions, and after a read it also repairs the record:
 * missing parts are filled in, nulls dropped and chapter indices kept from going negative.
 * SaveGame::Apply relies on those repairs, since it uses the wallet without a null check.
 */
#include "game/save/serializable_save_game.h"

#include "engine/serial/properties.h"
#include "game/modes/themed/themed_event_save_data.h"
#include "game/save/save_game.h"
#include "game/save/stored_records.h"
#include "game/shop/shop_lot_watched_ads_info.h"
#include "game/shop/subscription.h"

namespace torvane {

TORVANE_TYPE(SerializableSaveGame);

namespace {

/// A damaged file can hold nulls where records belong.
template <class... Lists>
void DropMissingRecords(Lists&... lists) {
  (std::erase(lists, nullptr), ...);
}

}  // namespace

// The wallet is copied as a pointer, so a change to the record's wallet is a change to the live
// one. Whoever needs to alter it for the file alone must clone it first, as GetSerializedSaveGame
// does for owed energy.
SerializableSaveGame::SerializableSaveGame(const SaveGame& saveGame)
    : SaveGameRecords(saveGame),
      Version(saveGame.Version()),
      Inventory(saveGame.Inventory->ToSerializable()),
      Consumables(saveGame.Consumables),
      Exp(saveGame.Exp()),
      PlayerLevel(saveGame.PlayerLevel()),
      EpicChestOpening(saveGame.EpicChestOpening()),
      IsBattlePassUnlocked(saveGame.IsBattlePassUnlocked()),
      LastExitTime(ToStoredDate(saveGame.LastExitTime())),
      LastServerTime(ToStoredDate(saveGame.LastServerTime)),
      StartRotationalModesTime(ToStoredDate(saveGame.StartRotationalModesTime)),
      LastTimeAddedChallengeTicket(ToStoredDate(saveGame.LastTimeAddedChallengeTicket)),
      LastTimeAddedPortalTicket(ToStoredDate(saveGame.LastTimeAddedPortalTicket)),
      LastTimeAddedFortuneDeckAttempt(ToStoredDate(saveGame.LastTimeAddedFortuneDeckAttempt)),
      LastTimeUsedFortuneDeckAttempt(ToStoredDate(saveGame.LastTimeUsedFortuneDeckAttempt)),
      NoAdsEndDate(ToStoredDate(saveGame.NoAdsEndDate)),
      StartNewbieEventTime(ToStoredDate(saveGame.StartNewbieEventTime)) {
  // The base copy above brought over pointers to the live talents, so the record takes a clone of
  // its own.
  TalentsInfo = TalentsInfo.Clone();
  // Marks the progress as filled, so that reading this record back does not overwrite it from the
  // single fields in Describe.
  NormalGameProgress.IsNotDefault = true;
  HardModeGameProgress.IsNotDefault = true;
}

void SerializableSaveGame::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, Version, Inventory, TalentsInfo, QuestsContainer, LastExitTime, EnergyTimer,
                     LastServerTime, StartRotationalModesTime, Consumables, Exp, PlayerLevel, NormalGameProgress,
                     HardModeGameProgress, _lastLevelIndex, _savedLevelIndexMax, RatedGame, RatedGameCount,
                     LastRatedChapter, _lastChapterIndex, _lastLevelComplited);
  TORVANE_FIELDS(archive, PlayerClicksCountOnButtonItemUpgrade);
  TORVANE_PROPERTIES(archive, ChapterRewardsStatusContainer, HardModeChapterRewardsStatusContainer, TutorialStates,
                     _lastUnlockedChapterIndex, DroppedChestsNames, LevelTriggers, ChapterTopStageData,
                     HardModeChapterTopStageData, SharperInfo, SaveableTimersContainer, HardModeSaveData, SessionCount,
                     RoomCount, PlayerDiedOnce, Guild, AnalyticsData, WatchedVideos, NoAdsEndDate, ShopLotWatchedAds,
                     PortalsData, TimeRewardsData, YooMoneyData, EpicChestOpening, IsBattlePassUnlocked,
                     LastTimeAddedChallengeTicket, LastTimeAddedPortalTicket, Subscriptions, FortuneDeckAttemptCount,
                     LastTimeAddedFortuneDeckAttempt, LastTimeUsedFortuneDeckAttempt, EventTournamentData,
                     GuildActivityData, IsNotFirstMeetingWithGunsmith, StartNewbieEventTime, Email,
                     ThemedEventSaveDataList, LastCreditedRun);
  // What follows changes the record, so it must run only after a read and not while writing.
  if (!archive.IsReading()) return;

  // A file without a wallet loads as one with an empty wallet.
  if (!Consumables) Consumables = New<ConsumablesInfo>();
  DropMissingRecords(Inventory.PickedItems, Inventory.WornItems, Inventory.CharacterSkins, TalentsInfo.Talents,
                     TimeRewardsData.SavedRewards, TimeRewardsData.AdditiveSavedRewards, ShopLotWatchedAds,
                     Subscriptions, ThemedEventSaveDataList);
  // A record without the mark keeps its normal progress in the single underscore fields, and it is
  // moved over from there: a _lastLevelIndex of 7 becomes LastLevelIndex 7. The selected chapter
  // has no such field and starts at 0.
  if (!NormalGameProgress.IsNotDefault) {
    NormalGameProgress = {.IsNotDefault = true,
                          .LastLevelIndex = _lastLevelIndex,
                          .LastChapterIndex = _lastChapterIndex,
                          .SavedLevelIndexMax = _savedLevelIndexMax,
                          .LastUnlockedChapterIndex = _lastUnlockedChapterIndex,
                          .LastLevelCompleted = _lastLevelComplited};
  }
  // No chapter before the first, which the menu's chapter lists would be read at, and no run could start from.
  for (SaveGameLevelProgress* progress : {&NormalGameProgress, &HardModeGameProgress}) {
    // Comes after the move above, so that indices taken from the single fields are raised too: -1
    // becomes 0, and 3 stays 3.
    progress->LastUnlockedChapterIndex = std::max(progress->LastUnlockedChapterIndex, 0);
    progress->LastChapterIndex = std::max(progress->LastChapterIndex, 0);
  }
}

}  // namespace torvane
