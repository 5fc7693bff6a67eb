/*
 * Checks how a live save turns into its stored record and back, and how experience becomes levels.
 * ToSerializable gives the record, JSON carries it as text, and Apply writes it into a save that
 * already exists. The fixture's own save is the target of each load, so the tests can see what a
 * load replaces, what it leaves alone and what it announces.
 */
#include "game/save/save_game.h"

#include "engine/assets/assets.h"
#include "engine/serial/json.h"
#include "game/data/progression/int_array_container.h"
#include "game/modes/themed/themed_event_save_data.h"
#include "game/save/serializable_save_game.h"
#include "game/shop/shop_lot_watched_ads_info.h"
#include "game/shop/subscription.h"
#include "support/engine_test.h"

namespace torvane {

namespace {

class SaveGameTest : public EngineTest {
 protected:
  void Apply(std::string_view json) { _save->Apply(*FromJson<Shared<SerializableSaveGame>>(json)); }

  // A clone, so that what a test changes does not land in the object that Load returned.
  Shared<SaveGame> _save = Assets::Load<SaveGame>("config/save/default")->Clone();
};

TEST_F(SaveGameTest, EveryRecordSurvivesARoundTrip) {
  const DateTime date(2024, 5, 1, 13, 45, 7);
  const Shared<SaveGame> full = Assets::Load<SaveGame>("config/save/cheat")->Clone();
  full->Inventory->PickedItems.push_back(New<SerializableItem>("Sword", 1, "WeaponBasic"));
  full->TalentsInfo.Talents.push_back(New<SerializableTalent>("Power", 2));
  full->ChapterRewardsStatusContainer.SetRewardStatus(2, 1, RewardStatus::Unclaimed);
  full->HardModeChapterTopStageData.SetChapterTopStage(3, 7);
  full->HardModeSaveData = {true, {2}};
  full->DroppedChestsNames.push_back({"BossChest", LootBoxSource::Boss});
  full->SaveableTimersContainer.AddNewTimer("egg", 60);
  full->AnalyticsData.GetRoomCounter(7).RoomDeadCounter = 3;
  full->TimeRewardsData.GoldRewardTimer.SetLastChecked(date);
  full->SharperInfo.CheckDay();
  full->PortalsData.AddPortal(1);
  full->EventTournamentData.Activate("boss", date);
  full->GuildActivityData.GetQuestState("donate").Complete();
  full->GuildActivityData.GetModeTournamentData("Lair").Reset(date);
  full->Guild.RewardWeekId = 9;
  full->YooMoneyData.Add("pay", "gems");
  // The extra millisecond shows that this date keeps its fraction, while _noAdsEndDate is written
  // in whole seconds.
  full->Subscriptions.emplace_back(New<Subscription>())->SetEndDate(date.AddMilliseconds(1));
  full->ShopLotWatchedAds.emplace_back(New<ShopLotWatchedAdsInfo>())->SetLastViewedTime(date);
  full->ThemedEventSaveDataList.emplace_back(New<ThemedEventSaveData>())
      ->Quests.push_back(New<SerializedQuest>("kill"));
  full->NoAdsEndDate = full->StartNewbieEventTime = full->LastServerTime = date;
  full->LastCreditedRun = date.Ticks();

  const Json stored = ToJsonValue(full->ToSerializable());
  // A field dropped from the record would be absent from both texts compared below and go
  // unnoticed there; this count catches it. It has to be updated whenever a stored field is added
  // or removed.
  EXPECT_EQ(stored.Size(), 58);
  EXPECT_EQ(stored["_version"].AsInt(), 70);
  EXPECT_EQ(stored["_tutorialStates"].Size(), 52);
  EXPECT_EQ(stored["_noAdsEndDate"].AsString(), "2024-05-01 13:45:07Z");
  Apply(stored.Dump());
  EXPECT_EQ(ToJson(_save->ToSerializable()), stored.Dump());
  EXPECT_EQ(_save->Subscriptions.at(0)->EndDate(), date.AddMilliseconds(1));
  EXPECT_EQ(_save->LastCreditedRun, date.Ticks());
}

TEST_F(SaveGameTest, AMalformedDateChangesNothing) {
  const std::string before = ToJson(_save->ToSerializable());
  // The level is valid and stands before the bad date, so the load must fail before it takes over
  // any field, not halfway through.
  EXPECT_ANY_THROW(Apply(R"({"_playerLevel": 9, "_lastTimeAddedPortalTicket": "soon"})"));
  EXPECT_EQ(ToJson(_save->ToSerializable()), before);
}

TEST_F(SaveGameTest, AnOldFileLoadsIntoTheRecordsThatOthersListenTo) {
  int scores = 0;
  // Subscribed before the load: Apply has to fill the existing tournament record, since replacing
  // it would lose this listener. The loaded score of 5 is not announced; the later SetScore(6) is,
  // which proves the listener is still attached.
  _save->EventTournamentData.OnScoreChanged.Subscribe(_save, [&] { ++scores; });
  Apply(R"({"_lastUnlockedChapterIndex": 4, "_eventTournamentData": {"_score": 5}})");
  EXPECT_EQ(_save->LastUnlockedChapterIndex(), 4);
  EXPECT_EQ(_save->LastExitTime(), DateTime::UnixEpoch());
  EXPECT_EQ(scores, 0);
  _save->EventTournamentData.SetScore(6);
  EXPECT_EQ(scores, 1);
}

TEST_F(SaveGameTest, ExperienceStopsAtTheTopLevel) {
  const auto thresholds = New<IntArrayContainer>();
  thresholds->Values = {0, 100, 200};
  // The thresholds add up to 300, so 350 ends at level 3 with 50 left over. Past the last
  // threshold there is nothing more to buy, and the next 1000 is dropped without adding to the 50.
  _save->AddExperience(350, thresholds);
  _save->AddExperience(1000, thresholds);
  EXPECT_EQ(_save->PlayerLevel(), 3);
  EXPECT_EQ(_save->Exp(), 50);
}

}  // namespace

}  // namespace torvane
