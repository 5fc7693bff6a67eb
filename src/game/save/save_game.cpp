/*
 * Copies the live save, fills it from a stored record, turns it into one, and raises events as its
 * progress changes. A stored record enters through Apply, which writes into the existing objects
 * so that listeners stay attached, and leaves through ToSerializable. The setters store first and
 * raise afterwards, so a listener that reads the save back sees the new value. Apply goes round
 * those setters and leaves announcing to the wallet, which it fills last.
 */
#include "game/save/save_game.h"

#include <cmath>

#include "engine/serial/properties.h"
#include "game/data/progression/int_array_container.h"
#include "game/data/run_enums.h"
#include "game/data/tables/player_characteristics_container.h"
#include "game/modes/themed/themed_event_save_data.h"
#include "game/save/serializable_save_game.h"
#include "game/save/stored_records.h"
#include "game/server/time/nakama_date_time.h"
#include "game/shop/shop_lot_watched_ads_info.h"
#include "game/shop/subscription.h"

namespace torvane {

TORVANE_TYPE(SaveGame);

namespace {

// A change of experience no larger than this is stored without an event.
constexpr float kExpTolerance = 0.0001f;
constexpr int kEpicChestCycle = 10;

}  // namespace

void SaveGame::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, _version, _exp, _playerLevel, Consumables, Inventory);
  archive.Field("talentsInfo", TalentsInfo);
  TORVANE_PROPERTIES(archive, PlayerCharacteristicsConfig, NormalGameProgress, ChapterRewardsStatusContainer,
                     HardModeChapterRewardsStatusContainer, TutorialStates, DroppedChestsNames, LevelTriggers,
                     ChapterTopStageData, HardModeChapterTopStageData, SaveableTimersContainer, HardModeSaveData,
                     HardModeGameProgress, AnalyticsData, WatchedVideos, PlayerDiedOnce,
                     PlayerClicksCountOnButtonItemUpgrade, ShopLotWatchedAds, PortalsData, EventTournamentData,
                     GuildActivityData, ThemedEventSaveDataList, Guild, RatedGame, RatedGameCount, LastRatedChapter,
                     _epicChestOpening, _isBattlePassUnlocked, FortuneDeckAttemptCount, Subscriptions, TimeRewardsData,
                     IsNotFirstMeetingWithGunsmith, YooMoneyData, Email);
}

Shared<SaveGame> SaveGame::Clone() const {
  Shared<SaveGame> copy = New<SaveGame>();
  // Copies the records member by member. A list of shared pointers comes over still pointing at
  // this save's objects, which is why the watched ads are cloned one by one further down.
  static_cast<SaveGameRecords&>(*copy) = *this;
  copy->_version = _version;
  copy->_exp = _exp;
  copy->_playerLevel = _playerLevel;
  copy->_epicChestOpening = _epicChestOpening;
  copy->_isBattlePassUnlocked = _isBattlePassUnlocked;
  copy->NoAdsEndDate = NoAdsEndDate;
  // Has to follow the assignment of the records, which brought this save's timer along.
  copy->EnergyTimer = 0;

  copy->Consumables = Consumables->Clone();
  copy->Inventory = Inventory->Clone();
  copy->TalentsInfo = TalentsInfo.Clone();
  copy->PortalsData = PortalsData.Clone();
  copy->EventTournamentData = EventTournamentData.Clone();
  copy->TimeRewardsData = TimeRewardsData.Clone();
  for (Shared<ShopLotWatchedAdsInfo>& watched : copy->ShopLotWatchedAds) watched = watched->Clone();
  // The config may be null, and the copy's then stays null.
  if (PlayerCharacteristicsConfig) copy->PlayerCharacteristicsConfig = PlayerCharacteristicsConfig->Clone();
  return copy;
}

void SaveGame::Apply(const SerializableSaveGame& stored) {
  // Every date is read first, so that a malformed one cannot leave a mix of two saves.
  const auto orEpoch = [](const std::string& text) { return FromStoredDate(text).value_or(DateTime::UnixEpoch()); };
  // Pairs each field with its parsed date. The parsing happens while the array is built and the
  // fields are written only in the loop below, so a throw here leaves the save untouched. A date
  // that was not stored becomes the Unix epoch.
  const std::pair<DateTime&, DateTime> dates[] = {
      {_lastExitTime, orEpoch(stored.LastExitTime)},
      {LastServerTime, orEpoch(stored.LastServerTime)},
      {StartRotationalModesTime, orEpoch(stored.StartRotationalModesTime)},
      {LastTimeAddedChallengeTicket, orEpoch(stored.LastTimeAddedChallengeTicket)},
      {LastTimeAddedPortalTicket, orEpoch(stored.LastTimeAddedPortalTicket)},
      {LastTimeAddedFortuneDeckAttempt, orEpoch(stored.LastTimeAddedFortuneDeckAttempt)},
      {LastTimeUsedFortuneDeckAttempt, orEpoch(stored.LastTimeUsedFortuneDeckAttempt)},
  };
  const std::optional<DateTime> newbieEventStart = FromStoredDate(stored.StartNewbieEventTime);

  for (const auto& [field, date] : dates) field = date;
  // Without a stored start the present one stays, unlike the dates above, which fall back to the
  // epoch.
  if (newbieEventStart) StartNewbieEventTime = newbieEventStart;
  if (const auto end = NakamaDateTime::TryParseNakamaDate(stored.NoAdsEndDate)) NoAdsEndDate = end;

  // Assigns only the shared base, in place. The version is not part of it and stays this build's.
  static_cast<SaveGameRecords&>(*this) = stored;
  // Written directly, since the setters would raise events while the inventory and the wallet
  // still hold the old save.
  _exp = stored.Exp;
  _playerLevel = stored.PlayerLevel;
  _epicChestOpening = stored.EpicChestOpening;
  _isBattlePassUnlocked = stored.IsBattlePassUnlocked;
  // Filled in place rather than replaced: the save manager, for one, is subscribed to an event of
  // this very inventory object.
  Inventory->Apply(stored.Inventory);
  // Last, so that the wallet's listeners see a whole save.
  Consumables->Apply(*stored.Consumables);
}

Shared<SerializableSaveGame> SaveGame::ToSerializable() const { return New<SerializableSaveGame>(*this); }

void SaveGame::SetExp(float exp) {
  // The exchange stores the new value and hands back the old one for the comparison. Going from 1
  // to 1.00005 is stored silently, while going from 1 to 1.5 raises the event.
  if (std::abs(exp - std::exchange(_exp, exp)) > kExpTolerance) OnExpChanged.Raise(exp);
}

void SaveGame::SetPlayerLevel(int level) {
  if (std::exchange(_playerLevel, level) != level) OnLevelChanged.Raise(level);
}

// The stored experience and the new amount are added up, and the progression splits the sum into
// the level reached and the experience left over. The level goes up one step at a time so that
// listeners hear of each level: from 3 to 5 they get 4, then 5. During those events Exp still
// returns the old value.
void SaveGame::AddExperience(float amount, Ref<IntArrayContainer> metaExpProgression) {
  if (_playerLevel >= Count(metaExpProgression->Values)) return;
  const MetaLevelReached reached = metaExpProgression->Reach(_playerLevel, _exp + amount);
  while (_playerLevel < reached.Level) SetPlayerLevel(_playerLevel + 1);
  SetExp(reached.Experience);
}

void SaveGame::SetEpicChestOpening(int opening) {
  // The eleventh opening starts the next round: 11 becomes 1, while 10 is kept.
  if (opening > kEpicChestCycle) opening = 1;
  if (std::exchange(_epicChestOpening, opening) != opening) EpicChestOpeningChanged.Raise(opening);
}

void SaveGame::SetIsBattlePassUnlocked(bool unlocked) {
  _isBattlePassUnlocked = unlocked;
  if (unlocked) OnUnlockBattlePass.Raise();
}

void SaveGame::SetLastUnlocked(SaveGameLevelProgress& progress, int chapterIndex) {
  if (std::exchange(progress.LastUnlockedChapterIndex, chapterIndex) != chapterIndex)
    InvokeOnLastChapterChangedAction(chapterIndex);
}

// The tutorial flag is tested last and wins: while the tutorial levels are unfinished the mode is
// Tutorial, whatever the prologue flag says.
void SaveGame::InvokeOnLastChapterChangedAction(int value) {
  GameModeState mode = TutorialStates.PrologueChaptersFinished ? GameModeState::Normal : GameModeState::Prologue;
  if (!TutorialStates.TutorialLevelsWereFinished) mode = GameModeState::Tutorial;
  OnLastChapterChanged.Raise(value, mode);
}

}  // namespace torvane
