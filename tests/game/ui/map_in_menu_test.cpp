#include <numeric>
#include <optional>
#include <set>

#include "drive/game_access.h"
#include "drive/visible_ui.h"
#include "engine/base/ordered_map.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shown_elements.h"
#include "engine/ui/text.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/ui/map/map_in_menu_sub_screen.h"
#include "game/ui/map/map_select_chapter_screen.h"
#include "game/ui/map/scene/map_scene_camera_mover.h"
#include "game/ui/map/scene/map_scene_references.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "support/game/menu_test.h"
#include "support/window_shapes.h"

namespace torvane {
namespace {

/// The map that the menu shows, and the chapter's screen that flies over it.
class MapInMenuTest : public MenuTest {
 protected:
  static Ref<Camera> MapCamera() { return Get<MapInMenuSubScreen>()->SceneReferences()->Camera; }
  /// Where the hero stands in the map camera's view, from 0 to 1 across and up it.
  static Vector3 HeroInView() {
    return MapCamera()->WorldToViewportPoint(Get<MapInMenuSubScreen>()->GetPlayer()->GetTransform()->Position());
  }
  /// The outline of an object of the map on the screen, in canvas pixels, from the corners of its parts' boxes.
  static std::optional<Rect> OutlineOnScreen(const Camera& camera, const Transform& object, Vector2Int window) {
    std::optional<Rect> seen;
    for (const Ref<Renderer>& part : object.GetComponentsInChildren<Renderer>()) {
      const Bounds bounds = part->GetBounds();
      for (int corner = 0; corner < 8; ++corner) {
        const Vector3 side(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        const Vector2 point = CanvasPointOf(camera, bounds.center + Vector3::Scale(side, bounds.extents), window);
        const Rect dot(point, Vector2::Zero);
        seen = seen ? Rect::Enclosing(*seen, dot) : dot;
      }
    }
    return seen;
  }
  /// Where a point of the map shows, in canvas pixels.
  static Vector2 CanvasPointOf(const Camera& camera, Vector3 world, Vector2Int window) {
    const Vector3 at = camera.WorldToViewportPoint(world);
    return drive::ScreenToCanvas(
               Rect({at.x * static_cast<float>(window.x), at.y * static_cast<float>(window.y)}, Vector2::Zero))
        .Min();
  }
  /// The highest point of what stands on the monsters' stand at `stand`: the monster and, on a king, his crown; 0
  /// where nothing stands there.
  static float TopOfWhatStandsAt(const Transform& figures, Vector3 stand) {
    float top = 0;
    for (const Ref<Renderer>& part : figures.GetComponentsInChildren<Renderer>()) {
      const Bounds bounds = part->GetBounds();
      if (OnTheStandAt(bounds, stand)) top = std::max(top, bounds.Max().y);
    }
    return top;
  }
  /// Whether a part's box stands over the middle of a stand.
  static bool OnTheStandAt(const Bounds& bounds, Vector3 stand) {
    constexpr float kStandRadius = 2.5f;
    const Vector3 offset = bounds.center - stand;
    return Vector2(offset.x, offset.z).Magnitude() <= kStandRadius;
  }
  /// Where a label's words lie, in canvas pixels: its lines, as wide as the widest, in the middle of its box.
  static Rect WordsOf(const std::string& name) {
    const Ref<Transform> label =
        Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Menu)->GetTransform()->FindDescendant(name);
    const Ref<RectTransform> rect = RectTransform::Of(*label);
    const Rect box = rect->ScreenRect();
    const Vector2 extent =
        label->GetSceneObject()->GetComponent<Text>()->Layout().extent * (box.width / rect->Size().x);
    return drive::ScreenToCanvas(Rect(box.Center() - extent / 2, extent));
  }
  /// The chapter's village ("town", "desert_town"), which stands where its tower's sparkles rise, its glow with it.
  static Ref<Transform> VillageOf(int chapter) {
    const Ref<MapChapterScreenSceneReferences> map = Get<MapInMenuSubScreen>()->SceneReferences();
    const Ref<Transform> point = map->GetChapterData(true).at(chapter).TowerSpawnVFXPoint;
    if (!point) return nullptr;
    Ref<Transform> village;
    float nearest = 1;
    for (const Ref<Transform>& child : map->GetTransform()->GetComponentsInChildren<Transform>()) {
      const float distance = Vector3::Distance(child->Position(), point->Position());
      if (distance < nearest && child->GetSceneObject()->name.ends_with("town")) {
        village = child;
        nearest = distance;
      }
    }
    return village;
  }
};

TEST_F(MapInMenuTest, ALockedChapterCanBeLookedAtButNotStarted) {
  TapAndWait("startButton");
  ASSERT_TRUE(IsOpen(ScreensNames::MapSelectChapterScreen));

  TapAndWait("nextChapterButton");
  TapAndWait("playNormalGame");
  EXPECT_FALSE(Get<LocalDataBase>()->InGame);
  EXPECT_EQ(Get<LocalDataBase>()->LevelModel()->CurrentStageIndex, 0);
  // The second chapter's start names the first, as the map counts them, which the player has still to finish.
  EXPECT_TRUE(player.CanTap("Finish chapter 1 to unlock")) << player.Ui().Dump();

  // Back on the menu, the map looks at the open chapter that its label names, where the hero stands.
  TapAndWait("backToMenu");
  const Vector3 seen = HeroInView();
  EXPECT_GT(seen.y, 0.15f);
  EXPECT_LT(seen.y, 0.85f);
}

// On the hard line the chapter before is the hard one: the player who browses it has long finished the plain one.
TEST_F(MapInMenuTest, ALockedHardChapterNamesTheHardChapterToFinish) {
  ASSERT_TRUE(drive::LoadSave("config/save/hard_02"));
  ReopenOnTheFiles();
  TapAndWait("startButton");
  ASSERT_TRUE(IsOpen(ScreensNames::MapSelectChapterScreen));

  TapAndWait("nextChapterButton");
  TapAndWait("playNormalGame");
  EXPECT_FALSE(Get<LocalDataBase>()->InGame);
  EXPECT_TRUE(player.CanTap("Finish hard chapter 2 to unlock")) << player.Ui().Dump();
}

TEST_F(MapInMenuTest, BackFromAnEarlierChapterTheMapLooksAtTheNewestThatItsLabelNames) {
  // A player on the third chapter browses back to the first and goes home: the menu names the third and plays it, and
  // looks at it too, not at the first one's stop, bare of its monsters.
  Get<SaveGame>()->NormalGameProgress.LastUnlockedChapterIndex = 2;
  ReopenOnTheSave();

  TapAndWait("startButton");
  TapAndWait("previousChapterButton");
  TapAndWait("previousChapterButton");
  ASSERT_TRUE(player.CanTap("1. Whispering Wood"));
  TapAndWait("backToMenu");

  EXPECT_TRUE(player.CanTap("3. Elder Grove"));
  const Vector3 seen = HeroInView();
  EXPECT_GT(seen.x, 0.15f);
  EXPECT_LT(seen.x, 0.85f);
  EXPECT_GT(seen.y, 0.15f);
  EXPECT_LT(seen.y, 0.85f);
  EXPECT_GT(seen.z, 0);
}

TEST_F(MapInMenuTest, OneLandOfTheMapFadesIntoTheNextWithoutBands) {
  // The land is laid in strips across the island, five to a step along the road: each strip's far edge must take the
  // colours that the next step's near edge starts from. In one colour a step, the fade from the frost's snow to the
  // volcano's ash would show as a flight of bands.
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

TEST_F(MapInMenuTest, TheHeroStandsOnHisChapterHoweverItsScreenWasReached) {
  // Opened from the marker of a chapter not yet open, the screen shows no hero there, and one browsed back to his own
  // chapter shows him on his stand again.
  TapAndWait("marker_locked");
  ASSERT_TRUE(IsOpen(ScreensNames::MapSelectChapterScreen));
  const Ref<SceneObject> hero = Get<MapInMenuSubScreen>()->GetPlayer();
  EXPECT_FALSE(hero->ActiveSelf());

  TapAndWait("previousChapterButton");
  EXPECT_TRUE(hero->ActiveSelf());
  TapAndWait("nextChapterButton");
  EXPECT_FALSE(hero->ActiveSelf());
}

// In a wide window the chapter screen's camera comes close, and the hero's plume must not reach up into the chapter's
// name.
TEST_F(MapInMenuTest, TheChaptersNameLeavesTheHeroClearInEveryWindow) {
  TapAndWait("startButton");
  ASSERT_TRUE(IsOpen(ScreensNames::MapSelectChapterScreen));
  const Ref<Camera> camera = MapCamera();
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
    EXPECT_FALSE(RectTransform::Of(*name)->ScreenRect().Overlaps(body)) << ShapeName(window);
  }
}

// A marker up the road may stand half under the top bar at rest; one whose middle is under it is not shown.
TEST_F(MapInMenuTest, NoMapMarkerStandsUnderTheTopBarInEveryWindow) {
  InEveryWindowShape([&](Vector2Int window) {
    const Json ui = player.Ui();
    const Rect bar = RectOf(ui, "topBar");
    int markers = 0;
    for (const Json& element : ui.Items()) {
      if (!element["name"].AsString().starts_with("marker_")) continue;
      ++markers;
      EXPECT_GE(CanvasRect(element).Center().y, bar.YMax()) << ShapeName(window) << ": " << element["name"].AsString();
    }
    EXPECT_GT(markers, 0) << ShapeName(window);
  });
}

// A marker that the swipe takes under the top bar, or past the page's side, fades out over the half of it before the
// line where it goes, rather than blink out whole as its middle crosses that line.
TEST_F(MapInMenuTest, AMapMarkerFadesOutAsASwipeTakesItUnderTheTopBar) {
  ASSERT_TRUE(drive::LoadSave("config/save/chapter_05"));
  ReopenOnTheFiles();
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
  // Back along the road, which takes the marker two stops ahead under the bar, and on again, which brings it out from
  // under it (no further on: the hero's own marker would go under PLAY).
  std::vector<float> before = shown();
  int gone = 0;
  for (int step = 0; step < 40; ++step) {
    const float from = step < 20 ? 960 : 900;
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

// As the hero walks on to the next stop after a win, or as a swipe brings it there, the next chapter's lock may slide
// under the settings button and over the chapter's name; a marker fades out under either as it does under the top bar.
TEST_F(MapInMenuTest, AMapMarkerUnderTheSettingsButtonOrTheChaptersNameIsNotShown) {
  const Ref<Transform> markers = Get<MapInMenuSubScreen>()->GetTransform()->FindDescendant("markers");
  ASSERT_TRUE(markers);
  Ref<Transform> locked;
  for (const Ref<Transform>& marker : markers->Children()) {
    if (marker->GetSceneObject()->ActiveSelf() && marker->Name().starts_with("marker_locked")) locked = marker;
  }
  ASSERT_TRUE(locked);
  const auto shown = [&] {
    const Ref<CanvasGroup> group = locked->GetSceneObject()->GetComponent<CanvasGroup>();
    return !locked->GetSceneObject()->ActiveSelf() ? 0.0f : group ? group->alpha : 1.0f;
  };
  ASSERT_EQ(shown(), 1);
  const Ref<Transform> menu = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Menu)->GetTransform();
  const Vector2 middle = RectTransform::Of(*locked)->ScreenRect().Center();
  // Each laid over the marker's middle, then back in its place.
  for (const char* name : {"settingsButton", "chapterName"}) {
    const Ref<RectTransform> cover = menu->FindDescendant(name).As<RectTransform>();
    ASSERT_TRUE(cover) << name;
    const Vector3 place = cover->LocalPosition();
    const Vector2 at = cover->ScreenRect().Center();
    const Vector2 to = RectTransform::Of(*cover->Parent())->ScreenPointToLocal(middle) -
                       RectTransform::Of(*cover->Parent())->ScreenPointToLocal(at);
    cover->SetLocalPosition(place + Vector3(to.x, to.y, 0));
    player.Wait(0.1f);
    EXPECT_EQ(shown(), 0) << name;
    cover->SetLocalPosition(place);
    player.Wait(0.1f);
    EXPECT_EQ(shown(), 1) << name;
  }
}

// The menu's camera keeps the island's width in a tall window. In a wide one that would leave it a strip so low that
// the top bar would cut off the crowns of the chapter's monsters, and in a square one PLAY would stand on the chapter's
// marker. Seeing higher, a wide window shows the next chapter's marker up the road, where the chapter's name would
// stand over it. A phone taller than 9:16 sees further ahead still, where the marker two stops on must not lie behind
// the chapter's progress.
TEST_F(MapInMenuTest, TheNewestChaptersMonstersAndMarkerShowClearOfTheBarsAndPlayInEveryWindow) {
  const Ref<MapInMenuSubScreen> map = Get<MapInMenuSubScreen>();
  const Ref<Camera> camera = map->SceneReferences()->Camera;
  const Ref<Transform> figures = map->SceneReferences()->PlayModeParent;
  InEveryWindowShape([&](Vector2Int window) {
    const std::string shape = ShapeName(window);
    const Json ui = player.Ui();
    const Rect bar = RectOf(ui, "topBar");
    EXPECT_LT(RectOf(ui, "marker_current").YMax(), RectOf(ui, "startButton").y) << shape;
    // The next chapter's, up the road, under the bar; and none further on under the chapter's name, as the one two
    // stops ahead would lie behind "Rooms" in a phone taller than 9:16.
    EXPECT_GT(RectOf(ui, "marker_locked").y, bar.YMax()) << shape;
    // Put back in its place as the window changes its shape, the name keeps its height and stays clear of the bar.
    EXPECT_GT(RectOf(ui, "chapterName").y, bar.YMax()) << shape;
    int ahead = 0;
    for (const Json& element : ui.Items()) {
      if (element["name"].AsString() != "marker_locked") continue;
      ++ahead;
      for (const char* text : {"chapterName", "topStageText"}) {
        EXPECT_FALSE(CanvasRect(element).Overlaps(RectOf(ui, text))) << shape << " " << text << ", marker " << ahead;
      }
    }
    for (const Ref<Transform>& point : map->GetLastUnlockedChapterData().EnemySpawnPoints) {
      const float top = TopOfWhatStandsAt(*figures, point->Position());
      ASSERT_GT(top, 0) << shape;
      EXPECT_GT(CanvasPointOf(*camera, {point->Position().x, top, point->Position().z}, window).y, bar.YMax()) << shape;
    }
  });
}

// A phone taller than 9:16 sees the menu's map no further up the road than one of that shape does, and so less at its
// sides: the chapter's screen, which looks closer, would cut the monsters' stands beside the road at the window's
// edges.
TEST_F(MapInMenuTest, TheChaptersScreenShowsItsMonstersStandsWholeInATallWindow) {
  TapAndWait("startButton");
  ASSERT_TRUE(IsOpen(ScreensNames::MapSelectChapterScreen));
  const Ref<MapInMenuSubScreen> map = Get<MapInMenuSubScreen>();
  const Ref<Camera> camera = map->SceneReferences()->Camera;
  const WindowSizeScope windowSize;
  for (const Vector2Int window : {Vector2Int(360, 780), Vector2Int(500, 1100), Vector2Int(540, 960)}) {
    Screen::SetSize(window);
    player.Wait(kFlightSeconds);
    const Rect seen = drive::ScreenToCanvas(Rect(Vector2::Zero, window.ToVector2()));
    for (const Ref<Transform>& point : map->GetLastUnlockedChapterData().EnemySpawnPoints) {
      // The stand, and the monster on it.
      int parts = 0;
      for (const Ref<Renderer>& part : map->SceneReferences()->GetTransform()->GetComponentsInChildren<Renderer>()) {
        const Bounds bounds = part->GetBounds();
        if (!OnTheStandAt(bounds, point->Position()) || bounds.extents.x > 4) continue;
        ++parts;
        const std::optional<Rect> outline = OutlineOnScreen(*camera, *part->GetTransform(), window);
        ASSERT_TRUE(outline);
        const std::string what = ShapeName(window) + " " + part->GetSceneObject()->name;
        EXPECT_GE(outline->x, seen.x) << what;
        EXPECT_LE(outline->XMax(), seen.XMax()) << what;
      }
      EXPECT_GT(parts, 1) << ShapeName(window);
    }
  }
}

// The hard-mode switch stands on the map, beside the road: on the chapters whose road bends to the left it must not
// cover the pillar of the gate before the next chapter, in a tall window.
TEST_F(MapInMenuTest, TheHardModeSwitchLeavesTheNextGateAndMarkerInViewInEveryWindow) {
  // The first with the switch, the first whose road bends left, and the last with a gate ahead.
  for (const int chapter : {6, 8, 15}) {
    ASSERT_TRUE(drive::LoadSave(fmt::format("config/save/chapter_{:02}", chapter)));
    RelaunchToMenu();
    const Ref<MapInMenuSubScreen> map = Get<MapInMenuSubScreen>();
    const Ref<Camera> camera = map->SceneReferences()->Camera;
    // Chapters count from 0 here: the gate is the one before the chapter after the newest.
    const Ref<Transform> gate =
        map->SceneReferences()->GetTransform()->FindDescendant("roadblock" + std::to_string(chapter));
    ASSERT_TRUE(gate) << chapter;
    InEveryWindowShape([&](Vector2Int window) {
      const std::string shape = ShapeName(window) + " on chapter " + std::to_string(chapter);
      const Json ui = player.Ui();
      const Rect panel = RectOf(ui, "hardModePanel");
      const std::optional<Rect> seen = OutlineOnScreen(*camera, *gate, window);
      ASSERT_TRUE(seen) << shape;
      EXPECT_FALSE(panel.Overlaps(*seen)) << shape;
      // Where it stands under the chapter's name, as in a nearly square window on the sixth, it is not shown at all.
      for (const Json& element : ui.Items()) {
        if (element["name"].AsString() == "marker_locked") EXPECT_FALSE(panel.Overlaps(CanvasRect(element))) << shape;
      }
    });
  }
}

// In hard mode the switch stands over the map from the first chapter on, whose village stands at the left of the road,
// as the fifth's does: it must leave the village's houses in view, in every window.
TEST_F(MapInMenuTest, TheHardModeSwitchLeavesTheVillageInViewInEveryWindow) {
  for (const char* save :
       {"config/save/hard_01", "config/save/hard_02", "config/save/hard_05", "config/save/hard_06"}) {
    ASSERT_TRUE(drive::LoadSave(save));
    ReopenOnTheFiles();
    const int chapter = Get<MapInMenuSubScreen>()->GetLastUnlockedStageIndex(/*clampToLastLevel=*/true);
    const Ref<Transform> village = VillageOf(chapter);
    ASSERT_TRUE(village) << save;
    InEveryWindowShape([&](Vector2Int window) {
      const std::string where = ShapeName(window) + " " + save;
      const std::optional<Rect> houses = OutlineOnScreen(*MapCamera(), *village, window);
      ASSERT_TRUE(houses) << where;
      EXPECT_FALSE(RectOf(player.Ui(), "hardModePanel").Overlaps(*houses)) << where;
    });
  }
}

// On the chapters from the one that brings it, the switch stands beside the road where a monster of the chapter may
// stand on his stand: it must leave him in view, a king's crown and all, standing wholly above his head or below his
// feet.
TEST_F(MapInMenuTest, TheHardModeSwitchLeavesTheChaptersMonstersInViewInEveryWindow) {
  for (const int chapter : {6, 8, 10, 12, 14, 16}) {
    ASSERT_TRUE(drive::LoadSave(fmt::format("config/save/chapter_{:02}", chapter)));
    RelaunchToMenu();
    const Ref<MapInMenuSubScreen> map = Get<MapInMenuSubScreen>();
    const Ref<Camera> camera = map->SceneReferences()->Camera;
    const Ref<Transform> figures = map->SceneReferences()->PlayModeParent;
    InEveryWindowShape([&](Vector2Int window) {
      const std::string shape = ShapeName(window) + " on chapter " + std::to_string(chapter);
      const Rect panel = RectOf(player.Ui(), "hardModePanel");
      for (const Ref<Transform>& point : map->GetLastUnlockedChapterData().EnemySpawnPoints) {
        const float top = TopOfWhatStandsAt(*figures, point->Position());
        ASSERT_GT(top, 0) << shape;
        const auto onCanvas = [&](float height) {
          return CanvasPointOf(*camera, {point->Position().x, height, point->Position().z}, window);
        };
        const Vector2 crown = onCanvas(top), feet = onCanvas(0);
        if (crown.x < panel.x || crown.x > panel.XMax()) continue;
        EXPECT_TRUE(crown.y > panel.YMax() || feet.y < panel.y)
            << shape << fmt::format(": the crown at {}, {}, the feet at {}", crown.x, crown.y, feet.y);
      }
    });
  }
}

// From a window of 4:5 on, the menu's camera sees the chapter's village beside the road, where the name stands at the
// side: the name stands on the side away from it (at the right where the village stands at the left, as on the first
// and fifth chapters), between the gate ahead, with the next chapter's lock over it, and the window's edge, and in a
// wide window it keeps to the edge, clear of its roofs. A hard-mode name, too long for that place on one line, takes
// two there. In a tall window the name stands above them all, across the top.
TEST_F(MapInMenuTest, TheChaptersNameInTheMenuLeavesItsVillageAndTheGateAheadClearInEveryWindow) {
  for (const char* save :
       {"", "config/save/chapter_02", "config/save/chapter_05", "config/save/chapter_07", "config/save/hard_01",
        "config/save/hard_02", "config/save/hard_05", "config/save/hard_06"}) {
    if (*save) {
      ASSERT_TRUE(drive::LoadSave(save));
      ReopenOnTheFiles();
    }
    // The chapter whose name the menu shows, where its camera looks.
    const int chapter = Get<MapInMenuSubScreen>()->GetLastUnlockedStageIndex(/*clampToLastLevel=*/true);
    const Ref<Transform> village = VillageOf(chapter);
    const Ref<Transform> gate = Get<MapInMenuSubScreen>()->SceneReferences()->GetTransform()->FindDescendant(
        "roadblock" + std::to_string(chapter + 1));
    ASSERT_TRUE(village) << save;
    ASSERT_TRUE(gate) << save;
    const WindowSizeScope windowSize;
    for (const Vector2Int window : kEveryWindowShape) {
      Screen::SetSize(window);
      player.Wait(kFlightSeconds);
      const std::string where = ShapeName(window) + " on chapter " + std::to_string(chapter + 1) + " " + save;
      const Json ui = player.Ui();
      const Rect name = RectOf(ui, "chapterName"), progress = RectOf(ui, "topStageText");
      const Rect words = WordsOf("chapterName");
      // Whole, at a size that fits its place.
      EXPECT_LE(words.width, name.width + 1) << where;
      EXPECT_GE(name.x, 0) << where;
      EXPECT_LE(name.XMax(), RectOf(ui, "topBar").XMax()) << where;
      EXPECT_FALSE(WordsOf("topStageText").Overlaps(RectOf(ui, "settingsButton"))) << where;
      // From 4:5 on, the name and its progress keep off the box round the village's outline. In a taller window the
      // name stands across the top, above the roofs, but that box reaches up beside its words.
      if (window.x * 10 >= window.y * 8) {
        const std::optional<Rect> roofs = OutlineOnScreen(*MapCamera(), *village, window);
        ASSERT_TRUE(roofs) << where;
        EXPECT_FALSE(name.Overlaps(*roofs)) << where;
        EXPECT_FALSE(progress.Overlaps(*roofs)) << where;
      }
      // In a wide window the gate stands well clear, under the name's place at the edge.
      if (window.x * 10 >= window.y * 17) continue;
      const std::optional<Rect> posts = OutlineOnScreen(*MapCamera(), *gate, window);
      ASSERT_TRUE(posts) << where;
      EXPECT_FALSE(name.Overlaps(*posts)) << where;
      EXPECT_FALSE(progress.Overlaps(*posts)) << where;
      for (const Json& element : ui.Items()) {
        if (element["name"].AsString() != "marker_locked") continue;
        EXPECT_FALSE(name.Overlaps(CanvasRect(element))) << where;
        EXPECT_FALSE(progress.Overlaps(CanvasRect(element))) << where;
      }
    }
  }
}

// From a window of 3:4 on, the chapter's screen sees the gate before the next chapter up the road, where its name would
// stand over it: the name goes beside the road, on the side that the road ahead leaves clear, which changes as the road
// bends from chapter to chapter. The chapter's village stands there, and from a window of 4:5 on the name stands beyond
// the gate instead, clear of both, in two lines where one would shrink it.
TEST_F(MapInMenuTest, TheChaptersNameOnItsScreenLeavesTheGateAheadClearInEveryWindowFromThreeByFour) {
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
      EXPECT_FALSE(RectOf(ui, "chapterName").Overlaps(*seen)) << shape;
      EXPECT_FALSE(RectOf(ui, "topStageText").Overlaps(*seen)) << shape;
      for (const Json& element : ui.Items()) {
        if (element["name"].AsString() == "marker_locked")
          EXPECT_FALSE(RectOf(ui, "chapterName").Overlaps(CanvasRect(element))) << shape;
      }
      if (window.x * 5 < window.y * 4) continue;
      const Ref<Transform> label = Get<ScreenManager>()
                                       ->GetLoadedScreen(ScreensNames::MapSelectChapterScreen)
                                       ->GetTransform()
                                       ->FindDescendant("chapterName");
      ASSERT_TRUE(label) << shape;
      const Ref<Text> name = label->GetSceneObject()->GetComponent<Text>();
      // Two lines rather than one shrunk to a whisper: no smaller than two thirds of its size.
      EXPECT_GE(name->Layout().size, name->FontSize() * 0.65f) << shape;
      const Ref<Transform> village = VillageOf(chapter);
      ASSERT_TRUE(village) << shape;
      const std::optional<Rect> houses = OutlineOnScreen(*map->Camera, *village, window);
      ASSERT_TRUE(houses) << shape;
      EXPECT_FALSE(RectOf(ui, "chapterName").Overlaps(*houses)) << shape;
      EXPECT_FALSE(RectOf(ui, "topStageText").Overlaps(*houses)) << shape;
    }
    TapAndWait("previousChapterButton");
  });
}

TEST_F(MapInMenuTest, TheWayBackFromAChapterLeadsToAMenuThatWorks) {
  // The menu's view is the same however often the chapter's screen is opened and left, rather than widen each time.
  const Ref<Camera> camera = MapCamera();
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

/// The greys of a picture over a rectangle of the screen, one pixel in four each way.
std::vector<float> GreysOver(const Bitmap& picture, Rect rect) {
  std::vector<float> found;
  for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.XMax()); x += 4) {
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.YMax()); y += 4)
      found.push_back(ScreenPixel(picture, x, y).Grayscale());
  }
  return found;
}

float Mean(const std::vector<float>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0f) / static_cast<float>(values.size());
}

/// How far two samples of the same pixels differ, on average.
float MeanChange(const std::vector<float>& from, const std::vector<float>& to) {
  float sum = 0;
  for (size_t pixel = 0; pixel < from.size(); ++pixel) sum += std::abs(to[pixel] - from[pixel]);
  return sum / static_cast<float>(from.size());
}

// Both screens show the one picture of the map, the top bar and the chapter's name, and their buttons over them blend
// in half a second, in a wide window too: the map, the bar and the name stay whole all the way, rather than dim
// half-way as their two copies blend, and the buttons take turns, rather than PLAY and START, or the tab and the home
// button, show through each other.
TEST_F(MapInMenuTest, BetweenTheMenuAndTheChaptersScreenOnlyTheirOwnButtonsFadeAndInTurn) {
  const WindowSizeScope windowSize;
  Screen::SetSize({2560, 1080});
  player.Wait(kFlightSeconds);
  const Ref<ScreenManager> screens = Get<ScreenManager>();
  const Ref<MapSelectChapterScreen> chapterScreen =
      screens->GetLoadedScreen<MapSelectChapterScreen>(ScreensNames::MapSelectChapterScreen);
  ASSERT_TRUE(chapterScreen);
  const auto screenRectOf = [&](const char* path) {
    return RectTransform::Of(*screens->GetLoadedScreen(ScreensNames::Menu)->GetTransform()->Find(path))->ScreenRect();
  };
  // A patch of land beside the road, clear of both screens' buttons and labels, which the camera's move changes a
  // little; the level's badge and the chapter's name, which nothing should change.
  const Rect land({Screen::Width() * 0.62f, Screen::Height() * 0.55f},
                  {Screen::Width() * 0.12f, Screen::Height() * 0.13f});
  const Rect badge = screenRectOf("topBar/levelPanel");
  const Rect name = screenRectOf("pages/chapters/title/chapterName");
  // How much each shows of the menu's PLAY and tab, and of the chapter screen's START and home button.
  const auto shown = [](std::initializer_list<const char*> names) {
    float most = 0;
    for (const ShownElement& element : CollectShownElements()) {
      if (std::ranges::find(names, element.rect->Name()) != names.end()) most = std::max(most, element.alpha);
    }
    return most;
  };

  for (const char* way : {"startButton", "backToMenu"}) {
    SCOPED_TRACE(way);
    const Bitmap settled = Graphics::Screenshot();
    player.Tap(way);
    ASSERT_TRUE(StepUntil([&] { return chapterScreen->IsPlayingMenuToMapTransition(); }, kFlightSeconds));
    std::vector<Bitmap> frames;
    while (chapterScreen->IsPlayingMenuToMapTransition()) {
      ASSERT_LT(frames.size(), 40u);
      frames.push_back(Graphics::Screenshot());
      const float menuButtons = shown({"startButton", "chaptersTab"});
      const float chapterButtons = shown({"playNormalGame", "backToMenu"});
      EXPECT_TRUE(menuButtons == 0 || chapterButtons == 0)
          << "at frame " << frames.size() << " the menu's buttons show at " << menuButtons << " and the chapter's at "
          << chapterButtons;
      Step();
    }
    player.Wait(kFlightSeconds);
    const Bitmap after = Graphics::Screenshot();
    const float floor = 0.92f * std::min(Mean(GreysOver(settled, land)), Mean(GreysOver(after, land)));
    for (size_t frame = 0; frame < frames.size(); ++frame) {
      EXPECT_GE(Mean(GreysOver(frames[frame], land)), floor) << "the map dims at frame " << frame;
      for (const auto& [what, rect] : {std::pair{"the top bar", badge}, std::pair{"the name", name}}) {
        const std::vector<float> seen = GreysOver(frames[frame], rect);
        EXPECT_LT(std::min(MeanChange(GreysOver(settled, rect), seen), MeanChange(GreysOver(after, rect), seen)), 0.02f)
            << what << " changes at frame " << frame;
      }
    }
  }
  EXPECT_FALSE(IsOpen(ScreensNames::MapSelectChapterScreen));
}

// A hero who finds no road to the new chapter's dais stays on the road's first point and only turns there, rather
// than glide over the map onto the dais.
TEST_F(MapInMenuTest, AHeroWithNoRoadToTheNewChapterStaysWhereHeStood) {
  const Ref<MapInMenuSubScreen> map = Get<MapInMenuSubScreen>();
  const ChapterData& chapter = map->SceneReferences()->GetChapterData(true).at(0);
  Await(map->PrewarmTransitionAsync(0, false));
  const Ref<Transform> hero = map->GetPlayer()->GetTransform();
  const Vector3 start = hero->Position();
  ASSERT_GT(Vector3::Distance(start, chapter.EndPlayerPoint->Position()), 1);
  // Ground of no kind is his to walk on.
  map->GetPlayer()->GetComponent<NavMeshAgent>()->areaMask = 0;

  ExpectError("[NewChapterMapTransition] Non valid path for player to new chapter");
  Await(map->ShowNewChapterTransition(0, false), 30);
  EXPECT_LT(Vector3::Distance(hero->Position(), start), 0.01f);
  EXPECT_LT(Quaternion::Angle(hero->Rotation(), chapter.EndPlayerPoint->Rotation()), 1);
}

TEST_F(MapInMenuTest, ASaveAtAChapterBeforeTheFirstStartsTheFirst) {
  // No version writes such a save; read as it stands, it would leave a menu that logs errors and starts nothing.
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

// The road is barred before every chapter that is not open yet, and in the prologue before the first.
TEST_F(MapInMenuTest, TheRoadIsBarredBeforeEachChapterThatIsNotOpen) {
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

// The barrier before a chapter glows in the colours of that chapter's land, told here by its village: sharing one
// fence, the volcano's gates would glow with the frost's ice-blue.
TEST_F(MapInMenuTest, EachLandsGatesGlowInColoursOfTheirOwn) {
  const Ref<MapChapterScreenSceneReferences> map = Get<MapInMenuSubScreen>()->SceneReferences();
  OrderedMap<std::string, std::set<uint32_t>> glowOfLand;
  for (int chapter = 0; chapter < static_cast<int>(map->GetChapterData(true).size()); ++chapter) {
    const Ref<Transform> gate = map->GetTransform()->FindDescendant("roadblock" + std::to_string(chapter));
    const Ref<Transform> village = VillageOf(chapter);
    ASSERT_TRUE(gate && village) << chapter;
    std::set<uint32_t> glow;
    for (const MeshVertex& vertex : MeshOfModel(*gate->GetSceneObject())->Data().vertices) {
      if (vertex.glow > 0.5f) glow.insert(vertex.color);
    }
    ASSERT_FALSE(glow.empty()) << chapter;
    const std::string& land = village->GetSceneObject()->name;
    if (const std::set<uint32_t>* seen = glowOfLand.Find(land)) {
      EXPECT_EQ(glow, *seen) << "chapter " << chapter << " in " << land;
    } else {
      glowOfLand.Add(land, glow);
    }
  }
  ASSERT_EQ(glowOfLand.size(), 4u);
  for (const auto& [land, glow] : glowOfLand) {
    for (const auto& [other, otherGlow] : glowOfLand) {
      if (land == other) continue;
      for (const uint32_t colour : glow) EXPECT_FALSE(otherGlow.contains(colour)) << land << " and " << other;
    }
  }
}

TEST_F(MapInMenuTest, ADragPansTheMap) {
  const Ref<Transform> camera = MapCamera()->GetTransform();
  const float before = camera->Position().z;
  player.Drag({150, 1300}, {150, 700}, 0.5f);
  player.Wait(kFlightSeconds);
  EXPECT_LT(camera->Position().z, before - 10);
}

// Dragged down the road and back, the map would take the hero's marker under PLAY, and up under the chapter's name, and
// a flick would take it under the tab bar: the pan stops before it goes under any, in every window. Up the road, the
// marker at his feet stops clear of the name, and so does his plume, which would otherwise go behind it.
TEST_F(MapInMenuTest, APanStopsBeforeTheHerosMarkerGoesUnderPlayOrTheChaptersName) {
  ASSERT_TRUE(drive::LoadSave("config/save/chapter_15"));
  ReopenOnTheFiles();
  InEveryWindowShape([&](Vector2Int window) {
    for (const float towards : {1700.0f, 300.0f}) {
      const std::string where = ShapeName(window) + (towards > 1000 ? ", down" : ", up");
      // Slow drags, and a quick flick, whose few moves are long.
      for (int swipe = 0; swipe < 4; ++swipe) player.Drag({500, 1000}, {460, towards}, swipe < 3 ? 0.3f : 0.04f);
      player.Wait(kFlightSeconds);
      const Json ui = player.Ui();
      const Rect marker = RectOf(ui, "marker_current");
      EXPECT_FALSE(marker.Overlaps(RectOf(ui, "startButton"))) << where;
      EXPECT_FALSE(marker.Overlaps(RectOf(ui, "chapterName"))) << where;
      const std::optional<Rect> hero =
          OutlineOnScreen(*MapCamera(), *Get<MapInMenuSubScreen>()->GetPlayer()->GetTransform(), window);
      ASSERT_TRUE(hero) << where;
      // The pan may stop with his plume just touching the words' box, within a pixel.
      const Rect plume{hero->x, hero->y + 1, hero->width, hero->height - 1};
      EXPECT_FALSE(plume.Overlaps(RectOf(ui, "chapterName"))) << where << ", the hero under the name";
    }
  });
}

// A window of another shape may lay a button or the name over the hero while the map glides on from a flick: the glide
// ends there. Going on, it would be carried freely along the rest of its way, since the map pans freely out from under
// them, and leave the hero chapters behind.
TEST_F(MapInMenuTest, AGlideEndsWhereAWindowOfAnotherShapeLaysAButtonOverTheHero) {
  const Ref<Transform> camera = MapCamera()->GetTransform();
  const Shared<MapSceneCameraMover> mover = New<MapSceneCameraMover>(Get<MapInMenuSubScreen>()->SceneReferences());
  bool under = false;
  mover->SetHiddenDepth({kNoOwner, [&under] { return under ? 10.0f : 0.0f; }});
  const Vector3 start = camera->Position();
  mover->OnEndDrag({0, -40});
  player.Wait(0.1f);
  under = true;
  const Vector3 laid = camera->Position();
  player.Wait(2);
  EXPECT_GT(Vector3::Distance(start, laid), 0) << "the flick glided";
  EXPECT_EQ(camera->Position(), laid);
}

// Panned up the road and across it, the map would take the hero behind the hard mode's switch, which stands over the
// map's left side of a phone's window: the pan stops before his figure goes under it.
TEST_F(MapInMenuTest, APanStopsBeforeTheHeroGoesBehindTheHardModeSwitch) {
  ASSERT_TRUE(drive::LoadSave("config/save/hard_03"));
  ReopenOnTheFiles();
  for (const Vector2Int window : {Vector2Int{540, 960}, {720, 1280}}) {
    Screen::SetSize(window);
    player.Wait(kFlightSeconds);
    for (int swipe = 0; swipe < 6; ++swipe) {
      const std::string where = ShapeName(window) + ", swipe " + std::to_string(swipe);
      player.Drag({700, 1100}, {560, 1020}, 0.3f);
      player.Wait(kFlightSeconds);
      const std::optional<Rect> hero =
          OutlineOnScreen(*MapCamera(), *Get<MapInMenuSubScreen>()->GetPlayer()->GetTransform(), window);
      ASSERT_TRUE(hero) << where;
      // The pan may stop with him just touching the switch's box, within a pixel.
      const Rect figure{hero->x + 1, hero->y + 1, hero->width - 2, hero->height - 2};
      EXPECT_FALSE(figure.Overlaps(RectOf(player.Ui(), "hardModePanel"))) << where;
    }
    for (int swipe = 0; swipe < 6; ++swipe) player.Drag({560, 1020}, {700, 1100}, 0.3f);
    player.Wait(kFlightSeconds);
  }
}

TEST_F(MapInMenuTest, ASidewaysSwipeLeavesTheHeroInSight) {
  const Ref<Camera> camera = MapCamera();
  const Vector3 hero = Get<MapInMenuSubScreen>()->GetPlayer()->GetTransform()->Position();
  for (const float towards : {100.0f, 980.0f}) {
    for (int swipe = 0; swipe < 3; ++swipe) player.Drag({540, 1000}, {towards, 1000}, 0.2f);
    player.Wait(kFlightSeconds);
    const Vector3 seen = camera->WorldToViewportPoint(hero);
    EXPECT_GT(seen.x, 0.15f) << "after swipes towards " << towards;
    EXPECT_LT(seen.x, 0.85f) << "after swipes towards " << towards;
  }
}

}  // namespace
}  // namespace torvane
