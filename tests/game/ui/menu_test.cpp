#include "drive/game_access.h"
#include "drive/visible_ui.h"
#include "engine/assets/assets.h"
#include "engine/base/scope_guard.h"
#include "engine/inject/container.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/progression/int_array_container.h"
#include "game/loot/meta/post_session_actions.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/server/time/time_manager.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/map/map_in_menu_sub_screen.h"
#include "game/ui/map/scene/map_scene_references.h"
#include "game/ui/menu/menu_screen.h"
#include "game/ui/menu/menu_screen_background_loader.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/settings/settings_config.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

class MenuTest : public GameTest {
 protected:
  static constexpr float kFlightSeconds = 1.5f;
  /// Tall, square and wide: the shapes that the menu's layout must hold in.
  static constexpr std::array<Vector2Int, 9> kWindowShapes{{{360, 780},
                                                            {540, 960},
                                                            {800, 1280},
                                                            {600, 600},
                                                            {1000, 1000},
                                                            {1440, 900},
                                                            {1366, 768},
                                                            {1920, 1080},
                                                            {2560, 1080}}};

  void SetUp() override {
    GameTest::SetUp();
    BootToMenu();
    player.Wait(kFlightSeconds);
  }

  void TapAndWait(const std::string& target) {
    player.Tap(target);
    player.Wait(kFlightSeconds);
  }

  /// As for a player who has yet to play the prologue's second chapter.
  void ReopenInThePrologue() {
    Get<SaveGame>()->TutorialStates.PrologueChaptersFinished = false;
    Get<ISaveGameManager>()->Save();
    Restart();
    BootToUiScene();
    player.WaitScreen(ScreensNames::Menu);
    player.Wait(kFlightSeconds);
  }

  static bool IsOpen(const char* screen) { return Get<ScreenManager>()->GetLoadedScreen(screen)->IsActive(); }

  // The rectangle, in canvas pixels, of the first element of `ui` that `matches`.
  template <typename Matches>
  static std::array<float, 4> RectWhere(const Json& ui, const Matches& matches) {
    const auto found = std::ranges::find_if(ui.Items(), matches);
    if (found == ui.Items().end()) throw std::runtime_error("Not on screen");
    const auto& rect = (*found)["rect"].Items();
    return std::array{rect[0].AsFloat(), rect[1].AsFloat(), rect[2].AsFloat(), rect[3].AsFloat()};
  }
  static std::array<float, 4> RectOf(const Json& ui, std::string_view name) {
    return RectWhere(ui, [name](const Json& element) { return element["name"].AsString() == name; });
  }
  static Rect AsRect(const std::array<float, 4>& rect) { return Rect(rect[0], rect[1], rect[2], rect[3]); }
  /// The outline of an object of the map on the screen, in canvas pixels, from the corners of its parts' boxes.
  static std::optional<Rect> OutlineOnScreen(const Camera& camera, const Transform& object, Vector2Int window) {
    std::optional<Rect> seen;
    for (const Ref<Renderer>& part : object.GetComponentsInChildren<Renderer>()) {
      const Bounds bounds = part->GetBounds();
      for (int corner = 0; corner < 8; ++corner) {
        const Vector3 side(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        const Vector3 at = camera.WorldToViewportPoint(bounds.center + Vector3::Scale(side, bounds.extents));
        const Vector2 point =
            drive::ScreenToCanvas(
                Rect({at.x * static_cast<float>(window.x), at.y * static_cast<float>(window.y)}, Vector2::Zero))
                .Min();
        seen = seen ? Rect::MinMax(Vector2::Min(seen->Min(), point), Vector2::Max(seen->Max(), point))
                    : Rect(point, Vector2::Zero);
      }
    }
    return seen;
  }
  static std::string ShapeName(Vector2Int window) { return std::to_string(window.x) + "x" + std::to_string(window.y); }
  /// Runs the check with the menu settled in each of the shapes, and gives the window its shape back.
  void InEveryWindowShape(const std::function<void(Vector2Int)>& check) {
    const Vector2Int before = Screen::Size();
    const ScopeGuard restore([before] { Screen::SetSize(before); });
    for (const Vector2Int window : kWindowShapes) {
      Screen::SetSize(window);
      player.Wait(kFlightSeconds);
      check(window);
    }
  }
};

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

TEST_F(MenuTest, ATapOnTheLevelTellsWhatExperienceIsForAndAtTheTopThatNoLevelIsHigher) {
  const auto tooltipSays = [&](std::string_view text) { return player.Ui().Dump().find(text) != std::string::npos; };
  TapAndWait("levelPanel");
  ASSERT_TRUE(IsOpen(ScreensNames::Tooltip));
  EXPECT_TRUE(tooltipSays("Raises your level."));
  player.TapAt({540, 960});
  player.Wait(kFlightSeconds);
  EXPECT_FALSE(IsOpen(ScreensNames::Tooltip));

  Get<SaveGame>()->SetPlayerLevel(std::ssize(Assets::Load<IntArrayContainer>("config/rules/meta_progression")->Values));
  TapAndWait("levelPanel");
  ASSERT_TRUE(IsOpen(ScreensNames::Tooltip));
  EXPECT_TRUE(tooltipSays("You have reached the highest level."));
}

// The bubble of a locked tab leaves the play button in view, and so its price: above it in a tall window, beside it in
// a square one, where the button stands down by the tab bar and a bubble as wide as its text had covered a third of it.
TEST_F(MenuTest, ALockedTabsTooltipLeavesThePlayButtonClearInEveryWindow) {
  InEveryWindowShape([&](Vector2Int window) {
    for (const char* tab : {"shopTab", "inventoryTab", "modesTab", "guildTab"}) {
      TapAndWait(tab);
      const Json ui = player.Ui();
      const auto text = RectOf(ui, "textComponent");
      const auto bubble = RectWhere(ui, [&](const Json& element) {
        const auto& rect = element["rect"].Items();
        return element["name"].AsString() == "panel" && rect[1].AsFloat() <= text[1] &&
               rect[1].AsFloat() + rect[3].AsFloat() >= text[1] + text[3];
      });
      EXPECT_FALSE(AsRect(bubble).Overlaps(AsRect(RectOf(ui, "startButton")))) << ShapeName(window) << " " << tab;
      // Its arrow still stands over its tab. The tile under the chosen tab is a "pointer" too, listed before.
      float arrowX = 0;
      for (const Json& element : ui.Items()) {
        const auto& rect = element["rect"].Items();
        if (element["name"].AsString() == "pointer") arrowX = rect[0].AsFloat() + rect[2].AsFloat() / 2;
      }
      const auto under = RectOf(ui, tab);
      EXPECT_GT(arrowX, under[0]) << ShapeName(window) << " " << tab;
      EXPECT_LT(arrowX, under[0] + under[2]) << ShapeName(window) << " " << tab;
      player.TapAt({540, 240});
      player.Wait(kFlightSeconds);
    }
  });
}

// The tile under the chosen tab takes the tab's place and width in a window of any shape, not those it had in the
// window that the menu opened in.
TEST_F(MenuTest, TheChosenTabsTileFollowsItsTabWhenTheWindowChangesItsShape) {
  const Vector2Int before = Screen::Size();
  const ScopeGuard restore([before] { Screen::SetSize(before); });
  for (const Vector2Int size : {Vector2Int(960, 540), Vector2Int(600, 600), before}) {
    Screen::SetSize(size);
    player.Wait(0.1f);
    const Json ui = player.Ui();
    const auto tile = RectOf(ui, "pointer");
    const auto tab = RectOf(ui, "chaptersTab");
    EXPECT_NEAR(tile[0], tab[0], 1) << size.x << "x" << size.y;
    EXPECT_NEAR(tile[2], tab[2], 1) << size.x << "x" << size.y;
  }
}

// A wide window widens the bar, not its tabs: the chosen one, twice as wide as each other, stretched to a third of it.
TEST_F(MenuTest, TheTabsKeepToTheMiddleOfAWideWindow) {
  const Vector2Int before = Screen::Size();
  const ScopeGuard restore([before] { Screen::SetSize(before); });
  const float portrait = RectOf(player.Ui(), "chaptersTab")[2];
  // The driver's points are those of a canvas 1920 high, and a wide window's canvas is 1536 high.
  constexpr float kGrown = 1920.0f / 1536;
  for (const Vector2Int size : {Vector2Int(1920, 1080), Vector2Int(2560, 1080)}) {
    Screen::SetSize(size);
    player.Wait(1);
    const Json ui = player.Ui();
    const auto chosen = RectOf(ui, "chaptersTab");
    const auto first = RectOf(ui, "shopTab");
    const auto last = RectOf(ui, "guildTab");
    const float canvasWidth = 1920.0f * static_cast<float>(size.x) / static_cast<float>(size.y);
    EXPECT_LE(chosen[2], portrait * kGrown * 1.5f + 2) << size.x << "x" << size.y;
    EXPECT_NEAR(first[0] + (last[0] + last[2]), canvasWidth, 2) << size.x << "x" << size.y;
  }
}

// A bubble points at where its tab stood: once the window has changed its shape, the tab stands elsewhere.
TEST_F(MenuTest, ATooltipClosesWhenTheWindowChangesItsShape) {
  const Vector2Int before = Screen::Size();
  const ScopeGuard restore([before] { Screen::SetSize(before); });
  TapAndWait("shopTab");
  ASSERT_TRUE(IsOpen(ScreensNames::Tooltip));
  Screen::SetSize({960, 540});
  player.Wait(0.5f);
  EXPECT_FALSE(IsOpen(ScreensNames::Tooltip));
  TapAndWait("shopTab");
  EXPECT_TRUE(IsOpen(ScreensNames::Tooltip));
}

// A wide window widens the top bar, not its counters: stretched, each icon stood far from its number.
TEST_F(MenuTest, TheTopBarsCountersKeepTheirWidthInAWideWindow) {
  const Vector2Int before = Screen::Size();
  const ScopeGuard restore([before] { Screen::SetSize(before); });
  const auto counters = [&] {
    const Json ui = player.Ui();
    std::vector<std::array<float, 4>> rects;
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
    EXPECT_NEAR(wide[i][2], portrait[i][2] * kGrown, 1) << i;
    EXPECT_NEAR(wide[i][0] - (wide[i - 1][0] + wide[i - 1][2]),
                (portrait[i][0] - (portrait[i - 1][0] + portrait[i - 1][2])) * kGrown, 1)
        << i;
  }
}

TEST_F(MenuTest, ALockedChapterCanBeLookedAtButNotStarted) {
  TapAndWait("startButton");
  ASSERT_TRUE(IsOpen(ScreensNames::MapSelectChapterScreen));

  TapAndWait("nextChapterButton");
  TapAndWait("playNormalGame");
  EXPECT_FALSE(Get<LocalDataBase>()->InGame);
  EXPECT_EQ(Get<LocalDataBase>()->LevelModel()->CurrentStageIndex, 0);

  // Back on the menu, the map looks at the open chapter that its label names, where the hero stands.
  TapAndWait("backToMenu");
  const Ref<Camera> camera = Get<MapInMenuSubScreen>()->SceneReferences()->Camera;
  const Vector3 seen = camera->WorldToViewportPoint(Get<MapInMenuSubScreen>()->GetPlayer()->GetTransform()->Position());
  EXPECT_GT(seen.y, 0.15f);
  EXPECT_LT(seen.y, 0.85f);
}

TEST_F(MenuTest, BackFromAnEarlierChapterTheMapLooksAtTheNewestThatItsLabelNames) {
  // A player on the third chapter browses back to the first and goes home: the menu names the third and plays it, and
  // had looked at the first one's stop, bare of its monsters.
  Get<SaveGame>()->NormalGameProgress.LastUnlockedChapterIndex = 2;
  Get<ISaveGameManager>()->Save();
  Restart();
  BootToUiScene();
  player.WaitScreen(ScreensNames::Menu);
  player.Wait(kFlightSeconds);

  TapAndWait("startButton");
  TapAndWait("previousChapterButton");
  TapAndWait("previousChapterButton");
  ASSERT_TRUE(player.CanTap("1. Whispering Wood"));
  TapAndWait("backToMenu");

  EXPECT_TRUE(player.CanTap("3. Elder Grove"));
  const Ref<Camera> camera = Get<MapInMenuSubScreen>()->SceneReferences()->Camera;
  const Vector3 seen = camera->WorldToViewportPoint(Get<MapInMenuSubScreen>()->GetPlayer()->GetTransform()->Position());
  EXPECT_GT(seen.x, 0.15f);
  EXPECT_LT(seen.x, 0.85f);
  EXPECT_GT(seen.y, 0.15f);
  EXPECT_LT(seen.y, 0.85f);
  EXPECT_GT(seen.z, 0);
}

TEST_F(MenuTest, OneLandOfTheMapFadesIntoTheNextWithoutBands) {
  // The land is laid in strips across the island, five to a step along the road: each strip's far edge must take the
  // colours that the next step's near edge starts from. In one colour a step, the fade from the frost's snow to the
  // volcano's ash showed as a flight of bands.
  const Ref<Transform> land = Get<MapInMenuSubScreen>()->SceneReferences()->GetTransform()->FindDescendant("land");
  ASSERT_TRUE(land);
  const std::vector<MeshVertex>& corners = land->GetComponent<MeshRenderer>()->mesh->Data().vertices;
  constexpr size_t kStrips = 5, kCorners = 4;
  ASSERT_GT(corners.size(), kStrips * kCorners);
  int fading = 0;
  for (size_t quad = 0; quad + kStrips < corners.size() / kCorners; ++quad) {
    // Near left, far left, far right, near right.
    const MeshVertex* here = &corners[quad * kCorners];
    const MeshVertex* next = &corners[(quad + kStrips) * kCorners];
    ASSERT_EQ(here[1].position, next[0].position) << quad;
    EXPECT_EQ(here[1].color, next[0].color) << "at " << here[1].position;
    EXPECT_EQ(here[2].color, next[3].color) << "at " << here[2].position;
    if (here[0].color != here[1].color) ++fading;
  }
  EXPECT_GT(fading, 0) << "no land fades into another";
}

TEST_F(MenuTest, TheHeroStandsOnHisChapterHoweverItsScreenWasReached) {
  // Opened from the marker of a chapter not yet open, the screen shows no hero there, and one browsed back to his own
  // chapter had shown an empty stand.
  TapAndWait("marker_locked");
  ASSERT_TRUE(IsOpen(ScreensNames::MapSelectChapterScreen));
  const Ref<SceneObject> hero = Get<MapInMenuSubScreen>()->GetPlayer();
  EXPECT_FALSE(hero->ActiveSelf());

  TapAndWait("previousChapterButton");
  EXPECT_TRUE(hero->ActiveSelf());
  TapAndWait("nextChapterButton");
  EXPECT_FALSE(hero->ActiveSelf());
}

// In a wide window the chapter screen's camera comes close, and the hero's plume reached up into the chapter's name.
TEST_F(MenuTest, TheChaptersNameLeavesTheHeroClearInEveryWindow) {
  const Vector2Int before = Screen::Size();
  const ScopeGuard restore([before] { Screen::SetSize(before); });
  TapAndWait("startButton");
  ASSERT_TRUE(IsOpen(ScreensNames::MapSelectChapterScreen));
  const Ref<Camera> camera = Get<MapInMenuSubScreen>()->SceneReferences()->Camera;
  const Ref<SceneObject> hero = Get<MapInMenuSubScreen>()->GetPlayer();
  const Ref<Transform> name = Get<ScreenManager>()
                                  ->GetLoadedScreen(ScreensNames::MapSelectChapterScreen)
                                  ->GetTransform()
                                  ->Find("title/chapterName");
  ASSERT_TRUE(name);
  for (const Vector2Int window : {Vector2Int{540, 960}, {720, 1280}, {1000, 1000}, {1280, 720}, {1920, 1080}}) {
    Screen::SetSize(window);
    player.Wait(kFlightSeconds);
    float top = 0;
    for (const Ref<Renderer>& part : hero->GetComponentsInChildren<Renderer>())
      top = std::max(top, part->GetBounds().Max().y);
    ASSERT_GT(top, 0);
    // His outline from feet to plume, through the middle of him.
    const Vector3 feet = hero->GetTransform()->Position();
    const auto onScreen = [&](Vector3 point) {
      const Vector3 seen = camera->WorldToViewportPoint(point);
      return Vector2{seen.x * static_cast<float>(window.x), seen.y * static_cast<float>(window.y)};
    };
    const Rect body = Rect::MinMax(onScreen(feet) - Vector2{1, 0}, onScreen({feet.x, top, feet.z}) + Vector2{1, 0});
    EXPECT_FALSE(RectTransform::Of(*name)->ScreenRect().Overlaps(body)) << window.x << "x" << window.y;
  }
}

// A marker up the road stood half under the top bar at rest; one whose middle is under it is not shown.
TEST_F(MenuTest, NoMapMarkerStandsUnderTheTopBarInEveryWindow) {
  InEveryWindowShape([&](Vector2Int window) {
    const Json ui = player.Ui();
    const auto bar = RectOf(ui, "topBar");
    int markers = 0;
    for (const Json& element : ui.Items()) {
      if (!element["name"].AsString().starts_with("marker_")) continue;
      ++markers;
      const auto& rect = element["rect"].Items();
      EXPECT_GE(rect[1].AsFloat() + rect[3].AsFloat() / 2, bar[1] + bar[3])
          << ShapeName(window) << ": " << element["name"].AsString();
    }
    EXPECT_GT(markers, 0) << ShapeName(window);
  });
}

// A marker that the swipe takes under the top bar, or past the page's side, fades out over the half of it before the
// line where it goes: it had blinked out whole as its middle crossed that line.
TEST_F(MenuTest, AMapMarkerFadesOutAsASwipeTakesItUnderTheTopBar) {
  ASSERT_TRUE(drive::LoadSave("config/save/chapter_05"));
  Restart();
  BootToUiScene();
  player.WaitScreen(ScreensNames::Menu);
  player.Wait(kFlightSeconds);
  const Ref<Transform> markers = Get<MapInMenuSubScreen>()->GetTransform()->FindDescendant("markers");
  ASSERT_TRUE(markers);
  const auto shown = [&] {
    std::vector<float> opacity;
    for (const Ref<Transform>& marker : markers->Children()) {
      const Ref<CanvasGroup> group = marker->GetSceneObject()->GetComponent<CanvasGroup>();
      opacity.push_back(!marker->GetSceneObject()->ActiveSelf() ? 0 : group ? group->alpha : 1);
    }
    return opacity;
  };
  // Down the road, which brings the marker two stops ahead out from under the bar, and back, which takes it under.
  std::vector<float> before = shown();
  int gone = 0;
  for (int step = 0; step < 60; ++step) {
    const float from = step < 30 ? 900 : 960;
    player.Drag({540, from}, {540, 1860 - from}, 0.2f);
    player.Wait(0.2f);
    const std::vector<float> now = shown();
    ASSERT_EQ(now.size(), before.size());
    for (size_t index = 0; index < now.size(); ++index) {
      EXPECT_LT(std::abs(before[index] - now[index]), 0.5f) << "marker " << index << " at step " << step;
      if (before[index] > 0 && now[index] == 0) ++gone;
    }
    before = now;
  }
  EXPECT_GT(gone, 0) << "no marker went under the bar";
}

// The menu's camera keeps the island's width in a tall window. In a wide one that left it a strip so low that the top
// bar cut off the crowns of the chapter's monsters, and in a square one PLAY stood on the chapter's marker. Seeing
// higher, a wide window shows the next chapter's marker up the road, where the chapter's name stood over it. A phone
// taller than 9:16 saw further ahead still, and the marker two stops on lay behind the chapter's progress.
TEST_F(MenuTest, TheNewestChaptersMonstersAndMarkerShowClearOfTheBarsAndPlayInEveryWindow) {
  const Ref<MapInMenuSubScreen> map = Get<MapInMenuSubScreen>();
  const Ref<Camera> camera = map->SceneReferences()->Camera;
  const Ref<Transform> figures = map->SceneReferences()->PlayModeParent;
  InEveryWindowShape([&](Vector2Int window) {
    const std::string shape = ShapeName(window);
    const Json ui = player.Ui();
    const auto bar = RectOf(ui, "topBar");
    const auto button = RectOf(ui, "startButton");
    const auto marker = RectOf(ui, "marker_current");
    EXPECT_LT(marker[1] + marker[3], button[1]) << shape;
    // The next chapter's, up the road, under the bar; and none further on under the chapter's name, as the one two
    // stops ahead lay behind "Rooms" in a phone taller than 9:16.
    const auto next = RectOf(ui, "marker_locked");
    EXPECT_GT(next[1], bar[1] + bar[3]) << shape;
    // Put back in its place as the window changes its shape, the name had lost its height and risen under the bar.
    EXPECT_GT(RectOf(ui, "chapterName")[1], bar[1] + bar[3]) << shape;
    int ahead = 0;
    for (const Json& element : ui.Items()) {
      if (element["name"].AsString() != "marker_locked") continue;
      ++ahead;
      const auto& at = element["rect"].Items();
      const Rect marker(at[0].AsFloat(), at[1].AsFloat(), at[2].AsFloat(), at[3].AsFloat());
      for (const char* text : {"chapterName", "topStageText"}) {
        EXPECT_FALSE(marker.Overlaps(AsRect(RectOf(ui, text)))) << shape << " " << text << ", marker " << ahead;
      }
    }
    for (const Ref<Transform>& point : map->GetLastUnlockedChapterData().EnemySpawnPoints) {
      // The highest point of what stands on that stand: the monster and, on a king, his crown.
      float top = 0;
      for (const Ref<Renderer>& part : figures->GetComponentsInChildren<Renderer>()) {
        const Bounds bounds = part->GetBounds();
        const Vector3 offset = bounds.center - point->Position();
        if (Vector2(offset.x, offset.z).Magnitude() < 2.5f) top = std::max(top, bounds.Max().y);
      }
      ASSERT_GT(top, 0) << shape;
      const Vector3 seen = camera->WorldToViewportPoint({point->Position().x, top, point->Position().z});
      const Vector2 onScreen{seen.x * static_cast<float>(window.x), seen.y * static_cast<float>(window.y)};
      EXPECT_GT(drive::ScreenToCanvas(Rect(onScreen, Vector2::Zero)).y, bar[1] + bar[3]) << shape;
    }
  });
}

// The hard-mode switch stands on the map, beside the road: on the chapters whose road bends to the left it covered
// the pillar of the gate before the next chapter, in a tall window.
TEST_F(MenuTest, TheHardModeSwitchLeavesTheNextGateAndMarkerInViewInEveryWindow) {
  // The first with the switch, the first whose road bends left, and the last with a gate ahead.
  for (const int chapter : {6, 8, 15}) {
    ASSERT_TRUE(drive::LoadSave(fmt::format("config/save/chapter_{:02}", chapter)));
    Restart();
    BootToUiScene();
    player.WaitScreen(ScreensNames::Menu);
    const Ref<MapInMenuSubScreen> map = Get<MapInMenuSubScreen>();
    const Ref<Camera> camera = map->SceneReferences()->Camera;
    // Chapters count from 0 here: the gate is the one before the chapter after the newest.
    const Ref<Transform> gate =
        map->SceneReferences()->GetTransform()->FindDescendant("roadblock" + std::to_string(chapter));
    ASSERT_TRUE(gate) << chapter;
    InEveryWindowShape([&](Vector2Int window) {
      const std::string shape = ShapeName(window) + " on chapter " + std::to_string(chapter);
      const Json ui = player.Ui();
      const Rect panel = AsRect(RectOf(ui, "hardModePanel"));
      const std::optional<Rect> seen = OutlineOnScreen(*camera, *gate, window);
      ASSERT_TRUE(seen) << shape;
      EXPECT_FALSE(panel.Overlaps(*seen)) << shape;
      EXPECT_FALSE(panel.Overlaps(AsRect(RectOf(ui, "marker_locked")))) << shape;
    });
  }
}

// From a window of 3:4 on, the chapter's screen sees the gate before the next chapter up the road, where its name had
// stood over it: the name goes beside the road, on the side that the road ahead leaves clear, which changes as the road
// bends from chapter to chapter.
TEST_F(MenuTest, TheChaptersNameOnItsScreenLeavesTheGateAheadClearInEveryWindowFromThreeByFour) {
  TapAndWait("startButton");
  const Ref<MapChapterScreenSceneReferences> map = Get<MapInMenuSubScreen>()->SceneReferences();
  InEveryWindowShape([&](Vector2Int window) {
    // A window taller than 3:4 sees the gate below the name.
    if (window.x * 4 < window.y * 3) return;
    // The first chapter's road bends right, the second's left.
    for (int chapter = 0; chapter < 2; ++chapter) {
      if (chapter > 0) TapAndWait("nextChapterButton");
      const std::string shape = ShapeName(window) + " on chapter " + std::to_string(chapter);
      const Ref<Transform> gate = map->GetTransform()->FindDescendant("roadblock" + std::to_string(chapter + 1));
      ASSERT_TRUE(gate) << shape;
      const std::optional<Rect> seen = OutlineOnScreen(*map->Camera, *gate, window);
      ASSERT_TRUE(seen) << shape;
      const Json ui = player.Ui();
      EXPECT_FALSE(AsRect(RectOf(ui, "chapterName")).Overlaps(*seen)) << shape;
      EXPECT_FALSE(AsRect(RectOf(ui, "topStageText")).Overlaps(*seen)) << shape;
    }
    TapAndWait("previousChapterButton");
  });
}

TEST_F(MenuTest, TheWayBackFromAChapterLeadsToAMenuThatWorks) {
  // The menu's view is the same however often the chapter's screen is opened and left: it had widened each time.
  const Ref<Camera> camera = Get<MapInMenuSubScreen>()->SceneReferences()->Camera;
  const float menuFieldOfView = camera->fieldOfView;
  for (int trip = 0; trip < 3; ++trip) {
    TapAndWait("startButton");
    TapAndWait("backToMenu");
    EXPECT_NEAR(camera->fieldOfView, menuFieldOfView, 0.01f) << "after trip " << trip + 1;
  }
  EXPECT_FALSE(IsOpen(ScreensNames::MapSelectChapterScreen));

  TapAndWait("settingsButton");
  EXPECT_TRUE(IsOpen(ScreensNames::SettingsScreen));
}

TEST_F(MenuTest, ASaveAtAChapterBeforeTheFirstStartsTheFirst) {
  // No version writes such a save; read as it stands, it left a menu that logged errors and started nothing.
  using Field = int SaveGameLevelProgress::*;
  for (const Field field :
       {&SaveGameLevelProgress::LastUnlockedChapterIndex, &SaveGameLevelProgress::LastChapterIndex}) {
    Get<SaveGame>()->NormalGameProgress.*field = -1;
    Get<ISaveGameManager>()->Save();
    Restart();
    BootToMenu();
    player.Wait(kFlightSeconds);
    EXPECT_EQ(Get<SaveGame>()->NormalGameProgress.*field, 0);
    EXPECT_EQ(Get<LocalDataBase>()->LevelModel()->CurrentStageIndex, 0);
  }
  TapAndWait("startButton");
  TapAndWait("playNormalGame");
  EXPECT_TRUE(Get<LocalDataBase>()->InGame);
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

// The road is barred before every chapter that is not open yet, and in the prologue before the first.
TEST_F(MenuTest, TheRoadIsBarredBeforeEachChapterThatIsNotOpen) {
  const auto isBarred = [](int chapter) {
    const Ref<Transform> block = Get<MapInMenuSubScreen>()->SceneReferences()->GetTransform()->FindDescendant(
        "roadblock" + std::to_string(chapter));
    if (!block) throw std::runtime_error("No barrier before chapter " + std::to_string(chapter));
    return block->GetSceneObject()->ActiveInHierarchy();
  };
  EXPECT_FALSE(isBarred(0));
  EXPECT_TRUE(isBarred(1));

  Get<SaveGame>()->SetLastUnlockedNormalChapterIndex(4);
  Get<ISaveGameManager>()->Save();
  Restart();
  BootToMenu();
  player.Wait(kFlightSeconds);
  EXPECT_FALSE(isBarred(4));
  EXPECT_TRUE(isBarred(5));
  EXPECT_TRUE(isBarred(15));

  ReopenInThePrologue();
  EXPECT_TRUE(isBarred(0));
}

TEST_F(MenuTest, ADragPansTheMap) {
  const Ref<Transform> camera = Get<MapInMenuSubScreen>()->SceneReferences()->Camera->GetTransform();
  const float before = camera->Position().z;
  player.Drag({150, 700}, {150, 1300}, 0.5f);
  player.Wait(kFlightSeconds);
  EXPECT_GT(camera->Position().z, before + 10);
}

TEST_F(MenuTest, ASidewaysSwipeLeavesTheHeroInSight) {
  const Ref<Camera> camera = Get<MapInMenuSubScreen>()->SceneReferences()->Camera;
  const Vector3 hero = Get<MapInMenuSubScreen>()->GetPlayer()->GetTransform()->Position();
  for (const float towards : {100.0f, 980.0f}) {
    for (int swipe = 0; swipe < 3; ++swipe) player.Drag({540, 1000}, {towards, 1000}, 0.2f);
    player.Wait(kFlightSeconds);
    const Vector3 seen = camera->WorldToViewportPoint(hero);
    EXPECT_GT(seen.x, 0.15f) << "after swipes towards " << towards;
    EXPECT_LT(seen.x, 0.85f) << "after swipes towards " << towards;
  }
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

TEST_F(MenuTest, TheClockDialogLetsThePlayerOnOnlyOnceTheDevicesClockIsRight) {
  const Ref<TimeManager> clock = Get<ITimeManager>().As<TimeManager>();
  const auto serverClockAhead = [&](double hours) { clock->SetServerTime({DateTime::UtcNow().AddHours(hours)}); };
  std::vector<std::string> heard;
  const auto hear = [&](const char* what) { return Action<>(kNoOwner, [&heard, what] { heard.emplace_back(what); }); };
  const auto show = [&] {
    Get<ScreenManager>()->ShowScreen(
        ScreensNames::TimeSyncErrorScreen,
        New<TimeSyncErrorScreenData>(hear("success"), hear("closed"), TimeSynchronizationPeriod::Short));
    player.Wait(1);
  };

  serverClockAhead(1);
  show();
  TapAndWait("tryAgainButton");
  EXPECT_TRUE(player.IsScreenOpen(ScreensNames::TimeSyncErrorScreen)) << "a retry let a wrong clock through";
  serverClockAhead(0);
  TapAndWait("tryAgainButton");
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::TimeSyncErrorScreen));
  EXPECT_EQ(heard, std::vector<std::string>{"success"});

  show();
  TapAndWait("closeButton");
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::TimeSyncErrorScreen));
  EXPECT_EQ(heard, (std::vector<std::string>{"success", "closed"}));
}

TEST_F(MenuTest, TheBossRewardsSuggestionEndsOnceTheQuestsScreenHasClosed) {
  const Ref<ScreenManager> screens = Get<ScreenManager>();
  int ends = 0;
  const auto owner = New<Object>();
  const auto action =
      Get<Container>()->Create<PostSessionGetBossRewardAction>(screens, Action<>(owner, [&ends] { ++ends; }));
  action->StartActionAsync();
  player.WaitScreen(ScreensNames::QuestsAchievements, 10);

  screens->OnScreenClose.Raise(ScreensNames::SettingsScreen);
  EXPECT_EQ(ends, 0) << "another screen's closing leaves it waiting";
  screens->CloseScreen(ScreensNames::QuestsAchievements);
  ASSERT_TRUE(player.WaitUntil([&] { return !player.IsScreenOpen(ScreensNames::QuestsAchievements); }, 5));
  EXPECT_EQ(ends, 1);

  screens->ShowScreen(ScreensNames::QuestsAchievements);
  player.WaitScreen(ScreensNames::QuestsAchievements, 10);
  screens->CloseScreen(ScreensNames::QuestsAchievements);
  player.Wait(1);
  EXPECT_EQ(ends, 1) << "it ends once";
}

}  // namespace
}  // namespace torvane
