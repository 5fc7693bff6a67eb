/*
 * Drives the game's analytics through its real services and reads back the journals they write,
 * one per service, to check what is sent, in which form and how often. Tests start analytics with
 * or without consent, act on the game, then pick lines out of a journal by type and name. Others
 * cover the parts beside it: remote config, session recording, play time and the frame rate.
 * Counters and maxima live in the save, so the order of calls within a test matters.
 */
#include "game/analytics/analytics.h"

#include "engine/base/data_folder.h"
#include "game/analytics/analytics_settings.h"
#include "game/analytics/attribution/installs_attributor.h"
#include "game/analytics/event_constants.h"
#include "game/analytics/event_texts.h"
#include "game/analytics/events_helper.h"
#include "game/analytics/hub/analytics_container.h"
#include "game/analytics/stage_level_presets_collection.h"
#include "game/analytics/watchers/game_time_tracker.h"
#include "game/analytics/watchers/watchers_collection.h"
#include "game/analytics/wrappers/firebase_analytics_wrapper.h"
#include "game/analytics/wrappers/smart_look_analytics_wrapper.h"
#include "game/core/logging/log_facade.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/upgrade/upgrade_item_manager.h"
#include "game/run/player_progress.h"
#include "game/save/save_game.h"
#include "game/server/nakama_session_manager.h"
#include "game/server/time/i_time_manager.h"
#include "services/analytics/event_service.h"
#include "services/billing/billing_records.h"
#include "support/game/services_test.h"

namespace torvane {
namespace {

using namespace EventConstants;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class AnalyticsTest : public ServicesTest {
 protected:
  // Waits until the services have started, so whatever is logged afterwards goes straight to them.
  Ref<IAnalytics> Start(bool consent = true) {
    Await(Get<IAnalytics>()->InitializeAsync(consent));
    return Get<IAnalytics>();
  }

  /// The parameters of each event of that name.
  static std::vector<Json> Events(const std::string& name, const std::string& journal = "events") {
    // Journal order is kept, so at(0) is the first event of that name in the journal.
    std::vector<Json> found;
    for (const Json& line : Journal(journal)) {
      if (line["type"] == "event" && line["name"] == name) found.push_back(line["parameters"]);
    }
    return found;
  }

  // One field, as text, from every line of a type. Comparing the whole column also catches lines
  // that should not be there.
  static std::vector<std::string> Column(const std::string& journal, const std::string& type, const std::string& key) {
    std::vector<std::string> values;
    for (const Json& line : Journal(journal)) {
      if (line["type"] == type) values.push_back(line[key].AsString());
    }
    return values;
  }
};

TEST_F(AnalyticsTest, AClockSetFarFromTheServersIsNotBelievedAndIsReportedOnceEachWay) {
  // What the energy, the timers and the save's exit time count from: moving the clock must not move them.
  Start();
  const Ref<ITimeManager> time = Get<ITimeManager>();
  EXPECT_FALSE(time->IsServerTimeAvailable());
  const Ref<INakamaSessionManager> sessions = Get<INakamaSessionManager>();
  // Server time becomes available only after this chain: sessions are set up, a session is
  // obtained and the time is asked for.
  Await(sessions->InitializeAsync());
  ASSERT_TRUE(Await(sessions->RefreshSessionAsyncIfExpired()));
  ASSERT_TRUE(Await(sessions->GetServerTimeAsync()));
  ASSERT_TRUE(time->IsServerTimeAvailable());
  // How far the game's time is from the device's: 0 means that the device is believed.
  const auto minutesOff = [&] { return (time->GetServerOrClientDateTimeNow() - DateTime::UtcNow()).TotalMinutes(); };

  // `moved` is added to what the earlier cases moved, while `off` is the full result. 9 + 171 puts
  // the device 180 minutes ahead, so the game's time is 180 behind it; a further -360 leaves the
  // device 180 behind.
  const struct {
    const char* label;
    double moved;
    double off;
  } cases[] = {
      {"within the ten minutes allowed", 9, 0}, {"three hours ahead", 171, -180}, {"ahead again", 0, -180},
      {"three hours behind", -360, 180},        {"behind again", 0, 180},
  };
  for (const auto& [label, moved, off] : cases) {
    App().SkipWallClock(TimeSpan::FromMinutes(moved));
    EXPECT_NEAR(minutesOff(), off, 0.5) << label;
  }
  const std::vector<Json> reports = Events(EventConstants::SYSTEM_TIME_CHANGED);
  // Five cases give two reports: the small shift is allowed, and staying ahead or behind is not
  // reported again. The reported difference is the device's lead, so its sign is the opposite of
  // `off`.
  ASSERT_THAT(reports, SizeIs(2));
  EXPECT_EQ(reports[0][EventConstants::DIFF_MINUTES].AsInt(), 180);
  EXPECT_EQ(reports[1][EventConstants::DIFF_MINUTES].AsInt(), -180);
}

TEST_F(AnalyticsTest, NothingIsWrittenBeforeConsentOrWithoutIt) {
  // The refusal has to come first: files outlast a relaunch, so the folder made with consent would
  // still be there to fail the check on its existence.
  for (const bool consent : {false, true}) {
    Relaunch();
    // Logged before the start, this is held back. It is written once consent is given and dropped
    // if it is refused.
    Get<IAnalytics>()->LogEvent("EARLY", {{"text", "a"}, {"int", 1}, {"double", 0.5}});
    FirebaseAnalyticsWrapper::LogWarning("a breadcrumb");
    EXPECT_THAT(Journal("events"), IsEmpty());
    Start(consent)->LogEvent("LATE");
    ExpectError("survived");
    FirebaseAnalyticsWrapper::LogException(std::runtime_error("survived"));
    EXPECT_EQ(std::filesystem::exists(PersistentPath("analytics")), consent);
  }
  // The refused round wrote nothing, so the first EARLY comes from the round with consent.
  EXPECT_EQ(Events("EARLY").at(0).Dump(), R"({"double":0.5,"int":1,"text":"a"})");
  // The metrics journal gets only what is logged after the start, unlike the events journal.
  EXPECT_THAT(Column("metrics", "event", "name"), ElementsAre("LATE"));
  // The breadcrumb was left before the start and still reaches the crash report.
  EXPECT_EQ(Journal("crashes").at(0)["breadcrumbs"].Items().back(), "Log type: Warning, message: a breadcrumb");
}

// Left in its place, either would refuse every line at every launch, the crash reports' too.
TEST_F(AnalyticsTest, AFileInTheJournalsFolderPlaceOrAFolderInAJournalsIsMovedAside) {
  const std::filesystem::path folder = PersistentPath("analytics");
  const struct {
    const char* label;
    std::filesystem::path inTheWay;
    std::filesystem::path kept;
  } cases[] = {
      {"a file for the folder", folder, folder.string() + ".unreadable"},
      {"a folder for a journal", folder / "events.jsonl" / "inside", folder / "events.jsonl.unreadable" / "inside"},
  };
  for (const auto& [label, inTheWay, kept] : cases) {
    SCOPED_TRACE(label);
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(kept.parent_path() == folder ? kept : kept.parent_path());
    if (inTheWay == folder) {
      WriteFileAtomically(folder, "not a folder");
    } else {
      // Creating `inside` also makes a folder named events.jsonl, just where the journal file
      // should go. Its content shows later that the folder was moved and not emptied.
      CreateFolder(inTheWay);
    }
    Relaunch();
    Start()->LogEvent("SEEN");
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_THAT(Events("SEEN"), SizeIs(1));
    // The warning names what was moved: the folder's own path in the first case, and events.jsonl,
    // the parent of `inside`, in the second.
    const std::filesystem::path moved = inTheWay == folder ? folder : inTheWay.parent_path();
    EXPECT_EQ(CountLogged("[Journal] " + moved.string() + " is not a", LogLevel::Warning), 1);
  }
}

class BrokenEventService : public services::LocalEventService {
  // This is no coroutine, so it throws in the call itself, before there is a task to await. The
  // caller must guard the call as well as the waiting.
  Task<std::optional<std::string>> Start(bool) override { throw std::runtime_error("broken at start"); }
  void LogEvent(const std::string&, services::EventParameters) override { throw std::runtime_error("broken later"); }
};

TEST_F(AnalyticsTest, AServiceThatThrowsStopsNeitherTheOthersNorTheGame) {
  // The binding is replaced before analytics is first resolved, so that the container is built
  // with the broken service.
  container->Unbind<services::IEventService>();
  container->Bind<BrokenEventService>().As<services::IEventService>();
  bool isInitialized = false;
  // Subscribed before Start, which is when the event is raised.
  Get<AnalyticsContainer>()->OnInitialize.Subscribe(kNoOwner, [&] { isInitialized = true; });
  ExpectError("broken at start");
  ExpectError("broken later");
  Start()->LogButtonPress(1);
  EXPECT_TRUE(isInitialized);
  EXPECT_THAT(Events(BUTTON_PRESS, "metrics"), SizeIs(1));

  // A source outside the enum is reported as an error and does not throw.
  ExpectError("InAppSource");
  Get<IInstallsAttributor>()->LogPurchaseEvent({.InAppSource = InAppSource(9)});
}

TEST_F(AnalyticsTest, ARoomIsReportedWithWhatTheWatchersSawAndCountedInTheSave) {
  UseRootScene();
  const auto analytics = Start();
  const auto run = Get<LocalDataBase>();
  run->RecalculateCharacteristics();
  run->GameModeStates = GameModeState::Normal;
  run->LevelModel()->CurrentLevelName = "Room";
  run->PlayerProgress->Consumables->SetGold(100);
  const auto presets = container->Resolve<StageLevelPresetsCollection>();
  // The expected number of this room: it follows all the tutorial and prologue levels.
  const int number = presets->GetTotalLevelsCountForTutorial() + presets->GetTotalLevelsCountForPrologue() + 1;

  analytics->LogBattleSessionStart(run);
  analytics->LogBattleLevelStart(run);
  analytics->StartProgressionEvent(run);
  WatchersCollection& watchers = analytics->GetWatchersCollection();
  // Damage is cut to a whole number in the report, so 7.9 shows as 7, with one enemy hit.
  watchers.PlayerReceivedDamageWatcher->OnPlayerReceivedDamage(7.9f);
  for (const char* weapon : {"WeaponFast", "WeaponFast", "Unknown"})
    watchers.BattleLevelEndData.AddDamageByWeapon(6.25f, weapon);
  // The progression event reports the gain since its start: 160 - 100 = 60 gold.
  run->PlayerProgress->Consumables->SetGold(160);
  // The time must pass before the enemies are reported dead; 3.2 seconds then show as 3 in both
  // durations.
  StepSeconds(3.2f);
  watchers.AllEnemiesDeadWatcher->OnAllEnemiesDead(true);
  analytics->EndProgressionEvent(COMPLETION_STATUS::COMPLETED, run);
  EXPECT_THAT(Column("metrics", "progression_start", "name"), IsEmpty());
  analytics->LogBattleLevelEnd(BATTLE_END_STATUS::COMPLETED, run);

  // The exact order is checked. PROGRESSION_EVENT comes last although EndProgressionEvent was
  // called before LogBattleLevelEnd, so lines need not follow the order of the calls.
  EXPECT_THAT(
      Column("events", "event", "name"),
      ElementsAre("BATTLE_SESSION_START_STATE_V3", "BATTLE_SESSION_START_STATE_V3_2", "BATTLE_SESSION_START_ITEMS",
                  "BATTLE_SESSION_START", "BATTLE_LEVEL_START", "BATTLE_LEVEL_END", "BATTLE_LEVEL_END_STATE",
                  "BATTLE_LEVEL_END_STATE_2", "vtr_chapter_completed_3", "BATTLE_LEVEL_END_COMBAT_STATS",
                  "BATTLE_LEVEL_END_COMBAT_STATS_2", "PROGRESSION_EVENT"));
  EXPECT_EQ(Events(BATTLE_LEVEL_END).at(0)[DURATION_TILL_CLEAR], 3);
  // The two WeaponFast hits make 12.5, shown as 12 in slot 3. The unknown weapon's 6.25 is not in
  // that sum, which would otherwise show 18.
  EXPECT_EQ(
      Events(BATTLE_LEVEL_END_COMBAT_STATS_2).at(0).Dump(),
      R"({"BATTLE_SESSION_ID":1,"ROOM_ID":1,"ENEMY_HITS":1,"DAMAGE_RECEIVED":7,"SLOT_3_DAMAGE":12,"PET_SHOTS":0,"PET_HITS":0})");
  EXPECT_EQ(Events(PROGRESSION_EVENT).at(0).Dump(),
            R"({"GOLD":60,"DURATION":3,"LEVEL_KEY":"Room","SUCCESSFUL_COMPLETION":"Completed"})");

  analytics->LogBattleLevelStart(run);
  analytics->LogBattleLevelEnd(BATTLE_END_STATUS::EXITED, run);
  AnalyticsData& data = Get<SaveGame>()->AnalyticsData;
  // The event carries the number of earlier starts, so the second start says 1 while the save
  // already says 2.
  EXPECT_EQ(Events(BATTLE_LEVEL_START).at(1)[ROOM_START_COUNTER], 1);
  EXPECT_EQ(data.GetRoomCounter(number).RoomStartCounter, 2);
  // Leaving the room the second time counts as a start but not as a completion.
  EXPECT_EQ(data.GetRoomCounter(number).RoomCompleteCounter, 1);
  EXPECT_EQ(data.LevelReachedMax, number);
  EXPECT_THAT(Events("vtr_chapter_completed_3"), SizeIs(1));
}

// The services always get the saved maxima, never a lower value, and the chapters from 3 to 7 are each a milestone
// the first time they are reached.
TEST_F(AnalyticsTest, TheSavedMaximaOnlyRiseAndEachMilestoneIsSentOnce) {
  const auto analytics = Start();
  AnalyticsData& data = analytics->GetAnalyticsData();
  data.LevelReachedMax = 12;
  analytics->SetMaxLevel(0);
  // The list goes up, repeats and falls back. The jump from 2 to 5 sends only chapter 5, and 8
  // lies past the last milestone. The final 3 sends the saved 8 and no milestone, although chapter
  // 3 was never sent.
  for (const int stage : {2, 5, 5, 4, 7, 8, 3}) analytics->SetMaxStage(stage);

  EXPECT_EQ(data.StageReachedMax, 8);
  // Properties and events share one list, so the check also fixes that a milestone comes before
  // the maximum that goes with it.
  std::vector<std::string> sent;
  for (const Json& line : Journal("events")) {
    if (line["type"] == "user_property") sent.push_back(line["name"].AsString() + "=" + line["value"].AsString());
    if (line["type"] == "event") sent.push_back(line["name"].AsString());
  }
  EXPECT_THAT(sent, ElementsAre("MAX_LEVEL=12", "MAX_STAGE=2", "vtr_chapter_completed_5", "MAX_STAGE=5", "MAX_STAGE=5",
                                "MAX_STAGE=5", "vtr_chapter_completed_7", "MAX_STAGE=7", "MAX_STAGE=8", "MAX_STAGE=8"));
}

TEST_F(AnalyticsTest, TheItemsOfAnUpgradeAreSpreadOverAtMostThreeEvents) {
  Start();
  const auto sword = New<SerializableItem>("sword", 1, "WeaponBasic");
  // Raises the upgrade event directly, with as many swords used up as asked and one stack of ore.
  const auto upgrade = [&](int consumed) {
    ItemList items(consumed, sword);
    items.push_back(New<SerializableItem>("OreCommon", 3));
    Get<UpgradeItemManager>()->ItemLevelUpgraded.Raise({sword, sword, 10, items, New<ConsumablesInfo>()});
  };
  upgrade(8);  // with the upgrade's own 11 parameters, exactly one full event
  EXPECT_EQ(Events(ITEM_LEVEL_UPGRADE).at(0)["DISASSEMBLED_ITEM_KEY_8"], "sword{Rarity=1}{Level=1}");
  EXPECT_THAT(Column("events", "event", "name"), SizeIs(1));

  upgrade(60);
  // One event from the first upgrade and three from the second.
  EXPECT_THAT(Column("events", "event", "name"), SizeIs(4));
  const Json last = Events("ITEM_LEVEL_UPGRADE_ITEMS_2").at(0);
  // Keys 28 to 46 are 19 items, and the upgrade's id makes the 20 parameters of a full event.
  // Sixty swords do not fit in three events, so those beyond key 46 are left out.
  EXPECT_TRUE(last.Contains("DISASSEMBLED_ITEM_KEY_28") && last.Contains("DISASSEMBLED_ITEM_KEY_46"));
  EXPECT_EQ(last.Size(), 20);
  EXPECT_EQ(last[ITEM_LEVEL_UPGRADE_ID], 2);
}

TEST_F(AnalyticsTest, AnUpgradeReportsTheItemAsItStoodBeforeAndAfter) {
  UseRootScene();
  Start();
  const Ref<UpgradeItemManager> upgrades = Get<UpgradeItemManager>();
  const auto pistol = Get<InventoryManager>()->CreateAndPickItem("flint_pistol", 0, 2);
  // The upgrade changes this same pistol in place, so its old force has to be copied first.
  const float forceBefore = pistol->EquipForce;
  upgrades->UpgradeItemLevel(pistol, 200, {}, New<ConsumablesInfo>(), false);
  // If the force did not rise, the before and after values below could not be told apart.
  ASSERT_GT(pistol->EquipForce, forceBefore);

  const Json sent = Events(ITEM_LEVEL_UPGRADE).at(0);
  EXPECT_EQ(sent[BEFORE_UPGRADE_ITEM_FORCE], CeilToInt(forceBefore));
  EXPECT_EQ(sent[BEFORE_UPGRADE_ITEM_LEVEL], 2);
  EXPECT_EQ(sent[ITEM_FORCE], CeilToInt(pistol->EquipForce));
  EXPECT_EQ(sent[ITEM_LEVEL], pistol->Level);
}

TEST_F(AnalyticsTest, EachServiceGetsTheEconomyInItsOwnForm) {
  UseRootScene();
  const auto analytics = Start();
  Get<LocalDataBase>()->RecalculateCharacteristics();
  // Attribution is started on its own; Start does not cover it here.
  Await(Get<IInstallsAttributor>()->InitializeAsync());
  // An accrual of nothing is not reported and takes no number: the gems that follow still have id
  // 1.
  analytics->LogCurrencyAccrualCustom("", AccrualType::TIME_REWARD, New<ConsumablesInfo>());
  analytics->LogCurrencyAccrualCustom("", AccrualType::SHOP_LOT_BUY_REAL,
                                      New<ConsumablesInfo>(ConsumablesInfo{{Consumable::Gems, 2.7}}));
  // Amounts are cut down, so 2.7 gems become 2. The same accrual appears as SHOP_LOT_BUY_REAL,
  // Purchased and bought, depending on the event or service.
  EXPECT_EQ(Events(CURRENCY_ACCRUAL_CUSTOM).at(0).Dump(),
            R"({"GEMS":2,"CURRENCY_ACCRUAL_CUSTOM_ID":1,"BATTLE_SESSION_ID":0,"ACCRUAL_TYPE":"SHOP_LOT_BUY_REAL"})");
  EXPECT_EQ(Events(CURRENCY_ACCRUAL).at(0).Dump(), R"({"AMOUNT":2,"CURRENCY_NAME":"GEMS","ACCRUAL_TYPE":"Purchased"})");
  EXPECT_THAT(Column("metrics", "accrual", "kind"), ElementsAre("bought"));

  // The price has a decimal comma, and the order id is taken from the raw receipt, not from the
  // transaction's own id.
  analytics->LogRealPayment({.Id = "t1", .RawData = R"({"orderId":"o1"})"}, {"gems", "4,5", "", "EUR"}, nullptr);
  analytics->LogRealPaymentYooMoney({"gems", "free"}, nullptr, "t2");
  // Both payments give the custom event, but the one priced "free" gives neither the plain event
  // nor a metrics line.
  EXPECT_THAT(Events(REAL_PAYMENT_CUSTOM), SizeIs(2));
  EXPECT_THAT(Events(REAL_PAYMENT), SizeIs(1));
  EXPECT_THAT(Column("metrics", "real_payment", "order_id"), ElementsAre("o1"));

  Get<IInstallsAttributor>()->LogPurchaseEvent({"EUR", 1.239f, "gems", 1, "t1"});
  // The revenue goes out as text rounded to two decimals: 1.239 becomes 1.24.
  EXPECT_EQ(Events("af_purchase", "attribution").at(0)["af_revenue"], "1.24");
  analytics->LogRewardedVideoView(EventsHelper::LogRewardedVideoViewEventParameters(ADS_SOURCE::SILVER_CHEST, "Local"));
  EXPECT_THAT(Events("af_ad_view", "attribution"), SizeIs(1));
  EXPECT_EQ(analytics->GetAnalyticsData().TotalAdsViewed, 1);
}

TEST_F(AnalyticsTest, TransientScreensAreNotReportedAndAButtonNamesTheLastThatWas) {
  const auto analytics = Start();
  // Names are matched whole, case and all.
  for (const char* screen : {"Menu", "Pause", "GameHud", "tooltipv2", "TooltipV2"}) analytics->LogScreenOpen(screen);
  analytics->LogButtonPress(2);
  std::vector<std::string> reported;
  for (const Json& screen : Events(SCREEN_OPEN)) reported.push_back(screen[SCREEN_NAME].AsString());
  EXPECT_THAT(reported, ElementsAre("Menu", "tooltipv2"));
  // The id counts reported screens only: tooltipv2 was the second, and Pause, GameHud and
  // TooltipV2 took no number.
  EXPECT_EQ(Events(BUTTON_PRESS).at(0).Dump(), R"({"SCREEN_OPEN_ID":2,"BUTTON_PRESS":2})");
}

TEST_F(AnalyticsTest, AValueWithoutATextIsLoggedAndSentAsError) {
  // Two ways to have no text: an enum member that the conversion does not cover, and a number
  // outside the enum.
  ExpectError("Invalid ADS_SOURCE: SHARPER_DARK_REROLL");
  ExpectError("Invalid ADS_SOURCE: 99");
  EXPECT_EQ(AdsSourceToString(ADS_SOURCE::SHARPER_DARK_REROLL), "ERROR");
  EXPECT_EQ(AdsSourceToString(ADS_SOURCE(99)), "ERROR");
  EXPECT_EQ(AdsSourceToString(ADS_SOURCE::GUNSMITH), "GUNSMITH");
}

TEST_F(AnalyticsTest, RemoteConfigFallsBackToItsDefaultsWhenItCannotBeRead) {
  const auto config = Get<IFirebaseRemoteConfig>();
  WriteFileAtomically(PersistentPath("remote_config.json"), R"({"GC_Lootbox":"B","SmartlookEnabled":"Yes"})");
  EXPECT_TRUE(Await(config->FetchData()));
  EXPECT_THAT(config->GetKeysByPrefix("GC_"), ElementsAre("GC_Lootbox"));
  // The text "Yes" reads as true.
  EXPECT_TRUE(config->GetValue("SmartlookEnabled").BooleanValue());

  ExpectError("Loading configuration values from saved default values");
  WriteFileAtomically(PersistentPath("remote_config.json"), "{");
  // FetchData gives true even when the file cannot be parsed, so its result does not tell whether
  // the file was used.
  EXPECT_TRUE(Await(config->FetchData()));
  // An empty prefix matches every key, so this count changes when a default is added or removed.
  EXPECT_THAT(config->GetKeysByPrefix(""), SizeIs(41));
  EXPECT_EQ(config->GetValue("GC_Lootbox").StringValue, "B");
}

TEST_F(AnalyticsTest, RecordingIsShippedOffAndSilentOutsideASetUp) {
  const auto recorder = Get<SmartLookAnalyticsWrapper>();
  // Set before recording is allowed, the user id is kept and written once the set-up succeeds.
  recorder->SetUserId("early");
  recorder->InitializeSmartLook();
  recorder->SetMusic(true);
  EXPECT_THAT(Journal("recording"), IsEmpty());

  // With the setting off, the first InitializeSmartLook did nothing, so it has to be called again
  // after this.
  Get<SmartlookAnalyticsConfig>()->IsEnabled = true;
  recorder->InitializeSmartLook();
  recorder->LogTutorialStep(TUTORIAL_STEP::TutorialRoom1Begin);
  recorder->OnApplicationPause(false);
  StepSeconds(0.2f);
  recorder->ResetSession();
  // After the reset, recording is silent again: the list of events below has none for the music.
  recorder->SetMusic(true);
  EXPECT_THAT(Column("recording", "user_id", "value"), ElementsAre("early"));
  EXPECT_THAT(Column("recording", "event", "name"), ElementsAre("START RECORD", "TUTORIAL_STEP", "START RECORD"));
  EXPECT_EQ(Events("TUTORIAL_STEP", "recording").at(0)["TUTORIAL_STEP"], "STEP_ID 40");
}

TEST_F(AnalyticsTest, PlayTimeLeavesOutPausesAndReportsEachMinuteOnce) {
  const auto tracker = Get<GameTimeTracker>();
  // Each second is one frame of 1.0 followed by a Tick, so time moves before the tracker looks at
  // it.
  const auto play = [&](int seconds) {
    for (int i = 0; i < seconds; ++i, tracker->Tick()) App().RunFrame(1.0);
  };
  tracker->StartTrack();
  play(50);
  tracker->OnApplicationPause(true);
  play(100);
  tracker->OnApplicationPause(false);
  play(5);
  // 50 + 5 makes 55 seconds, short of a minute; the 100 paused seconds would have brought it to
  // 155.
  EXPECT_EQ(CountLogged("MinutesInGame"), 0);
  play(30);
  // 30 more make 85 seconds, so one minute is reported, and the ticks after it do not repeat it.
  EXPECT_EQ(CountLogged("MinutesInGame"), 1);
}

TEST_F(AnalyticsTest, PlayTimeIsTrackedForTheFirstHourAlone) {
  const auto tracker = Get<GameTimeTracker>();
  tracker->StartTrack();
  // Runs two minutes past the hour, so that a report for minute 61 would show if tracking went on.
  for (int second = 0; second < 62 * GameTimeTracker::SecondsPerMinute; ++second, tracker->Tick()) App().RunFrame(1.0);
  EXPECT_EQ(CountLogged("MinutesInGame"), GameTimeTracker::MaxTrackingMinutes);
  EXPECT_EQ(CountLogged("MinutesInGame=60"), 1);
  EXPECT_EQ(CountLogged("MinutesInGame=61"), 0);
}

TEST_F(AnalyticsTest, TheFrameRateIsTheMedianOfTheFramesAfterTheDelay) {
  const auto counter = Get<AverageFpsCounter>();
  // There is no value until frames have been measured.
  EXPECT_FALSE(counter->MedianFps());
  counter->Start(0.25f);
  // The first two frames use up the delay, 0.125 + 0.125 = 0.25, and are not counted. The other
  // four sort to 0.01, 0.02, 0.03 and 0.05; the middle two average 0.025 seconds, which is 40
  // frames a second. Averaging the two middle rates, 50 and 33.3, would give about 41.7 instead.
  for (const double seconds : {0.125, 0.125, 0.01, 0.05, 0.02, 0.03}) {
    App().RunFrame(seconds);
    counter->Tick();
  }
  EXPECT_FLOAT_EQ(*counter->MedianFps(), 40);
}

}  // namespace
}  // namespace torvane
