#include <gmock/gmock.h>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/base/scope_guard.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_faults.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/loot/chests/loot_box_service.h"
#include "game/loot/chests/lootbox_helper.h"
#include "game/modes/tickable_rotational_mode_data.h"
#include "game/run/player_progress.h"
#include "game/run/session_manager.h"
#include "game/save/consumables/consumable_names.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/save_game.h"
#include "game/server/time/i_time_manager.h"
#include "game/shop/subscription.h"
#include "game/ui/rewards/chest_stage.h"
#include "game/ui/rewards/chest_view_manager.h"
#include "game/ui/rewards/loot_screens.h"
#include "game/ui/rewards/reward_screen_data.h"
#include "game/ui/run/result/reward_data.h"
#include "game/ui/run/result/reward_screen_helper.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

namespace names = ScreensNames;

class RewardScreensTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    PlayQuietRoom();
  }

  void Dismiss(const std::string& screen, const std::string& button) {
    player.WaitScreen(screen);
    player.Wait(1);
    player.Tap(button);
    player.Wait(0.5f);
  }

  /// A component of the named part of a loaded screen.
  template <class T>
  static Ref<T> PartOf(const std::string& screen, const char* part) {
    return Get<ScreenManager>()->GetLoadedScreen(screen)->GetTransform()->FindDescendant(part)->GetComponent<T>();
  }

  /// Opens a wooden chest of 100 gold and 5 gems over the room, as one that a run drops, and answers what is left of
  /// the list that the chest was handed in.
  static std::vector<Shared<LootFromLootbox>> ShowAWoodenChest() {
    const auto chest = New<LootFromLootbox>();
    chest->ModelChestKey = "WoodenChest";
    chest->SoundKey = "GetWoodenLootBox";
    chest->DroppedConsumablesInfo->Apply({{Consumable::Gold, 100}, {Consumable::Gems, 5}});
    std::vector chests{chest};
    Get<ChestViewManager>()->ShowListLootboxes(chests, Get<ScreenManager>(), false, true);
    return chests;
  }

  /// Escape, which a player at a keyboard presses to go on.
  void DismissByEscape(const std::string& screen) {
    player.WaitScreen(screen);
    player.Wait(1);
    player.Key("escape");
    player.Wait(0.5f);
  }
};

TEST_F(RewardScreensTest, AChestShowsEachThingThenASummaryAndGivesTheJoystickBack) {
  EXPECT_TRUE(ShowAWoodenChest().empty());

  player.WaitScreen(names::ChestScreen);
  player.Wait(1.5f);
  EXPECT_EQ(Get<ChestSceneReferences>()->ChestsViewController->CurrentChestState(),
            ChestsViewController::ChestState::Opened);
  EXPECT_FALSE(player.IsScreenOpen(names::Joystick));
  Dismiss(names::ChestScreen, "openButton");
  Dismiss(names::PresentationLootScreen, "button");
  Dismiss(names::PresentationLootScreen, "button");
  Dismiss(names::RewardsSmallScreen, "continueButton");
  EXPECT_TRUE(Get<ScreenManager>()->IsQueueEmpty(names::ChestScreen));
  EXPECT_TRUE(player.IsScreenOpen(names::Joystick));
}

// A chest's gold is the run's as it drops, but the HUD counts it only once the chest and all it held have been shown:
// the counter told what lay in the chest while it was still shut.
TEST_F(RewardScreensTest, TheHudCountsAChestsGoldOnlyOnceTheChestHasBeenOpened) {
  const Ref<Text> gold = Get<ScreenManager>()
                             ->GetLoadedScreen(names::GameHud())
                             ->GetTransform()
                             ->FindDescendant("gold")
                             ->GetComponentInChildren<Text>();
  const std::string before = gold->GetText();
  LootboxHelper::OpenedChests chests{Get<LootBoxService>()->OpenLootbox("WoodenChest", true, LootBoxSource::Boss)};
  const int run = Get<LocalDataBase>()->PlayerProgress->Consumables->Gold();
  ASSERT_GT(run, std::stoi(before));
  Get<ChestViewManager>()->ShowListLootboxes(chests, Get<ScreenManager>(), false, true);

  player.WaitScreen(names::ChestScreen);
  player.Wait(1);
  EXPECT_EQ(gold->GetText(), before);
  for (int shown = 0; !Get<ScreenManager>()->IsQueueEmpty(names::ChestScreen); ++shown) {
    ASSERT_LT(shown, 10) << "the chest's screens never closed";
    EXPECT_EQ(gold->GetText(), before);
    player.Key("escape");
    player.Wait(1);
  }
  EXPECT_EQ(gold->GetText(), std::to_string(run));
}

// Escape goes on as the buttons of what a chest and a run give do: the chest, each thing shown, the summary, each level
// reached and the result.
TEST_F(RewardScreensTest, EscapeGoesOnThroughAChestsLootAndARunsResult) {
  ShowAWoodenChest();
  DismissByEscape(names::ChestScreen);
  EXPECT_FALSE(player.IsScreenOpen(names::ChestScreen));
  DismissByEscape(names::PresentationLootScreen);
  DismissByEscape(names::PresentationLootScreen);
  DismissByEscape(names::RewardsSmallScreen);
  EXPECT_FALSE(player.IsScreenOpen(names::RewardsSmallScreen));
  EXPECT_TRUE(player.IsScreenOpen(names::Joystick));

  const Ref<RewardScreenHelper> helper = Get<RewardScreenHelper>();
  float& experience = Get<LocalDataBase>()->PlayerProgress->TotalExperience;
  while (helper->CountLevels(experience).ReceivedLevels < 1) ++experience;
  int continued = 0;
  Get<ScreenManager>()->ShowScreen(names::RewardDialogScreen, helper->CreateRewardData(ExitGameState::PlayerQuitSession,
                                                                                       {helper, [&] { ++continued; }}));
  DismissByEscape(names::LevelUpScreen);
  EXPECT_FALSE(player.IsScreenOpen(names::LevelUpScreen));
  EXPECT_EQ(continued, 0) << "one press went on twice";
  player.Wait(1);
  player.Key("escape");
  EXPECT_EQ(continued, 1);
}

// A run ended in silence: the result opened without a sound, after the hero's death cry or the last chest's things.
TEST_F(RewardScreensTest, ARunsResultOpensWithASound) {
  std::vector<std::string> sounds;
  Audio::Started().Subscribe(kNoOwner, [&](const std::string& path) {
    if (!path.starts_with("event:/Music/")) sounds.push_back(path);
  });
  for (const ExitGameState end : {ExitGameState::PlayerDead, ExitGameState::ChapterFinished}) {
    sounds.clear();
    const Ref<RewardScreenHelper> helper = Get<RewardScreenHelper>();
    Get<ScreenManager>()->ShowScreen(names::RewardDialogScreen, helper->CreateRewardData(end, {helper, [] {}}));
    player.WaitScreen(names::RewardDialogScreen);
    player.Wait(0.5f);
    ASSERT_EQ(sounds.size(), 1u) << static_cast<int>(end);
    EXPECT_TRUE(Audio::HasEvent(sounds[0]));
    Get<ScreenManager>()->CloseScreen(names::RewardDialogScreen);
    player.Wait(0.5f);
  }
}

// The room flashed up between each of a chest's things, and between the last of them and their summary, as the dim of
// one faded out before the next took it on.
TEST_F(RewardScreensTest, TheRoomStaysDimmedFromAChestThroughItsThingsToTheirSummary) {
  ShowAWoodenChest();

  const Ref<ScreenManager> screens = Get<ScreenManager>();
  const auto dimOf = [&](const std::string& screen) {
    return screens->IsScreenOpen(screen) ? screens->GetLoadedScreen(screen)->GetDim()->color.a : 0.0f;
  };
  // What dims the room, whichever of them is open; and how dim the open one is once it has settled.
  const auto roomDim = [&] {
    return std::max(
        {dimOf(names::ChestScreen), dimOf(names::PresentationLootScreen), dimOf(names::RewardsSmallScreen)});
  };
  const auto lightestAfterTap = [&](const std::string& screen, const char* button) {
    player.WaitScreen(screen);
    player.Wait(1);
    const float before = roomDim();
    player.Tap(button);
    float lightest = before;
    for (int frame = 0; frame < 30; ++frame) {
      player.Wait(0.02f);
      lightest = std::min(lightest, roomDim());
    }
    return std::tuple(lightest, before, roomDim());
  };
  const std::pair<std::string, const char*> handOvers[] = {{names::ChestScreen, "openButton"},
                                                           {names::PresentationLootScreen, "button"},
                                                           {names::PresentationLootScreen, "button"}};
  for (const auto& [screen, button] : handOvers) {
    const auto [lightest, before, after] = lightestAfterTap(screen, button);
    EXPECT_GT(before, 0.5f) << screen;
    EXPECT_GT(after, 0.5f) << "after " << screen;
    EXPECT_GE(lightest, std::min(before, after)) << "the room flashed up as " << screen << " closed";
  }
  EXPECT_TRUE(player.IsScreenOpen(names::RewardsSmallScreen));
  EXPECT_FLOAT_EQ(PartOf<Image>(names::PresentationLootScreen, "background")->color.a, 0)
      << "the last thing left its dim behind, and will not fade in the next time";
  EXPECT_FLOAT_EQ(std::get<0>(lightestAfterTap(names::RewardsSmallScreen, "continueButton")), 0)
      << "the room stayed dimmed with nothing left to show";
}

// A thing to show without its item is passed over, where the screen opened with no item under the last one's title.
TEST_F(RewardScreensTest, AThingToShowWithoutItsItemIsPassedOver) {
  ExpectError("Wrong data type");
  ExpectError("Failed show screen");
  const Ref<ScreenManager> screens = Get<ScreenManager>();
  screens->ShowQueuedScreen(names::PresentationLootScreen, New<PresentationLootScreenData>(nullptr));
  screens->ShowQueuedScreen(names::PresentationLootScreen,
                            New<PresentationLootScreenData>(New<SerializableItem>(ConsumableNames::Gold, 100)));
  player.WaitScreen(names::PresentationLootScreen);
  player.Wait(1);
  const Ref<Text> title = PartOf<Text>(names::PresentationLootScreen, "mainTitle");
  EXPECT_EQ(title->GetText(),
            Helpers::TryGetTranslation(ConsumableNames::Gold, LocalizationAliases::InteractiveObjectGroup));
  Dismiss(names::PresentationLootScreen, "button");
  EXPECT_FALSE(player.IsScreenOpen(names::PresentationLootScreen));
  EXPECT_TRUE(screens->IsQueueEmpty(names::PresentationLootScreen));
}

// The chest takes its opening time from its "Open" clip while it plays it, and shakes that long after it is shown.
TEST_F(RewardScreensTest, AChestOpensForAsLongAsItsOpeningClip) {
  const Ref<ChestsViewController> stage = Get<ChestSceneReferences>()->ChestsViewController;
  stage->ShowChest("WoodenChest", true);
  const Ref<ChestController> chest = stage->GetComponentInChildren<ChestController>();
  ASSERT_TRUE(chest);
  const float clip = chest->GetComponent<Animator>()->GetClip("Open")->length;
  EXPECT_FLOAT_EQ(clip, 0.9f);
  EXPECT_FLOAT_EQ(chest->OpeningDuration(), clip);
  EXPECT_EQ(chest->GetDurationAnimation("Hide"), 0);

  player.Wait(clip - 0.2f);
  EXPECT_EQ(stage->CurrentChestState(), ChestsViewController::ChestState::Closed) << "shook before it opened";
  player.Wait(0.4f);
  EXPECT_EQ(stage->CurrentChestState(), ChestsViewController::ChestState::Opened);
  EXPECT_EQ(chest->OpeningDuration(), 0) << "it is open, no longer opening";
  stage->CloseActiveChest();
}

TEST_F(RewardScreensTest, AnOfflineChestStaysShutAndCanOnlyBeSkipped) {
  const auto screen = [] { return Get<ScreenManager>()->GetLoadedScreen(names::ChestScreen); };
  const auto shown = [&](const char* name) {
    return screen()->GetTransform()->FindDescendant(name)->GetSceneObject()->ActiveInHierarchy();
  };
  struct Case {
    bool offline;
    std::vector<const char*> visible, hidden;
  };
  const std::vector<Case> cases = {
      {false,
       {"openButton", "shineImage"},
       {"skipButton", "openByKeysButton", "buttonShowVideo", "keysPanel", "notConnectedImage", "imageErrorBg",
        "infoTitle", "mainTitle", "warningImage", "noKeysImage"}},
      {true,
       {"skipButton", "notConnectedImage", "imageErrorBg", "infoTitle"},
       {"openButton", "openByKeysButton", "buttonShowVideo", "keysPanel", "shineImage", "mainTitle"}},
      {false, {"openButton", "shineImage"}, {"skipButton", "notConnectedImage", "imageErrorBg", "infoTitle"}},
  };
  for (const Case& test : cases) {
    std::vector<bool> skipped;
    const auto data = New<ChestScreenData>("WoodenChest", "GetWoodenLootBox", "", test.offline, true);
    data->ActionCallbackAds = {Get<ScreenManager>(), [&skipped](bool watched) { skipped.push_back(watched); }};
    Get<ScreenManager>()->ShowScreen(names::ChestScreen, data);
    player.WaitScreen(names::ChestScreen);
    player.Wait(1.5f);
    for (const char* name : test.visible) EXPECT_TRUE(shown(name)) << name << (test.offline ? " offline" : "");
    for (const char* name : test.hidden) EXPECT_FALSE(shown(name)) << name << (test.offline ? " offline" : "");
    const auto state = Get<ChestSceneReferences>()->ChestsViewController->CurrentChestState();
    EXPECT_EQ(state == ChestsViewController::ChestState::Opened, !test.offline);
    EXPECT_EQ(PartOf<RawImage>(names::ChestScreen, "chestsScreenRender")->greyscale, test.offline)
        << "a chest that cannot be opened stands in grey";

    player.Tap(test.offline ? "skipButton" : "openButton");
    player.Wait(0.5f);
    EXPECT_FALSE(player.IsScreenOpen(names::ChestScreen));
    EXPECT_EQ(skipped, test.offline ? std::vector<bool>{false} : std::vector<bool>{});
    Get<ScreenManager>()->ForceClearQueue();
  }
}

TEST_F(RewardScreensTest, ABossChestIsAddedToTheRunsLootAndNotYetToTheSave) {
  PlayerProgress& run = *Get<LocalDataBase>()->PlayerProgress;
  const int runGold = run.Consumables->Gold();
  const size_t runItems = run.LootedInventoryItems.size();
  const int savedGold = Get<SaveGame>()->Consumables->Gold();
  std::vector chests{Get<LootBoxService>()->OpenLootbox("BossChest", true, LootBoxSource::Boss)};
  const Shared<LootFromLootbox> chest = chests.front();
  ASSERT_GT(chest->DroppedConsumablesInfo->Gold(), 0);
  Get<ChestViewManager>()->ShowListLootboxes(chests, Get<ScreenManager>(), false, true);

  player.WaitScreen(names::ChestScreen);
  for (int taps = 0; taps < 20 && !player.IsScreenOpen(names::Joystick); ++taps) {
    player.Wait(1.5f);
    for (const char* button : {"openButton", "button", "continueButton"})
      if (player.CanTap(button)) player.Tap(button);
  }
  EXPECT_TRUE(player.IsScreenOpen(names::Joystick));
  EXPECT_EQ(run.Consumables->Gold(), runGold + chest->DroppedConsumablesInfo->Gold());
  EXPECT_EQ(run.LootedInventoryItems.size(), runItems + chest->DroppedLoot.size());
  EXPECT_EQ(Get<SaveGame>()->Consumables->Gold(), savedGold);
}

// A chest's gear comes at the least level that players reach in the furthest chapter open to them, so that a silver
// chest late in the campaign holds something worth wearing.
TEST_F(RewardScreensTest, ChestGearComesAtTheLevelOfTheFurthestChapter) {
  SaveGame& save = *Get<SaveGame>();
  struct Case {
    bool throughTheTutorial;
    int unlockedChapter, level;
  };
  for (const Case& test : {Case{false, 0, 1}, Case{true, 0, 2}, Case{true, 7, 23}, Case{true, 11, 35}}) {
    save.TutorialStates.TutorialLevelsWereFinished = test.throughTheTutorial;
    save.TutorialStates.PrologueChaptersFinished = test.throughTheTutorial;
    save.NormalGameProgress.LastUnlockedChapterIndex = test.unlockedChapter;
    for (int opening = 0; opening < 5; ++opening) {
      const Shared<LootFromLootbox> chest =
          Get<LootBoxService>()->OpenLootbox("LegendChest", true, LootBoxSource::Boss);
      ASSERT_FALSE(chest->DroppedLoot.empty());
      for (const Shared<IItem>& item : chest->DroppedLoot) {
        if (!item->IsConsumable())
          EXPECT_EQ(item->Level, test.level) << item->Key << " after chapter " << test.unlockedChapter;
      }
    }
  }
}

TEST_F(RewardScreensTest, ActiveSubscriptionsAddTheirGoldToTheResultAndSayHowMuch) {
  const DateTime now = Get<ITimeManager>()->GetServerOrClientDateTimeNow();
  const auto subscribe = [&](int bonus, DateTime begin) {
    const auto subscription = New<Subscription>();
    subscription->GoldBonus = bonus;
    subscription->Title = "Ranger";
    subscription->SetBeginDate(begin);
    subscription->SetEndDate(begin.AddDays(30));
    Get<SaveGame>()->Subscriptions.push_back(subscription);
  };
  subscribe(10, now.AddDays(-1));
  subscribe(50, now.AddDays(-40));  // ran out ten days ago

  const Ref<RewardScreenHelper> helper = Get<RewardScreenHelper>();
  const auto goldShown = [&](int gold) {
    Get<LocalDataBase>()->PlayerProgress->Consumables->SetGold(gold);
    return helper->CreateRewardData(ExitGameState::PlayerQuitSession, {})->ConsumablesInfo->Gold();
  };
  EXPECT_EQ(goldShown(250), 275);
  EXPECT_EQ(goldShown(5), 5) << "the bonus is rounded down";
  EXPECT_EQ(goldShown(0), 0);
  EXPECT_EQ(Get<LocalDataBase>()->PlayerProgress->Consumables->Gold(), 0) << "only the copy carries the bonus";

  Get<ScreenManager>()->ShowScreen(names::RewardDialogScreen,
                                   helper->CreateRewardData(ExitGameState::PlayerQuitSession, {}));
  player.WaitScreen(names::RewardDialogScreen);
  player.Wait(1);
  std::vector<std::string> bonuses;
  const Json ui = player.Ui();
  for (const Json& element : ui.Items()) {
    const std::string text = element["text"].AsString();
    if (text.find("Ranger") != std::string::npos) bonuses.push_back(text);
  }
  EXPECT_EQ(bonuses, std::vector<std::string>{"Ranger: gold bonus +10%"});
  EXPECT_TRUE(std::ranges::any_of(ui.Items(), [](const Json& element) {
    return element["text"].AsString() == "No loot this time";
  })) << "a run that found no gold says so";
}

// A hard chapter is played in the normal mode with hard mode's switch on: its result still names it as the map does.
TEST_F(RewardScreensTest, TheResultNamesAHardChapterAsTheMapDoes) {
  const Ref<RewardScreenHelper> helper = Get<RewardScreenHelper>();
  const auto title = [&](bool hard) {
    Get<SaveGame>()->HardModeSaveData.IsEnabledMode = hard;
    Get<ScreenManager>()->ShowScreen(names::RewardDialogScreen,
                                     helper->CreateRewardData(ExitGameState::PlayerQuitSession, {}));
    player.WaitScreen(names::RewardDialogScreen);
    player.Wait(1);
    std::string text;
    const Json ui = player.Ui();
    for (const Json& element : ui.Items()) {
      if (element["name"].AsString() == "chapterText") text = element["text"].AsString();
    }
    Get<ScreenManager>()->CloseScreen(names::RewardDialogScreen);
    player.Wait(1);
    return text;
  };
  const std::string normal = title(false), hard = title(true);
  EXPECT_EQ(normal, "1. Whispering Wood");
  EXPECT_EQ(hard, "1. Whispering Wood (Hard)");
}

// The loot box is as high as its rows, up to two and half of a third, which says that it scrolls.
// Only a run against the clock can end with its time up, and only it says so.
TEST_F(RewardScreensTest, TheResultSaysTheTimeIsUpOnlyForATimedRunThatRanOut) {
  const Ref<RewardScreenHelper> helper = Get<RewardScreenHelper>();
  const auto saysTimeIsUp = [&](Shared<RotationalModeData> mode) {
    const Shared<RewardData> data = helper->CreateRewardData(ExitGameState::PlayerDead, {});
    if (mode) {
      mode->ModeType = RotationalModeType::GoldRush;
      data->ModeState = GameModeState::Rotational;
      data->RotationalModeData = mode;
    }
    Get<ScreenManager>()->ShowScreen(names::RewardDialogScreen, data);
    player.WaitScreen(names::RewardDialogScreen);
    player.Wait(1);
    const bool says = player.CanTap("Time is up!");
    Get<ScreenManager>()->CloseScreen(names::RewardDialogScreen);
    player.Wait(1);
    return says;
  };
  const auto timed = [](float leftSeconds) {
    const auto mode = New<TickableRotationalModeData>();
    mode->SetLeftSeconds(leftSeconds);
    return mode;
  };
  EXPECT_FALSE(saysTimeIsUp(nullptr)) << "a chapter";
  EXPECT_FALSE(saysTimeIsUp(New<RotationalModeData>())) << "a mode without a clock";
  EXPECT_FALSE(saysTimeIsUp(timed(12))) << "a timed run that ended early";
  EXPECT_TRUE(saysTimeIsUp(timed(0)));
  EXPECT_TRUE(saysTimeIsUp(timed(-0.5f)));
}

TEST_F(RewardScreensTest, TheResultsLootBoxFitsItsRows) {
  constexpr float kRow = 200;  // a cell and the gap below it
  const Ref<RewardScreenHelper> helper = Get<RewardScreenHelper>();
  const auto boxHeight = [&](int kinds) {
    ConsumablesInfo& loot = *Get<LocalDataBase>()->PlayerProgress->Consumables;
    const std::string_view names[] = {
        ConsumableNames::Gold,        ConsumableNames::Gems,        ConsumableNames::OreCommon,
        ConsumableNames::OreRare,     ConsumableNames::OreEpic,     ConsumableNames::TalentPoints,
        ConsumableNames::QuestMedals, ConsumableNames::OreUncommon, ConsumableNames::OreLegend};
    for (int i = 0; i < std::ssize(names); ++i) loot.SetConsumable(names[i], i < kinds ? 3 : 0);
    Get<ScreenManager>()->ShowScreen(names::RewardDialogScreen,
                                     helper->CreateRewardData(ExitGameState::PlayerQuitSession, {}));
    player.WaitScreen(names::RewardDialogScreen);
    player.Wait(2);
    float height = 0;
    for (const Ref<RectTransform>& rect :
         Get<ScreenManager>()->GetLoadedScreen(names::RewardDialogScreen)->GetComponentsInChildren<RectTransform>()) {
      if (rect->GetSceneObject()->name == "itemsCanvasGroup") height = rect->Size().y;
    }
    Get<ScreenManager>()->CloseScreen(names::RewardDialogScreen);
    player.Wait(1);
    return height;
  };
  const float none = boxHeight(0), oneRow = boxHeight(2), twoRows = boxHeight(6), many = boxHeight(9);
  EXPECT_GT(none, 150) << "room is left to say that there is no loot";
  EXPECT_NEAR(oneRow, none, 10);
  EXPECT_NEAR(twoRows - oneRow, kRow, 10) << "a row more";
  EXPECT_GT(many, twoRows + kRow * 0.4f) << "enough of the third row shows to be seen as a row";
  EXPECT_LT(many, twoRows + kRow * 0.6f) << "it stops growing, and scrolls";
}

TEST_F(RewardScreensTest, AStrongerPieceCanBeWornAtOnceAndAWeakerOneIsOnlyShown) {
  const Ref<InventoryManager> inventory = Get<InventoryManager>();
  const auto present = [&](float force) {
    const Shared<SerializableItem> item = inventory->CreateAndPickItem("heron_crossbow", 4);
    item->EquipForce = force;
    Get<ScreenManager>()->ShowScreen(names::PresentationLootScreenWithWearBtn, New<PresentationLootScreenData>(item));
    player.WaitScreen(names::PresentationLootScreenWithWearBtn);
    player.Wait(1);
    return item;
  };
  const Shared<SerializableItem> strong = present(100000);
  EXPECT_FALSE(player.CanTap("btnClose"));
  player.Tap("btnWear");
  player.Wait(1);
  EXPECT_EQ(inventory->GetWornItemByType(strong->ItemType), strong);
  EXPECT_FALSE(player.IsScreenOpen(names::PresentationLootScreenWithWearBtn));

  present(1);
  EXPECT_FALSE(player.CanTap("btnWear"));
  Dismiss(names::PresentationLootScreenWithWearBtn, "btnClose");
  EXPECT_EQ(inventory->GetWornItemByType(strong->ItemType), strong);
  EXPECT_FALSE(player.IsScreenOpen(names::PresentationLootScreenWithWearBtn));
}

TEST_F(RewardScreensTest, AnAmuletSaysHowLongTheGameIsFreeOfAds) {
  Get<LootboxHelper>()->ShowNoAdsScreen(TimeSpan::FromDays(3));
  player.WaitScreen(names::PresentationLootScreenNoAdsAmulet);
  player.Wait(1);
  const Json ui = player.Ui();
  EXPECT_TRUE(
      std::ranges::any_of(ui.Items(), [](const Json& element) { return element["text"].AsString() == "3 days"; }));
  Dismiss(names::PresentationLootScreenNoAdsAmulet, "okButton");
  EXPECT_FALSE(player.IsScreenOpen(names::PresentationLootScreenNoAdsAmulet));
}

TEST_F(RewardScreensTest, EachBlueprintAndOreRingsAsItIsShown) {
  for (const std::string_view material : ConsumableNames::RarityConsumableTypes)
    EXPECT_TRUE(Audio::HasEvent(PresentationLootScreen::GetConsumableSoundName(material))) << material;
}

TEST_F(RewardScreensTest, TheResultAnnouncesEachLevelBeforeItContinues) {
  const Ref<RewardScreenHelper> helper = Get<RewardScreenHelper>();
  float& experience = Get<LocalDataBase>()->PlayerProgress->TotalExperience;
  while (helper->CountLevels(experience).ReceivedLevels < 2) ++experience;
  const int level = Get<SaveGame>()->PlayerLevel();
  int continued = 0;
  Get<ScreenManager>()->ShowScreen(names::RewardDialogScreen, helper->CreateRewardData(ExitGameState::PlayerQuitSession,
                                                                                       {helper, [&] { ++continued; }}));

  player.WaitScreen(names::RewardDialogScreen);
  player.Wait(0.5f);
  player.TapAt({540, 100});
  EXPECT_EQ(continued, 0) << "the ring is still turning";
  Dismiss(names::LevelUpScreen, "continueButton");
  Dismiss(names::LevelUpScreen, "continueButton");
  EXPECT_FALSE(player.IsScreenOpen(names::LevelUpScreen));
  player.TapAt({540, 100});
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(Get<SaveGame>()->PlayerLevel(), level) << "only the end of the run credits it";
}

// The chest, its things, their summary, the run's result and the levels it brings lie over the room, whose bar's
// joystick and spell buttons a dim still shows: "Tap to continue" stood on those, and no shape of window may cut,
// crowd or hide what these screens say. In a squat or wide window the level's window rose onto the result's title.
TEST_F(RewardScreensTest, TheScreensAtARunsEndReadClearlyOverTheRunInEveryWindow) {
  const Vector2Int before = Screen::Size();
  const ScopeGuard restore([before] { Screen::SetSize(before); });
  const Ref<RewardScreenHelper> helper = Get<RewardScreenHelper>();
  float& experience = Get<LocalDataBase>()->PlayerProgress->TotalExperience;
  for (const Vector2Int window : {Vector2Int{360, 780}, {540, 960}, {1000, 1000}, {1920, 1080}}) {
    Screen::SetSize(window);
    player.Wait(0.5f);
    const std::string shape = std::to_string(window.x) + "x" + std::to_string(window.y);
    const auto lookAt = [&](const std::string& screen, const char* button) {
      player.WaitScreen(screen);
      player.Wait(1.5f);
      EXPECT_THAT(FindLayoutFaults(30), testing::IsEmpty()) << screen << " at " << shape;
      if (button) player.Tap(button);
      player.Wait(0.5f);
    };
    ShowAWoodenChest();
    lookAt(names::ChestScreen, "openButton");
    lookAt(names::PresentationLootScreen, "button");
    lookAt(names::PresentationLootScreen, "button");
    lookAt(names::RewardsSmallScreen, "continueButton");

    const float start = experience;
    while (helper->CountLevels(experience).ReceivedLevels < 1) ++experience;
    bool continued = false;
    Get<ScreenManager>()->ShowScreen(
        names::RewardDialogScreen,
        helper->CreateRewardData(ExitGameState::PlayerQuitSession, {helper, [&] { continued = true; }}));
    lookAt(names::RewardDialogScreen, nullptr);
    player.WaitScreen(names::LevelUpScreen);
    player.Wait(1.5f);
    // Its window and ribbon stand under the chapter's title, which they leave in view.
    const auto onScreen = [](const std::string& screen, const char* part) {
      return RectTransform::Of(*Get<ScreenManager>()->GetLoadedScreen(screen)->GetTransform()->FindDescendant(part))
          ->ScreenRect();
    };
    EXPECT_FALSE(onScreen(names::LevelUpScreen, "header").Overlaps(onScreen(names::RewardDialogScreen, "chapterText")))
        << shape;
    lookAt(names::LevelUpScreen, "continueButton");
    player.Wait(1);
    player.Key("escape");
    EXPECT_TRUE(continued) << shape;
    // What continues a run's result closes it with the run; here nothing else would.
    Get<ScreenManager>()->CloseScreen(names::RewardDialogScreen);
    player.Wait(1);
    experience = start;
  }
}

}  // namespace
}  // namespace torvane
