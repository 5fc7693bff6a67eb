#include "support/game/menu_test.h"

#include <limits>

#include "engine/assets/assets.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "game/data/local_data_base.h"
#include "game/data/progression/int_array_container.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/menu/menu_screen.h"
#include "game/ui/menu/menu_screen_background_loader.h"
#include "game/ui/screens/double_tap.h"
#include "game/ui/settings/settings_config.h"

namespace torvane {
namespace {

TEST_F(MenuTest, OpensOnTheChaptersAndKeepsTheOtherTabsLocked) {
  const auto menu = Get<ScreenManager>()->GetLoadedScreen<MenuScreen>(ScreensNames::Menu);
  EXPECT_EQ(menu->CurrentScreenId(), MenuScreen::ChapterSelectScreenId);

  player.Drag({900, 1830}, {100, 1830}, 0.3f);
  player.Wait(kFlightSeconds);
  EXPECT_EQ(menu->CurrentScreenId(), MenuScreen::ChapterSelectScreenId);

  // A tap on a locked tab says why nothing opens.
  TapAndWait("inventoryTab");
  EXPECT_EQ(menu->CurrentScreenId(), MenuScreen::ChapterSelectScreenId);
  EXPECT_TRUE(IsOpen(ScreensNames::Tooltip));
}

// The top bar's counters pile up between runs while the pages that spend them are locked: each tells what it is for.
TEST_F(MenuTest, ATapOnTheLevelOrACurrencyTellsWhatItIsForAndAtTheTopThatNoLevelIsHigher) {
  const auto tooltipSays = [&](std::string_view text) { return player.Ui().Dump().find(text) != std::string::npos; };
  const std::pair<const char*, const char*> counters[] = {
      {"levelPanel", "each level brings talent points"},
      {"energyPanel", "Spent to start a run."},
      {"gold", "which come in a later update"},
      {"gems", "They buy second chances"},
  };
  for (const auto& [counter, text] : counters) {
    TapAndWait(counter);
    ASSERT_TRUE(IsOpen(ScreensNames::Tooltip)) << counter;
    EXPECT_TRUE(tooltipSays(text)) << counter;
    player.TapAt({540, 960});
    player.Wait(kFlightSeconds);
    EXPECT_FALSE(IsOpen(ScreensNames::Tooltip)) << counter;
  }

  Get<SaveGame>()->SetPlayerLevel(std::ssize(Assets::Load<IntArrayContainer>("config/rules/meta_progression")->Values));
  TapAndWait("levelPanel");
  ASSERT_TRUE(IsOpen(ScreensNames::Tooltip));
  EXPECT_TRUE(tooltipSays("You have reached the highest level."));
}

// The bubble of a locked tab leaves the play button in view, and so its price: above it in a tall window, beside it in
// a square one, where the button stands down by the tab bar and a bubble as wide as its text would cover a third of it.
TEST_F(MenuTest, ALockedTabsTooltipLeavesThePlayButtonClearInEveryWindow) {
  InEveryWindowShape([&](Vector2Int window) {
    for (const char* tab : {"shopTab", "inventoryTab", "modesTab", "guildTab"}) {
      TapAndWait(tab);
      const Json ui = player.Ui();
      const Rect text = RectOf(ui, "textComponent");
      const Rect bubble = RectWhere(ui, [&](const Json& element) {
        const Rect rect = CanvasRect(element);
        return element["name"].AsString() == "panel" && rect.y <= text.y && rect.YMax() >= text.YMax();
      });
      EXPECT_FALSE(bubble.Overlaps(RectOf(ui, "startButton"))) << ShapeName(window) << " " << tab;
      // Its arrow still stands over its tab. The tile under the chosen tab is a "pointer" too, listed before.
      float arrowX = 0;
      for (const Json& element : ui.Items()) {
        if (element["name"].AsString() == "pointer") arrowX = CanvasRect(element).Center().x;
      }
      const Rect under = RectOf(ui, tab);
      EXPECT_GT(arrowX, under.x) << ShapeName(window) << " " << tab;
      EXPECT_LT(arrowX, under.XMax()) << ShapeName(window) << " " << tab;
      player.TapAt({540, 240});
      player.Wait(kFlightSeconds);
    }
  });
}

// The tile under the chosen tab takes the tab's place and width in a window of any shape, not those it had in the
// window that the menu opened in.
TEST_F(MenuTest, TheChosenTabsTileFollowsItsTabWhenTheWindowChangesItsShape) {
  const Vector2Int before = Screen::Size();
  for (const Vector2Int size : {Vector2Int(960, 540), Vector2Int(600, 600), before}) {
    Screen::SetSize(size);
    player.Wait(0.1f);
    const Json ui = player.Ui();
    const Rect tile = RectOf(ui, "pointer");
    const Rect tab = RectOf(ui, "chaptersTab");
    EXPECT_NEAR(tile.x, tab.x, 1) << ShapeName(size);
    EXPECT_NEAR(tile.width, tab.width, 1) << ShapeName(size);
  }
}

// A wide window widens the bar, not its tabs, which would stretch the chosen one, twice as wide as each other, to a
// third of it.
TEST_F(MenuTest, TheTabsKeepToTheMiddleOfAWideWindow) {
  const float portrait = RectOf(player.Ui(), "chaptersTab").width;
  // The driver's points are those of a canvas 1920 high, and a wide window's canvas is 1536 high.
  constexpr float kGrown = 1920.0f / 1536;
  for (const Vector2Int size : {Vector2Int(1920, 1080), Vector2Int(2560, 1080)}) {
    Screen::SetSize(size);
    player.Wait(1);
    const Json ui = player.Ui();
    const float canvasWidth = 1920.0f * static_cast<float>(size.x) / static_cast<float>(size.y);
    EXPECT_LE(RectOf(ui, "chaptersTab").width, portrait * kGrown * 1.5f + 2) << ShapeName(size);
    // As far from the left side to the first tab as from the last to the right side.
    EXPECT_NEAR(RectOf(ui, "shopTab").x + RectOf(ui, "guildTab").XMax(), canvasWidth, 2) << ShapeName(size);
  }
}

// A bubble points at where its tab stood: once the window has changed its shape, the tab stands elsewhere.
TEST_F(MenuTest, ATooltipClosesWhenTheWindowChangesItsShape) {
  TapAndWait("shopTab");
  ASSERT_TRUE(IsOpen(ScreensNames::Tooltip));
  Screen::SetSize({960, 540});
  player.Wait(0.5f);
  EXPECT_FALSE(IsOpen(ScreensNames::Tooltip));
  TapAndWait("shopTab");
  EXPECT_TRUE(IsOpen(ScreensNames::Tooltip));
}

// A wide window widens the top bar, not its counters, whose icons would stand far from their numbers if stretched.
TEST_F(MenuTest, TheTopBarsCountersKeepTheirWidthInAWideWindow) {
  const auto counters = [&] {
    const Json ui = player.Ui();
    std::vector<Rect> rects;
    for (const char* counter : {"levelPanel", "energyPanel", "gold", "gems"}) rects.push_back(RectOf(ui, counter));
    return rects;
  };
  const auto portrait = counters();
  Screen::SetSize({960, 540});
  player.Wait(0.1f);
  const auto wide = counters();
  // The driver's points are those of a canvas 1920 high, and a wide window's canvas is 1536 high.
  constexpr float kGrown = 1920.0f / 1536;
  for (size_t i = 1; i < wide.size(); ++i) {
    EXPECT_NEAR(wide[i].width, portrait[i].width * kGrown, 1) << i;
    EXPECT_NEAR(wide[i].x - wide[i - 1].XMax(), (portrait[i].x - portrait[i - 1].XMax()) * kGrown, 1) << i;
  }
}

// The settings keep as far from the window's side as the lone buttons of the other screens (the run's pause, a page's
// back, the map's arrows) do, not some 10 pixels from the right edge of a wide window.
TEST_F(MenuTest, TheSettingsKeepClearOfTheWindowsSideInEveryShape) {
  constexpr float kButtonMargin = 28;
  for (const Vector2Int size : {Vector2Int(540, 960), Vector2Int(1280, 720), Vector2Int(2560, 1080)}) {
    Screen::SetSize(size);
    player.Wait(0.1f);
    // The driver's points are those of a canvas 1920 high, and a wide window's own canvas is 1536 high.
    const bool wide = size.x > size.y;
    const float canvasWidth = wide ? 1920.0f * static_cast<float>(size.x) / static_cast<float>(size.y) : 1080;
    const float margin = kButtonMargin * (wide ? 1920.0f / 1536 : 1);
    EXPECT_LE(RectOf(player.Ui(), "settingsButton").XMax(), canvasWidth - margin) << ShapeName(size);
  }
}

// A finger taps on the start button for a player who is still in the prologue; the chapters need it no more.
TEST_F(MenuTest, AFingerPointsAtTheStartButtonInThePrologueOnly) {
  const auto isFingerShown = [] {
    const Ref<Transform> finger =
        Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Menu)->GetTransform()->FindDescendant("tapHint");
    return finger && finger->GetSceneObject()->ActiveInHierarchy();
  };
  EXPECT_FALSE(isFingerShown());

  ReopenInThePrologue();
  ASSERT_EQ(Get<LocalDataBase>()->GameModeStates, GameModeState::Prologue);
  EXPECT_TRUE(isFingerShown());

  TapAndWait("startButton");
  EXPECT_TRUE(IsOpen(ScreensNames::MapSelectChapterScreen)) << "The finger stood in the way";
}

// The finger's ring grows as it taps: on the start button it must pass clear of the run's price, which it would cross
// at every tap, in a squat window as in a tall one. It is watched through a whole tap, at its widest too.
TEST_F(MenuTest, TheFingersRingOnTheStartButtonLeavesThePriceToRead) {
  constexpr float kLongerThanATap = 1;
  constexpr float kFrameSeconds = 0.02f;
  ReopenInThePrologue();
  const Ref<Transform> button =
      Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Menu)->GetTransform()->FindDescendant("startButton");
  ASSERT_TRUE(button);
  const Ref<RectTransform> ring = RectTransform::Of(*button->FindDescendant("tapHint")->FindDescendant("ring"));
  const Ref<RectTransform> price = RectTransform::Of(*button->FindDescendant("price"));
  const WindowSizeScope windowSize;
  for (const Vector2Int size : {Vector2Int(540, 960), Vector2Int(900, 700), Vector2Int(1280, 720)}) {
    Screen::SetSize(size);
    player.Wait(0.5f);
    // The least room left between the ring's edge and the price, and how far the ring grew, over the tap.
    float clearance = std::numeric_limits<float>::max();
    float widest = 0;
    bool onTheButton = true;
    for (float t = 0; t < kLongerThanATap; t += kFrameSeconds) {
      player.Wait(kFrameSeconds);
      const Rect cost = price->ScreenRect();
      const Rect shown = ring->ScreenRect();
      const Vector2 nearest = Vector2::Max(cost.Min(), Vector2::Min(cost.Max(), shown.Center()));
      clearance = std::min(clearance, Vector2::Distance(nearest, shown.Center()) - shown.width / 2);
      widest = std::max(widest, shown.width / ring->GetRect().width);
      onTheButton = onTheButton && RectTransform::Of(*button)->ScreenRect().Contains(shown.Center());
    }
    EXPECT_GT(clearance, 0) << ShapeName(size) << ": the ring over the price";
    EXPECT_TRUE(onTheButton) << ShapeName(size) << ": off the button";
    // A ring that stood still would leave the price clear by itself: this one grows by a third at its widest.
    const float unscaled = price->ScreenRect().width / price->GetRect().width;
    EXPECT_GT(widest, unscaled * 1.2f) << ShapeName(size) << ": the ring never grew";
    if (HasFailure()) return;
  }
}

// The settings' close button lies over the menu's gear, and the close buttons of the dialogs that they open lie over
// theirs: the second tap of a quick double tap on one must neither open the settings again nor close them with the
// dialog.
TEST_F(MenuTest, ADoubleTapOnACloseButtonClosesOnlyItsOwnDialog) {
  TapAndWait("settingsButton");
  for (const char* dialog : {"controlsButton", "languageButton"}) {
    TapAndWait(dialog);
    DoubleTap("closeButton");
    EXPECT_TRUE(player.IsScreenOpen(ScreensNames::SettingsScreen)) << dialog;
    EXPECT_FALSE(player.IsScreenOpen(ScreensNames::ChangeSideControlScreen)) << dialog;
    EXPECT_FALSE(player.IsScreenOpen(ScreensNames::LanguageSelectScreen)) << dialog;
  }
  ASSERT_TRUE(RectOf(player.Ui(), "settingsButton").Contains(RectOf(player.Ui(), "closeButton").Center()));
  DoubleTap("closeButton");
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::SettingsScreen));
  TapAndWait("settingsButton");
  EXPECT_TRUE(player.IsScreenOpen(ScreensNames::SettingsScreen)) << "a tap of its own opens them";
}

// The second tap of a quick double tap on a button that opens a dialog lands on the dialog as it pops in: the
// settings' close button lies over the gear, and the spell buttons' last choice under the settings' row for them.
TEST_F(MenuTest, ADoubleTapOnAButtonThatOpensADialogLeavesItAsItCame) {
  Get<SettingsConfig>()->SetSelectedControlSide(ControlSide::Right);
  DoubleTap("settingsButton");
  ASSERT_TRUE(player.IsScreenOpen(ScreensNames::SettingsScreen));
  DoubleTap("controlsButton");
  ASSERT_TRUE(player.IsScreenOpen(ScreensNames::ChangeSideControlScreen));
  TapAndWait("continueButton");
  EXPECT_EQ(Get<SettingsConfig>()->SelectedControlSide(), ControlSide::Right);
}

TEST_F(MenuTest, SettingsAreKeptAfterARelaunch) {
  const auto chosen = [] {
    const Ref<SettingsConfig> settings = Get<SettingsConfig>();
    return std::tuple(settings->Sound(), settings->QualitySettings(), settings->SelectedControlSide());
  };
  const auto [sound, quality, side] = chosen();

  for (const char* target :
       {"settingsButton", "soundButton", "graphicsButton", "controlsButton", "left", "continueButton"})
    TapAndWait(target);
  const auto changed = chosen();
  EXPECT_NE(std::get<0>(changed), sound);
  EXPECT_NE(std::get<1>(changed), quality);
  EXPECT_NE(std::get<2>(changed), side);

  Restart();
  BootToMenu();
  EXPECT_EQ(chosen(), changed);
}

TEST_F(MenuTest, TheTopBarMakesWayForAnItemAndShowsTokensOnTheMapOnceTheyAreKnown) {
  const auto part = [](const char* screen, std::string_view path) {
    return Get<ScreenManager>()->GetLoadedScreen(screen)->GetTransform()->Find(path)->GetSceneObject();
  };
  Get<ScreenManager>()->ShowScreen(ScreensNames::ItemScreen);
  player.Wait(1);
  EXPECT_FALSE(part(ScreensNames::Menu, "topBar/resourcePanel")->ActiveSelf());
  player.Tap("OK");
  player.Wait(1);
  EXPECT_TRUE(part(ScreensNames::Menu, "topBar/resourcePanel")->ActiveSelf());

  const auto alpha = [&](std::string_view path) {
    return part(ScreensNames::MapSelectChapterScreen, path)->GetComponent<CanvasGroup>()->alpha;
  };
  TapAndWait("startButton");
  EXPECT_EQ(alpha("topBar/levelPanel"), 1);
  EXPECT_EQ(alpha("topBar/instantLootTokenPanel"), 0);
  TapAndWait("backToMenu");
  Get<SaveGame>()->TutorialStates.InstantLootTutorialStarted = true;
  TapAndWait("startButton");
  EXPECT_EQ(alpha("topBar/levelPanel"), 0);
  EXPECT_EQ(alpha("topBar/instantLootTokenPanel"), 1);
}

TEST_F(MenuTest, AMenuThatFailsToLoadStillTakesTheLoadingScreensAway) {
  ExpectError("Menu scenes load error");
  const Ref<ScreenManager> screens = Get<ScreenManager>();
  screens->UnloadScreen(ScreensNames::Menu);
  for (const char* loading : {ScreensNames::LoadingScreen, ScreensNames::SecondLoadingScreen})
    screens->ShowScreen(loading, New<LoadingScreenData>("Loading", 0.5f));
  player.Wait(0.5f);

  const Task<> preload = Get<MenuScreenBackgroundLoader>()->StartPreloadAsync({0.5f, 1});
  ASSERT_TRUE(player.WaitUntil([&] { return preload.IsCompleted(); }, 10));
  EXPECT_TRUE(preload.IsSucceeded());
  player.Wait(1);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::LoadingScreen));
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::SecondLoadingScreen));
}

}  // namespace
}  // namespace torvane
