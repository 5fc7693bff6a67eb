#include <gmock/gmock.h>

#include "drive/visible_ui.h"
#include "engine/app/application.h"
#include "engine/async/time.h"
#include "engine/audio/audio.h"
#include "engine/inject/container.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_faults.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/local_data_base.h"
#include "game/data/progression/int_array_container.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/modes/tickable_rotational_mode_data.h"
#include "game/run/player_progress.h"
#include "game/save/consumables/consumable_names.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/save_game.h"
#include "game/server/time/i_time_manager.h"
#include "game/shop/subscription.h"
#include "game/ui/rewards/loot_screens.h"
#include "game/ui/run/result/level_up_service.h"
#include "game/ui/run/result/reward_data.h"
#include "game/ui/run/result/reward_screen_helper.h"
#include "game/ui/screens/catalogue/screen_orders.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/tooltips/tooltip_helper.h"
#include "support/game/reward_screens_test.h"
#include "support/game/room_test.h"
#include "support/window_shapes.h"

namespace torvane {
namespace {

namespace names = ScreensNames;

/// The result that ends a run, and what it tells.
class ResultScreenTest : public RewardScreensTest {
 protected:
  /// Opens the result of a run that ended so, whose way on counts in `continued`; with `suggestion`, it also suggests
  /// upgrading a talent, which leads on as the continue does.
  void ShowResult(ExitGameState end, int& continued, bool suggestion = false) {
    const Ref<RewardScreenHelper> helper = Get<RewardScreenHelper>();
    const Shared<RewardData> data = helper->CreateRewardData(end, {helper, [&continued] { ++continued; }});
    if (suggestion) {
      data->IsViewPostSessionAction = true;
      data->PostSessionActionTypes = {PostSessionActionType::UpgradeTalent};
    }
    Get<ScreenManager>()->ShowScreen(names::RewardDialogScreen, data);
    player.WaitScreen(names::RewardDialogScreen);
  }

  /// Opens the result of a run that the player quit, whose way on does nothing.
  void ShowQuitResult() {
    Get<ScreenManager>()->ShowScreen(names::RewardDialogScreen,
                                     Get<RewardScreenHelper>()->CreateRewardData(ExitGameState::PlayerQuitSession, {}));
    player.WaitScreen(names::RewardDialogScreen);
  }
};

// A run must not end in silence: the result opens with a sound, after the hero's death cry or the last chest's things.
TEST_F(ResultScreenTest, ARunsResultOpensWithASound) {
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

// A thumb still on the stick as the hero falls lifts over the result: only a touch that begins on the result's continue
// goes on, or a player who steered to the last would pass what his run brought unread.
TEST_F(ResultScreenTest, AFingerHeldSinceTheFightDoesNotContinueTheResult) {
  int continued = 0;
  const Vector2 stick = Screen::Size().ToVector2() * Vector2(0.5f, 0.2f);
  Input::PostTouch(0, TouchPhase::Began, stick);
  player.Wait(0.5f);
  Input::PostTouch(0, TouchPhase::Moved, stick + Vector2(40, 0));
  ShowResult(ExitGameState::PlayerDead, continued);
  player.Wait(3);
  ASSERT_TRUE(player.CanTap("Tap to continue"));
  Input::PostTouch(0, TouchPhase::Ended, stick + Vector2(40, 0));
  player.Wait(0.5f);
  EXPECT_EQ(continued, 0) << "the finger that steered continued the result";

  Input::PostTouch(0, TouchPhase::Began, stick);
  Application::Current().RunFrame(Time::UnscaledDeltaTime());
  Input::PostTouch(0, TouchPhase::Ended, stick);
  player.Wait(0.5f);
  EXPECT_EQ(continued, 1) << "a tap of its own continues it";
  Get<ScreenManager>()->CloseScreen(names::RewardDialogScreen);
  player.Wait(0.5f);
}

TEST_F(ResultScreenTest, ActiveSubscriptionsAddTheirGoldToTheResultAndSayHowMuch) {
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

  ShowQuitResult();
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

// The result shows what the run's end credits: were each to reckon the bonus, near the wallet's top the result's sum
// would overflow, and show millions fewer than the run's end then credits.
TEST_F(ResultScreenTest, TheResultShowsTheGoldThatTheRunsEndCredits) {
  const auto subscription = New<Subscription>();
  subscription->GoldBonus = 25;
  const DateTime now = Get<ITimeManager>()->GetServerOrClientDateTimeNow();
  subscription->SetBeginDate(now.AddDays(-1));
  subscription->SetEndDate(now.AddDays(30));
  Get<SaveGame>()->Subscriptions.push_back(subscription);

  ConsumablesInfo& wallet = *Get<SaveGame>()->Consumables;
  for (const int gold : {250, 99'999'999}) {
    wallet.SetGold(0);
    Get<LocalDataBase>()->PlayerProgress->Consumables->SetGold(gold);
    const int shown =
        Get<RewardScreenHelper>()->CreateRewardData(ExitGameState::ChapterFinished, {})->ConsumablesInfo->Gold();
    Get<LocalDataBase>()->ClearData();
    EXPECT_EQ(wallet.Gold(), shown) << gold;
  }
  EXPECT_EQ(wallet.Gold(), 99'999'999);
}

// A hard chapter is played in the normal mode with hard mode's switch on: its result still names it as the map does.
TEST_F(ResultScreenTest, TheResultNamesAHardChapterAsTheMapDoes) {
  const auto title = [&](bool hard) {
    Get<SaveGame>()->HardModeSaveData.IsEnabledMode = hard;
    ShowQuitResult();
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
TEST_F(ResultScreenTest, TheResultSaysTheTimeIsUpOnlyForATimedRunThatRanOut) {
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

TEST_F(ResultScreenTest, TheResultsLootBoxFitsItsRows) {
  constexpr float kRow = 200;  // a cell and the gap below it
  const auto boxHeight = [&](int kinds) {
    ConsumablesInfo& loot = *Get<LocalDataBase>()->PlayerProgress->Consumables;
    const std::string_view names[] = {
        ConsumableNames::Gold,        ConsumableNames::Gems,        ConsumableNames::OreCommon,
        ConsumableNames::OreRare,     ConsumableNames::OreEpic,     ConsumableNames::TalentPoints,
        ConsumableNames::QuestMedals, ConsumableNames::OreUncommon, ConsumableNames::OreLegend};
    for (int i = 0; i < std::ssize(names); ++i) loot.SetConsumable(names[i], i < kinds ? 3 : 0);
    ShowQuitResult();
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

// Half of the third row shows where the loot goes on below the well, and a cut row with nothing more to say would read
// as the last: the row fades into the well over an arrow down until the list is scrolled to its end, and a list that
// shows all of its loot says nothing of more.
TEST_F(ResultScreenTest, TheResultsLootSaysThatMoreLiesBelowUntilItIsScrolledToItsEnd) {
  PlayerProgress& run = *Get<LocalDataBase>()->PlayerProgress;
  const auto hint = [&] {
    const Ref<Transform> found =
        Get<ScreenManager>()->GetLoadedScreen(names::RewardDialogScreen)->GetTransform()->FindDescendant("moreBelow");
    return found ? found->GetComponent<CanvasGroup>() : Ref<CanvasGroup>();
  };
  const auto show = [&](int items) {
    run.LootedInventoryItems.clear();
    for (int i = 0; i < items; ++i)
      run.LootedInventoryItems.push_back(Get<InventoryManager>()->CreateSerializableItem("flint_pistol", i % 5));
    ShowQuitResult();
    player.Wait(2);
  };
  show(4);
  ASSERT_TRUE(hint()) << "no word of more loot below";
  EXPECT_EQ(hint()->alpha, 0) << "a row of loot that shows whole";
  Get<ScreenManager>()->CloseScreen(names::RewardDialogScreen);
  player.Wait(1);

  show(14);
  EXPECT_EQ(hint()->alpha, 1) << "four rows, two and a half in sight";
  const Rect list = drive::ScreenToCanvas(RectTransform::Of(*hint()->GetTransform()->Parent())->ScreenRect());
  player.Drag(list.Center() + Vector2{0, 150}, list.Center() - Vector2{0, 250}, 0.3f);
  player.Wait(1.5f);
  EXPECT_EQ(hint()->alpha, 0) << "scrolled to its end";
  player.Drag(list.Center() - Vector2{0, 100}, list.Center() + Vector2{0, 100}, 0.3f);
  player.Wait(1.5f);
  EXPECT_EQ(hint()->alpha, 1) << "scrolled back up";
  Get<ScreenManager>()->CloseScreen(names::RewardDialogScreen);
  player.Wait(1);
}

// The result of a run given up at launch stands over the loading screen, far above where tooltips stand: a tap on its
// loot opens its tooltip over it, not beneath it, unseen.
TEST_F(ResultScreenTest, TheLootsTooltipShowsOverAResultLiftedOverTheLoadingScreen) {
  Get<LocalDataBase>()->PlayerProgress->Consumables->SetConsumable(ConsumableNames::Gold, 40);
  const Ref<RewardScreenHelper> helper = Get<RewardScreenHelper>();
  Get<ScreenManager>()->ShowScreen(names::RewardDialogScreen, helper->CreateRewardData(ExitGameState::PlayerQuitSession,
                                                                                       {}, ScreenOrders::RunDecision));
  player.WaitScreen(names::RewardDialogScreen);
  player.Wait(2);
  player.Tap("item_cell");
  player.WaitScreen(names::Tooltip, 1);
  const auto orderOf = [](const char* screen) { return Get<ScreenManager>()->GetLoadedScreen(screen)->GetOrder(); };
  EXPECT_GT(orderOf(names::Tooltip), orderOf(names::RewardDialogScreen));
  player.Key("escape");
  player.Wait(0.5f);
  Get<ScreenManager>()->CloseScreen(names::RewardDialogScreen);
  player.Wait(1);

  // Elsewhere tooltips stand where their config puts them again, under what the start-up lifts over them.
  Get<TooltipHelper>()->ShowToolTipNotTranslate(nullptr, "Gold");
  player.WaitScreen(names::Tooltip, 1);
  EXPECT_EQ(orderOf(names::Tooltip), Get<ScreenManager>()->GetLoadedScreen(names::Tooltip)->GetScreenInfo().Priority);
}

// What opens over the result of a run given up at launch, its loot's tooltip and the levels that it brings, stands over
// it and still under a ban's notice, which lies over all: level with the notice, either might cover it.
TEST_F(ResultScreenTest, WhatOpensOverAResultLiftedOverTheLoadingScreenStaysUnderABansNotice) {
  Get<LocalDataBase>()->PlayerProgress->Consumables->SetConsumable(ConsumableNames::Gold, 40);
  const Ref<RewardScreenHelper> helper = Get<RewardScreenHelper>();
  EarnLevelsInTheRun(1);
  Get<ScreenManager>()->ShowScreen(
      names::RewardDialogScreen,
      helper->CreateRewardData(ExitGameState::PlayerQuitSession, {helper, [] {}}, ScreenOrders::RunDecision));
  player.WaitScreen(names::RewardDialogScreen);
  player.Wait(0.3f);
  player.Tap("item_cell");
  player.WaitScreen(names::Tooltip, 1);
  player.WaitScreen(names::LevelUpScreen, 10);

  const auto orderOf = [](const char* screen) { return Get<ScreenManager>()->GetLoadedScreen(screen)->GetOrder(); };
  for (const char* over : {names::Tooltip, names::LevelUpScreen}) {
    EXPECT_GT(orderOf(over), orderOf(names::RewardDialogScreen)) << over;
    EXPECT_LT(orderOf(over), ScreenOrders::BanNotice) << over;
  }
}

// A level that the run's end brings hides a tooltip of the result's loot that is still open. Escape then goes on past
// the level, as it does where no tooltip was opened, rather than go to the hidden tooltip and leave the level standing.
TEST_F(ResultScreenTest, EscapeGoesOnPastALevelThatHidesALootsTooltip) {
  Get<LocalDataBase>()->PlayerProgress->Consumables->SetConsumable(ConsumableNames::Gold, 40);
  const Ref<RewardScreenHelper> helper = Get<RewardScreenHelper>();
  EarnLevelsInTheRun(1);
  Get<ScreenManager>()->ShowScreen(names::RewardDialogScreen,
                                   helper->CreateRewardData(ExitGameState::PlayerQuitSession, {helper, [] {}}));
  player.WaitScreen(names::RewardDialogScreen);
  player.Wait(0.3f);
  player.Tap("item_cell");
  player.WaitScreen(names::Tooltip, 1);
  player.WaitScreen(names::LevelUpScreen, 10);
  player.Wait(0.5f);
  ASSERT_TRUE(player.IsScreenOpen(names::Tooltip)) << "the level no longer hides an open tooltip";
  player.Key("escape");
  player.Wait(0.5f);
  EXPECT_FALSE(player.IsScreenOpen(names::LevelUpScreen));
}

// A stray tap on the result's loot opens its tooltip over the middle of the screen, which is where the bot touches the
// continue: it shuts the tooltip first, as a player would, rather than stand before a continue that it cannot reach.
TEST_F(ResultScreenTest, TheBotShutsALootsTooltipOverTheContinueAndGoesOn) {
  Get<LocalDataBase>()->PlayerProgress->Consumables->SetConsumable(ConsumableNames::Gold, 40);
  int continued = 0;
  ShowResult(ExitGameState::PlayerQuitSession, continued);
  ASSERT_TRUE(player.WaitUntil([&] { return player.CanTap("Tap to continue"); }, 5));
  player.Tap("item_cell");
  player.WaitScreen(names::Tooltip, 1);
  ASSERT_FALSE(player.CanTap("continueButton")) << "the tooltip no longer covers the continue";
  EXPECT_TRUE(player.Autoplay(3));
  EXPECT_FALSE(player.IsScreenOpen(names::Tooltip));
  EXPECT_EQ(continued, 1);
  Get<ScreenManager>()->CloseScreen(names::RewardDialogScreen);
  player.Wait(0.5f);
}

// Experience that ends exactly on a level's threshold reaches that level: on the result's ring as in the levels that it
// announces after it, and that the run's end credits.
TEST_F(ResultScreenTest, ExperienceThatEndsExactlyOnALevelsThresholdReachesIt) {
  const Ref<SaveGame> save = Get<SaveGame>();
  const int threshold =
      At(Get<Container>()->Resolve<IntArrayContainer>("MetaProgression")->Values, save->PlayerLevel());
  const auto exactly = static_cast<float>(threshold - save->Exp());
  EXPECT_EQ(Get<RewardScreenHelper>()->CountLevels(exactly - 1).ReceivedLevels, 0);
  EXPECT_EQ(Get<RewardScreenHelper>()->CountLevels(exactly).ReceivedLevels, 1);
  EXPECT_EQ(Get<LevelUpService>()->LevelUpForLevelScreen(exactly).size(), 1u);
}

TEST_F(ResultScreenTest, TheResultAnnouncesEachLevelBeforeItContinues) {
  EarnLevelsInTheRun(2);
  const int level = Get<SaveGame>()->PlayerLevel();
  int continued = 0;
  ShowResult(ExitGameState::PlayerQuitSession, continued);
  player.Wait(0.5f);
  player.TapAt({540, 100});
  EXPECT_EQ(continued, 0) << "the ring is still turning";
  // "Tap to continue" reads through the levels' shade, where a tap goes on with nothing: it waits for the last of them.
  const Ref<Text> hint = PartOf<Text>(names::RewardDialogScreen, "tapToContinue");
  player.WaitScreen(names::LevelUpScreen, 10);
  player.Wait(1);
  EXPECT_EQ(hint->color.a, 0) << "the result's line shows under the first level";
  Dismiss(names::LevelUpScreen, "continueButton");
  player.WaitScreen(names::LevelUpScreen, 2);
  player.Wait(1);
  EXPECT_EQ(hint->color.a, 0) << "the result's line shows under the second level";
  Dismiss(names::LevelUpScreen, "continueButton");
  EXPECT_FALSE(player.IsScreenOpen(names::LevelUpScreen));
  player.Wait(0.5f);
  EXPECT_EQ(hint->color.a, 1) << "the result's line stays away after the last level";
  player.TapAt({540, 100});
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(Get<SaveGame>()->PlayerLevel(), level) << "only the end of the run credits it";
}

// The result's continue leads back to the menu, or credits a run given up at start-up: a second tap of a double tap,
// before the screens over it have come, must not do that again.
TEST_F(ResultScreenTest, ADoubleTapContinuesTheResultOnce) {
  int continued = 0;
  ShowResult(ExitGameState::PlayerDead, continued);
  ASSERT_TRUE(player.WaitUntil([&] { return player.CanTap("Tap to continue"); }, 5));
  player.TapAt({540, 100});
  player.TapAt({540, 100});
  player.Wait(0.5f);
  EXPECT_EQ(continued, 1);
  Get<ScreenManager>()->CloseScreen(names::RewardDialogScreen);
  player.Wait(0.5f);
}

TEST_F(ResultScreenTest, ADoubleTapOnASuggestionAfterADeathLeadsOnOnce) {
  int continued = 0;
  for (int shown = 1; shown <= 2; ++shown) {
    ShowResult(ExitGameState::PlayerDead, continued, /*suggestion=*/true);
    ASSERT_TRUE(player.WaitUntil([&] { return player.CanPress("talents"); }, 5));
    player.Tap("talents");
    player.Tap("talents");
    player.Wait(0.5f);
    EXPECT_EQ(continued, shown) << "the next result's suggestions answer again";
    Get<ScreenManager>()->CloseScreen(names::RewardDialogScreen);
    player.Wait(0.5f);
  }
}

// A suggestion leads on as the continue does, to the menu: taken while the ring still turns, it would take the result
// away before the levels that the run reached were announced.
TEST_F(ResultScreenTest, ASuggestionAfterADeathWaitsForTheLevelsThatTheRunReachedToBeAnnounced) {
  EarnLevelsInTheRun(1);
  int continued = 0;
  ShowResult(ExitGameState::PlayerDead, continued, /*suggestion=*/true);
  player.Wait(0.5f);
  EXPECT_FALSE(player.CanPress("talents")) << "the suggestion can be taken while the ring turns";

  ASSERT_TRUE(
      player.WaitUntil([&] { return player.CanPress("talents") || player.IsScreenOpen(names::LevelUpScreen); }, 5));
  ASSERT_TRUE(player.IsScreenOpen(names::LevelUpScreen)) << "the suggestion could be taken before the level came";
  Dismiss(names::LevelUpScreen, "continueButton");
  ASSERT_TRUE(player.CanPress("talents"));
  player.Tap("talents");
  EXPECT_EQ(continued, 1);
  Get<ScreenManager>()->CloseScreen(names::RewardDialogScreen);
  player.Wait(0.5f);
}

// The chest, its things, their summary, the run's result and the levels it brings lie over the room, whose bar's
// joystick and spell buttons a dim still shows: "Tap to continue" must not stand on those, and no shape of window may
// cut, crowd or hide what these screens say. In a squat or wide window the level's window must not rise onto the
// result's title.
TEST_F(ResultScreenTest, TheScreensAtARunsEndReadClearlyOverTheRunInEveryWindow) {
  const Ref<RewardScreenHelper> helper = Get<RewardScreenHelper>();
  float& experience = Get<LocalDataBase>()->PlayerProgress->TotalExperience;
  for (const Vector2Int window : {Vector2Int{360, 780}, {540, 960}, {900, 1000}, {1000, 1000}, {1920, 1080}}) {
    Screen::SetSize(window);
    player.Wait(0.5f);
    const std::string shape = ShapeName(window);
    const auto onScreen = [](const std::string& screen, const char* part) {
      return RectTransform::Of(*Get<ScreenManager>()->GetLoadedScreen(screen)->GetTransform()->FindDescendant(part))
          ->ScreenRect();
    };
    const auto lookAt = [&](const std::string& screen, const char* button) {
      player.WaitScreen(screen);
      player.Wait(1.5f);
      EXPECT_THAT(FindLayoutFaults(kSmallestText), testing::IsEmpty()) << screen << " at " << shape;
      if (button) player.Tap(button);
      player.Wait(0.5f);
    };
    ShowAWoodenChest();
    player.WaitScreen(names::ChestScreen);
    player.Wait(0.5f);
    // The chest's name stands under the HUD's top row, which shows through its dim.
    EXPECT_GT(onScreen(names::GameHud(), "expBar").y - onScreen(names::ChestScreen, "mainTitle").YMax(), 0) << shape;
    lookAt(names::ChestScreen, "openButton");
    lookAt(names::PresentationLootScreen, "button");
    lookAt(names::PresentationLootScreen, "button");
    lookAt(names::RewardsSmallScreen, "continueButton");

    const float start = experience;
    EarnLevelsInTheRun(1);
    bool continued = false;
    Get<ScreenManager>()->ShowScreen(
        names::RewardDialogScreen,
        helper->CreateRewardData(ExitGameState::PlayerQuitSession, {helper, [&] { continued = true; }}));
    lookAt(names::RewardDialogScreen, nullptr);
    player.WaitScreen(names::LevelUpScreen);
    player.Wait(1.5f);
    // Its window and ribbon stand under the chapter's title, which they leave in view.
    EXPECT_FALSE(onScreen(names::LevelUpScreen, "header").Overlaps(onScreen(names::RewardDialogScreen, "chapterText")))
        << shape;
    // It lies within the result's sides, as one window laid on another, rather than stand as wide as it, one out of
    // line with the other.
    const Rect level = onScreen(names::LevelUpScreen, "window");
    const Rect result = onScreen(names::RewardDialogScreen, "panel");
    EXPECT_GT(level.x, result.x + result.width * 0.04f) << shape;
    EXPECT_LT(level.XMax(), result.XMax() - result.width * 0.04f) << shape;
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

// A run that found a great deal lists it in the result's well, which scrolls: the rows that it hides must not stand
// under "Tap to continue", nor long counts break out of their cells.
TEST_F(ResultScreenTest, ARunThatFoundMuchKeepsItsLootInTheResultsWellInEveryWindow) {
  const WindowSizeScope windowSize;
  PlayerProgress& run = *Get<LocalDataBase>()->PlayerProgress;
  for (int rarity = 0; rarity < 30; ++rarity)
    run.LootedInventoryItems.push_back(Get<InventoryManager>()->CreateSerializableItem("flint_pistol", rarity % 5));
  run.Consumables->Apply({{Consumable::Gold, 1234567}, {Consumable::Gems, 99999}, {Consumable::OreRare, 12345}});
  for (const Vector2Int window : {Vector2Int{360, 780}, {540, 960}, {1000, 1000}, {1920, 1080}}) {
    Screen::SetSize(window);
    ShowQuitResult();
    player.Wait(1.5f);
    EXPECT_THAT(FindLayoutFaults(kSmallestText), testing::IsEmpty()) << ShapeName(window);
    Get<ScreenManager>()->CloseScreen(names::RewardDialogScreen);
    player.Wait(1);
  }
}

}  // namespace
}  // namespace torvane
