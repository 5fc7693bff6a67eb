#include <gmock/gmock.h>

#include "engine/assets/content.h"
#include "engine/assets/prefabs.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/effects/abilities/abilities_pool_configs.h"
#include "game/ui/map/new_chapter_unlock_screen.h"
#include "game/ui/map/session_without_keys_dialog_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

using Names = std::vector<std::string>;

/// What a chapter brings, on the screen that announces it and on the map's view of a locked chapter.
class ChapterUnlocksTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BootToMenu();
  }

  /// Announces the chapter of that index as newly open, and lets the screen come in.
  void ShowNewChapter(int chapter, Action<> onContinue = {}) {
    Get<ScreenManager>()->ShowScreen(ScreensNames::NewChapterUnlockScreen,
                                     New<NewChapterUnlockScreenData>(chapter, onContinue, GameModeState::Normal));
    player.Wait(1);
  }

  static Ref<Transform> ScreenPart(const char* screen, std::string_view name) {
    return Get<ScreenManager>()->GetLoadedScreen(screen)->GetTransform()->FindDescendant(name);
  }

  /// The cells of the gear panel that are shown.
  static Names ShownGear(const char* screen) {
    Names shown;
    for (const char* cell : {"armour1", "armour2", "armour3", "armour4", "weapon1", "weapon2", "weapon3"}) {
      if (ScreenPart(screen, "itemUnlocksInChapterPanel")->FindDescendant(cell)->GetSceneObject()->ActiveInHierarchy())
        shown.push_back(cell);
    }
    return shown;
  }
};

TEST_F(ChapterUnlocksTest, TheNewChapterShowsItsGearAndGoesOnWhenAsked) {
  int continued = 0;
  const char* screen = ScreensNames::NewChapterUnlockScreen;
  // Its button, or Escape, goes on.
  for (const bool byKey : {false, true}) {
    ShowNewChapter(1, Action<>(kNoOwner, [&] { ++continued; }));

    // Every ability is offered from the first chapter on, so the second brings none.
    EXPECT_FALSE(ScreenPart(screen, "abilitiesPanel")->GetSceneObject()->ActiveSelf());
    // The chest of the second chapter has two pieces of armour and two weapons.
    EXPECT_EQ(ShownGear(screen), (Names{"armour1", "armour2", "weapon1", "weapon2"}));

    if (byKey) {
      player.Key("escape");
    } else {
      player.Tap("Continue");
    }
    player.Wait(1);
    EXPECT_EQ(continued, byKey ? 2 : 1);
    EXPECT_FALSE(player.IsScreenOpen(screen));
  }
}

// The gear's cells are smaller than the bag's: there the type badge of a full-sized cell would hide a sixth of each
// item's icon, and the icon would fill only half the cell. Yet at a phone's size the icon must keep clear of the rim,
// and the type's glyph be large enough to tell.
TEST_F(ChapterUnlocksTest, TheNewChaptersGearShowsEachIconWholeAndLarge) {
  ShowNewChapter(1);
  const Json ui = player.Ui();
  const auto rectOf = [](const Json& element) {
    const auto& rect = element["rect"].Items();
    return Rect(rect[0].AsFloat(), rect[1].AsFloat(), rect[2].AsFloat(), rect[3].AsFloat());
  };
  // Each cell is followed in the list by its parts: the icon, then the badge.
  std::optional<Rect> cell, icon, badge;
  int cells = 0;
  for (const Json& element : ui.Items()) {
    const std::string name = element["name"].AsString();
    if (name.starts_with("armour") || name.starts_with("weapon")) {
      cell = rectOf(element);
      icon.reset();
      badge.reset();
    } else if (cell && name == "icon") {
      icon = rectOf(element);
      EXPECT_GE(icon->width, cell->width * 0.7f) << "cell " << cells;
      // An icon drawn to the rim looks cut off by it.
      EXPECT_GE(icon->x - cell->x, cell->width * 0.12f) << "cell " << cells;
      EXPECT_GE(cell->XMax() - icon->XMax(), cell->width * 0.12f) << "cell " << cells;
    } else if (icon && name == "itemTypePanel") {
      const Rect panel = rectOf(element);
      const float hidden = std::max(0.f, std::min(panel.XMax(), icon->XMax()) - std::max(panel.x, icon->x)) *
                           std::max(0.f, std::min(panel.YMax(), icon->YMax()) - std::max(panel.y, icon->y));
      EXPECT_LT(hidden, icon->width * icon->height / 10) << "cell " << cells;
      badge = rectOf(element);
    } else if (badge && name == "typeIcon") {
      // A glyph smaller than a third of the cell can't be told apart in a phone's window.
      EXPECT_GE(rectOf(element).width, cell->width / 3) << "cell " << cells;
      ++cells;
      cell.reset();
      badge.reset();
    }
  }
  EXPECT_EQ(cells, 4);
}

// The chapter's name must not pop up in silence: it is the one moment of the map that a player waits a whole chapter
// for.
TEST_F(ChapterUnlocksTest, TheNewChapterIsAnnouncedWithASound) {
  Names sounds;
  Audio::Started().Subscribe(kNoOwner, [&](const std::string& path) { sounds.push_back(path); });
  ShowNewChapter(1);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_TRUE(Audio::HasEvent(sounds[0]));
  EXPECT_NE(sounds[0], "event:/UI/Click");
}

TEST_F(ChapterUnlocksTest, AbilitiesFillTheGridsByFoursSkipCursesAndPileUpInTheLast) {
  const int chapter = 7;
  std::vector<std::vector<std::string>>& chapters = Get<UnlockedAbilitiesConfig>()->Chapters;
  chapters.resize(std::max<size_t>(chapters.size(), chapter + 3));
  std::vector<std::string>& row = chapters[chapter + 2];
  row = {"Frailty",  "AttackBoost", "HealthBoost", "DoubleShot",   "FrontShot",  "Ricochet", "HardyFoes",
         "FireShot", "FireRing",    "SideShots",   "PiercingShot", "PoisonShot", "EmberOrbs"};
  ShowNewChapter(chapter);
  const char* screen = ScreensNames::NewChapterUnlockScreen;
  EXPECT_EQ(ScreenPart(screen, "abilitiesGrid1")->ChildCount(), 4);
  EXPECT_EQ(ScreenPart(screen, "abilitiesGrid2")->ChildCount(), 7);
  player.Tap("Ricochet");
  player.WaitScreen(ScreensNames::Tooltip, 1);
  player.Wait(0.5f);

  // A list of curses alone still shows the panel, with no icons in it.
  row = {"Frailty"};
  ShowNewChapter(chapter);
  EXPECT_TRUE(ScreenPart(screen, "abilitiesPanel")->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(ScreenPart(screen, "abilitiesGrid1")->ChildCount(), 0);
  row.clear();
  ShowNewChapter(chapter);
  EXPECT_FALSE(ScreenPart(screen, "abilitiesPanel")->GetSceneObject()->ActiveSelf());
}

// The icons are dealt a row at a time: a row of no icons would leave the count to divide by nothing.
TEST_F(ChapterUnlocksTest, ARowOfNoAbilitiesIsRefusedWhereTheScreenIsWritten) {
  Content::AddFile("ui/test/new_chapter_rows.yaml",
                   "{extends: ui/map/new_chapter, NewChapterUnlockScreen: {_maxRowElements: 0}}");
  EXPECT_THAT([] { Prefabs::Get("ui/test/new_chapter_rows"); },
              testing::ThrowsMessage<std::exception>(
                  testing::AllOf(testing::HasSubstr("ui/test/new_chapter_rows.yaml:1"),
                                 testing::HasSubstr("_maxRowElements: a row holds at least one ability"))));
}

TEST_F(ChapterUnlocksTest, ALockedChapterOnTheMapShowsItsGearAndATapShowsAnItem) {
  player.Tap("startButton");
  player.Wait(1.5f);
  const char* screen = ScreensNames::MapSelectChapterScreen;
  EXPECT_TRUE(ShownGear(screen).empty()) << "the chapter is open";

  player.Tap("nextChapterButton");
  player.Wait(1.5f);
  EXPECT_EQ(ShownGear(screen), (Names{"armour1", "armour2", "weapon1", "weapon2"}));

  Names sounds;
  Audio::Started().Subscribe(kNoOwner, [&](const std::string& path) { sounds.push_back(path); });
  player.Tap("weapon1");
  player.Wait(1);
  EXPECT_EQ(sounds, (Names{"event:/UI/Click"}));
  EXPECT_TRUE(player.IsScreenOpen(ScreensNames::SmallItemScreen));
}

TEST_F(ChapterUnlocksTest, TheBagIsFullDialogShowsItsPictureAndOnlyTheButtonsItIsGiven) {
  const char* screen = ScreensNames::StartSessionWithoutKeysDialogScreen;
  const auto shown = [&](std::string_view part) { return ScreenPart(screen, part)->GetSceneObject()->ActiveSelf(); };
  int opened = 0;
  Get<ScreenManager>()->ShowScreen(
      screen, New<SessionWithoutKeysDialogData>("Your bag is full", "No room", "Open bag", "More room",
                                                Action<>(kNoOwner, [&] { ++opened; }), Action<>(), true));
  player.Wait(1);
  EXPECT_TRUE(shown("inventoryIsFullImage"));
  EXPECT_FALSE(shown("dontHaveKeysImage"));
  EXPECT_TRUE(player.CanTap("More room"));
  EXPECT_TRUE(player.CanTap("Your bag is full"));
  player.Tap("Open bag");
  player.Wait(1);
  EXPECT_EQ(opened, 1);

  Get<ScreenManager>()->ShowScreen(screen,
                                   New<SessionWithoutKeysDialogData>("No keys", "Find a key", "OK", Action<>(), false));
  player.Wait(1);
  EXPECT_FALSE(shown("inventoryIsFullImage"));
  EXPECT_TRUE(shown("dontHaveKeysImage"));
  EXPECT_FALSE(shown("negativeButton"));
  EXPECT_EQ(CountLogged("INVENTORY_FULL_SCREEN_OPEN"), 2) << "whichever picture";
}

}  // namespace
}  // namespace torvane
