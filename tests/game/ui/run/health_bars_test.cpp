#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_reference.h"
#include "engine/assets/content.h"
#include "engine/base/strings.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/shown_elements.h"
#include "game/battle/ai/attacks/dash_states.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/characters/views/character_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/battle/room/game_scene_references.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/save_game.h"
#include "game/ui/run/bars/hp_bars_manager.h"
#include "game/ui/run/hud/ability_icons.h"
#include "game/ui/run/hud/room_level_view.h"
#include "game/ui/run/hud/wave_panel.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "support/game/run_screens_test.h"
#include "support/window_shapes.h"

namespace torvane {
namespace {

/// Under the ground, where nothing hurts it.
bool Burrowed(const Ref<Entity>& monster) {
  const auto component = monster->GetComponent<CharacteristicsComponent>();
  return component->data.Characteristics->MainParams->IntOr(CharacteristicsNames::Invulnerability) == 1;
}

/// Under the ground and not yet coming up, which it does a moment before it can be hurt again.
bool DugIn(const Ref<Entity>& monster) {
  const auto dash = AIComponent::Of(monster)->CurrentState().As<DashStateInBurrow>();
  return Burrowed(monster) && !(dash && dash->HasSurfaced());
}

class HealthBarsTest : public RunScreensTest {
 protected:
  /// Readies a bar of each of those kinds in the pool, from its prefab `ui/run/<kind>_bar`.
  void PrewarmBars(std::initializer_list<std::string_view> kinds) {
    for (const std::string_view kind : kinds) {
      const AssetReference prefab("ui/run/" + ToLower(kind) + "_bar");
      Await(Get<GamePool>()->HpBarPool->Prewarm(std::string(kind), prefab, 1, true));
    }
  }
  /// Places the bar of kind `barId` for a character of full health, with no entity, as a frame's refresh does.
  static void PlaceWholeBar(int id, Vector3 at, const char* barId) {
    Get<HPBarsManager>()->RefreshView(id, {60, 60}, at, nullptr, barId, nullptr);
  }
};
class HealthBarsRoomTest : public RunScreensRoomTest {
 protected:
  /// Plays a room of the boss of that id alone, who stands still and attacks nobody, and returns him.
  Ref<Entity> PlayQuietBossRoom(const std::string& boss, EnvironmentType environment) {
    PlayRoom("....b....", YamlNode::Parse("{b: " + boss + "}"), environment);
    const Ref<Entity> found = Enemies().front();
    HoldFire();
    Toughen(Hero());
    Pacify(found);
    return found;
  }

  /// Stands the boss at `place` in each window, and expects the top of him that `top` finds, in screen pixels, under
  /// his bar.
  void ExpectHisTopUnderHisBar(const Ref<Entity>& boss, Vector3 place, const std::vector<Vector2Int>& windows,
                               const std::function<float()>& top) {
    for (const Vector2Int window : windows) {
      Screen::SetSize(window);
      Place(boss, place);
      player.Wait(1.5f);
      const std::optional<Rect> bar = Bars()->BossBarScreenRect();
      ASSERT_TRUE(bar) << "the boss's bar shows";
      EXPECT_LT(top(), bar->YMin()) << ShapeName(window);
    }
  }
};
class TallRoomHealthBarsTest : public TallRoomScreensTest {
 protected:
  /// Wins the quiet tall room, and waits for as long as a player would for its gate to open.
  Ref<GameSceneReferences> WinTheTallRoom() {
    PlayQuietTallRoom();
    Kill(Enemies().front());
    const Ref<GameSceneReferences> scene = SceneManager::FindObjectOfType<GameSceneReferences>();
    if (scene) (void)player.WaitUntil([&] { return scene->IsGateOpen(); }, 10);
    return scene;
  }
};

TEST_F(HealthBarsTest, ABarWhoseMarksFollowOnTheirOwnPutsThemWhereItStands) {
  player.Wait(1);
  Content::AddFile("ui/test/split_bar.yaml", "{extends: ui/run/enemy_bar, HealthBar: {_splitArmor: true}}");
  Await(Get<GamePool>()->HpBarPool->Prewarm("SplitTest", AssetReference("ui/test/split_bar"), 1, true));
  Get<HPBarsManager>()->RefreshView(9003, {5, 10}, PositionOf(Hero()) + Vector3::Forward * 3, nullptr, "SplitTest",
                                    nullptr);
  const Ref<HealthBar> split = BarOf("SplitTest");
  ASSERT_TRUE(split);
  const Vector2 stands = RectTransform::Of(*split)->AnchoredPosition();
  EXPECT_NE(stands, Vector2{});
  EXPECT_EQ(RectTransform::Of(*split->EffectContainer())->AnchoredPosition(), stands);
}

TEST_F(HealthBarsTest, APetsBarHangsInTheWorldOverItAndTrailsWhatAHitTook) {
  constexpr int kPet = 9001;
  const Vector3 above = PositionOf(Hero()) + Vector3{2, 3, 0};
  // A hero who wears a pet has its bars ready in the pool from the start of the run.
  PrewarmBars({"Pet"});
  const Ref<HPBarsManager> bars = Get<HPBarsManager>();
  PlaceWholeBar(kPet, above, "Pet");
  const Ref<HPBarsScreen> screen = Bars();
  const auto worldBars = screen->GetComponentsInChildren<WorldHealthBar>();
  ASSERT_EQ(worldBars.size(), 1u);
  const Ref<MeshRenderer> copy = worldBars.front()->WorldCopy();
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->GetSceneObject()->ActiveInHierarchy());
  EXPECT_LT(Vector3::Distance(copy->GetTransform()->Position(), above + Vector3{0, 0.5f, 0}), 0.01f);

  bars->RefreshView(kPet, {15, 60}, above, nullptr, "Pet", nullptr);
  const auto shown = [&](const char* value) { return copy->GetPropertyBlock().GetFloat(value); };
  EXPECT_FLOAT_EQ(shown("_HealthAmount"), 0.25f);
  EXPECT_FLOAT_EQ(shown("_DeltaAmount"), 1) << "the trail starts where the bar was";
  player.Wait(1);
  EXPECT_FLOAT_EQ(shown("_DeltaAmount"), 0.25f);

  // An encounter or a dialog that puts the bars away puts this one away too, though it hangs in the world.
  screen->SetActivation(false);
  bars->RefreshView(kPet, {15, 60}, above, nullptr, "Pet", nullptr);
  player.Wait(0.1f);
  EXPECT_FALSE(copy->GetSceneObject()->ActiveInHierarchy()) << "the bars' screen is closed";
  screen->SetActivation(true);
  bars->RefreshView(kPet, {15, 60}, above, nullptr, "Pet", nullptr);
  EXPECT_TRUE(copy->GetSceneObject()->ActiveInHierarchy());

  const auto remove = New<HPBarData>();
  remove->Id = kPet;
  remove->Type = HPBarActionType::Remove;
  screen->SetData(remove);
  EXPECT_FALSE(copy->GetSceneObject()->ActiveInHierarchy()) << "a pet that has gone leaves no bar in the air";
}

TEST_F(HealthBarsTest, APetAtTheHerosHeelsHangsItsBarOverOrUnderHisRatherThanBehindIt) {
  constexpr int kPet = 9002;
  PrewarmBars({"Pet"});
  player.Wait(0.1f);
  const Ref<HPBarsScreen> screen = Bars();
  const std::optional<Rect> hero = screen->PlayerBarScreenRect();
  ASSERT_TRUE(hero);
  const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
  const float offset = 0.5f;  // the pet's gauge hangs this far over the point it is given

  // Seen from the camera, the pet's gauge lands on the hero's bar, off its middle, over its centre and then under it.
  for (const float lean : {hero->height * 0.45f, hero->height * -0.45f}) {
    const Vector3 start = PositionOf(Hero()) + Vector3{0.3f, 0, 0};
    // Nearer the camera or further from it, on the floor, as a pet walks.
    const auto missBy = [&](float along) {
      return std::abs(camera->WorldToScreenPoint(start + Vector3{0, offset, along}).y - hero->Center().y - lean);
    };
    float along = -10;
    for (float tried = -10; tried < 10; tried += 0.002f)
      if (missBy(tried) < missBy(along)) along = tried;
    const Vector3 pet = start + Vector3{0, 0, along};
    const float petX = camera->WorldToScreenPoint(pet + Vector3::Up * offset).x;
    for (int frame = 0; frame < 3; ++frame) {
      PlaceWholeBar(kPet, pet, "Pet");
      player.Wait(0.02f);
    }
    const auto gauges = screen->GetComponentsInChildren<WorldHealthBar>();
    ASSERT_EQ(gauges.size(), 1u);
    const Ref<Transform> gauge = gauges.front()->WorldCopy()->GetTransform();
    const Vector3 half = gauge->Right() * (gauge->LossyScale().x / 2) + gauge->Up() * (gauge->LossyScale().y / 2);
    const Vector2 a = camera->WorldToScreenPoint(gauge->Position() - half).XY();
    const Vector2 b = camera->WorldToScreenPoint(gauge->Position() + half).XY();
    const Rect shown = Rect::MinMax(Vector2::Min(a, b), Vector2::Max(a, b));
    const std::optional<Rect> heroNow = screen->PlayerBarScreenRect();
    ASSERT_TRUE(heroNow);
    EXPECT_FALSE(shown.Overlaps(*heroNow)) << "lean " << lean;
    EXPECT_EQ(shown.Center().y > heroNow->Center().y, lean > 0) << "it steps to the side the pet leans to";
    EXPECT_NEAR(shown.Center().x, petX, 2) << "it stays over the pet";
    EXPECT_LT(std::abs(shown.Center().y - heroNow->Center().y), (shown.height + heroNow->height) / 2 + 10)
        << "it goes no further than it must";
  }
}

// The squire keeps at the hero's back, where his bar, on the canvas, would sit over the hero's number: it steps aside,
// to the side that the ally stands on, and no further than it must.
TEST_F(HealthBarsTest, AnAllyAtTheHerosBackShowsItsBarBesideHisRatherThanOnHisNumber) {
  constexpr int kAlly = 9003;
  PrewarmBars({"Ally"});
  player.Wait(0.1f);
  const Ref<HPBarsScreen> screen = Bars();
  for (const float side : {0.3f, -0.3f}) {
    // An ally of its own for each side: one keeps the side that it stepped to until it leans clearly the other way.
    const int id = side > 0 ? kAlly : kAlly + 1;
    // Seen from the camera, the ally's bar comes down level with the hero's as the ally stands nearer behind him.
    Vector3 ally = PositionOf(Hero()) + Vector3{side, 0, 3};
    Ref<HealthBar> bar;
    std::optional<Rect> hero;
    for (int step = 0; step < 300; ++step, ally.z -= 0.02f) {
      PlaceWholeBar(id, ally, "Ally");
      player.Wait(0.02f);
      bar = BarOf("Ally");
      hero = screen->PlayerBarScreenRect();
      ASSERT_TRUE(bar && hero);
      if (std::abs(bar->ShownScreenRect().Center().y - hero->Center().y) < hero->height / 4) break;
    }
    const Rect shown = bar->ShownScreenRect();
    ASSERT_LT(std::abs(shown.Center().y - hero->Center().y), hero->height / 4) << "it came level with his";
    EXPECT_FALSE(shown.Overlaps(*hero)) << "side " << side;
    EXPECT_EQ(shown.Center().x > hero->Center().x, side > 0) << "it steps to the side the ally stands on";
    EXPECT_LT(std::abs(shown.Center().x - hero->Center().x), (shown.width + hero->width) / 2 + 10)
        << "it goes no further than it must";
    // The ally goes, and its bar with it, before the next comes.
    const auto remove = New<HPBarData>();
    remove->Id = id;
    remove->Type = HPBarActionType::Remove;
    screen->SetData(remove);
  }
}

/// Where the hero's body shows on the screen.
Rect BodyOnScreen(const Ref<Entity>& hero, const Camera& camera) {
  const auto view = hero->GameObjectController.As<CharacterView>();
  return camera.WorldToScreenRect(view->GetSkinnedMeshRenderer()->GetBounds());
}

// An ally that stands just in front of the hero, below him on the screen, would hang its bar across his body, under his
// bar: it stands beside his body, to the ally's side.
TEST_F(HealthBarsTest, AnAllyInFrontOfTheHeroShowsItsBarBesideHisBody) {
  constexpr int kAlly = 9009;
  PrewarmBars({"Ally"});
  player.Wait(0.1f);
  const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
  Vector3 ally = PositionOf(Hero()) + Vector3{0.3f, 0, 0};
  Ref<HealthBar> bar;
  Rect body;
  for (int step = 0; step < 300; ++step, ally.z -= 0.02f) {
    PlaceWholeBar(kAlly, ally, "Ally");
    player.Wait(0.02f);
    bar = BarOf("Ally");
    body = BodyOnScreen(Hero(), *camera);
    ASSERT_TRUE(bar);
    if (bar->ShownScreenRect().Center().y < body.YMax() - body.height / 4) break;
  }
  const Rect shown = bar->ShownScreenRect();
  ASSERT_LT(shown.Center().y, body.YMax() - body.height / 4) << "it came down across his body";
  EXPECT_FALSE(shown.Overlaps(body));
  EXPECT_GT(shown.Center().x, body.Center().x) << "it steps to the side the ally stands on";
}

// With a pet at his heels too, on the same side, the ally's bar goes on past the pet's gauge rather than stand on it.
TEST_F(HealthBarsTest, AnAllysBarStepsPastThePetsGaugeBesideTheHeros) {
  constexpr int kPet = 9005, kAlly = 9006;
  PrewarmBars({"Pet", "Ally"});
  player.Wait(0.1f);
  const Ref<HPBarsScreen> screen = Bars();
  const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
  const std::optional<Rect> hero = screen->PlayerBarScreenRect();
  ASSERT_TRUE(hero);
  // The pet's gauge level with the hero's bar, stepped over or under it, as in the pet's own test.
  Vector3 pet = PositionOf(Hero()) + Vector3{0.5f, 0, 0};
  for (int step = 0; step < 1000 && camera->WorldToScreenPoint(pet + Vector3::Up * 0.5f).y < hero->Center().y; ++step)
    pet.y += 0.01f;
  // The ally comes down behind the hero, on the same side, until its bar is level with his.
  Vector3 ally = PositionOf(Hero()) + Vector3{0.3f, 0, 3};
  Ref<HealthBar> bar;
  for (int step = 0; step < 300; ++step, ally.z -= 0.02f) {
    PlaceWholeBar(kPet, pet, "Pet");
    PlaceWholeBar(kAlly, ally, "Ally");
    player.Wait(0.02f);
    bar = BarOf("Ally");
    ASSERT_TRUE(bar);
    if (std::abs(bar->ShownScreenRect().Center().y - hero->Center().y) < hero->height / 4) break;
  }
  for (int frame = 0; frame < 3; ++frame) {
    PlaceWholeBar(kPet, pet, "Pet");
    PlaceWholeBar(kAlly, ally, "Ally");
    player.Wait(0.02f);
  }
  const auto gauges = screen->GetComponentsInChildren<WorldHealthBar>();
  ASSERT_EQ(gauges.size(), 1u);
  const std::optional<Rect> gauge = gauges.front()->GaugeScreenRect(camera);
  const std::optional<Rect> heroNow = screen->PlayerBarScreenRect();
  ASSERT_TRUE(gauge && heroNow);
  const Rect shown = bar->ShownScreenRect();
  ASSERT_LT(std::abs(shown.Center().y - heroNow->Center().y), heroNow->height / 4) << "it came level with his";
  ASSERT_FALSE(gauge->Overlaps(*heroNow)) << "the pet's gauge stands beside the hero's bar";
  EXPECT_FALSE(shown.Overlaps(*heroNow)) << "the ally's bar is off the hero's";
  EXPECT_FALSE(shown.Overlaps(*gauge)) << "and off the pet's gauge";
  EXPECT_GT(shown.Center().x, heroNow->Center().x) << "on the side that it stands on";
}

// Away from the hero, where neither steps aside of his bar, an ally's bar that stands on the pet's gauge steps past it
// too, on the side away from him.
TEST_F(HealthBarsTest, AnAllysBarAwayFromTheHeroStepsOffThePetsGauge) {
  constexpr int kPet = 9007, kAlly = 9008;
  PrewarmBars({"Pet", "Ally"});
  player.Wait(0.1f);
  const Ref<HPBarsScreen> screen = Bars();
  const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
  const Vector3 pet = PositionOf(Hero()) + Vector3{3, 0, 0};
  PlaceWholeBar(kPet, pet, "Pet");
  player.Wait(0.02f);
  const auto gauges = screen->GetComponentsInChildren<WorldHealthBar>();
  ASSERT_EQ(gauges.size(), 1u);
  std::optional<Rect> gauge = gauges.front()->GaugeScreenRect(camera);
  ASSERT_TRUE(gauge);
  // The ally comes down behind the pet until its bar, were it not moved, would lie level with the pet's gauge.
  Vector3 ally = pet + Vector3{0, 0, 3};
  Ref<HealthBar> bar;
  for (int step = 0; step < 300; ++step, ally.z -= 0.02f) {
    PlaceWholeBar(kPet, pet, "Pet");
    PlaceWholeBar(kAlly, ally, "Ally");
    player.Wait(0.02f);
    bar = BarOf("Ally");
    gauge = gauges.front()->GaugeScreenRect(camera);
    ASSERT_TRUE(bar && gauge);
    if (std::abs(bar->ShownScreenRect().Center().y - gauge->Center().y) < gauge->height) break;
  }
  const Rect shown = bar->ShownScreenRect();
  const std::optional<Rect> hero = screen->PlayerBarScreenRect();
  ASSERT_TRUE(hero);
  ASSERT_LT(std::abs(shown.Center().y - gauge->Center().y), gauge->height) << "it came level with the pet's";
  ASSERT_FALSE(gauge->Overlaps(*hero)) << "the pet is far from the hero";
  EXPECT_FALSE(shown.Overlaps(*gauge));
  EXPECT_GT(shown.Center().x, gauge->Center().x) << "it steps away from the hero, who stands to the left";
}

/// Where a pet's gauge, which hangs in the world, shows on the screen.
Rect GaugeOnScreen(WorldHealthBar& bar, const Camera& camera) {
  const Ref<Transform> gauge = bar.WorldCopy()->GetTransform();
  const Vector3 right = gauge->Right() * (gauge->LossyScale().x / 2), up = gauge->Up() * (gauge->LossyScale().y / 2);
  std::optional<Rect> shown;
  for (const Vector3 corner : {right + up, right - up, up - right, -right - up}) {
    const Vector2 point = camera.WorldToScreenPoint(gauge->Position() + corner).XY();
    const Rect dot(point, Vector2::Zero);
    shown = shown ? Rect::Enclosing(*shown, dot) : dot;
  }
  return *shown;
}

// A real pet follows the hero as he walks about the room, in any window: its gauge stays off his bar and number, and
// off his body, which under his bar it would cross at his back.
TEST_F(HealthBarsRoomTest, APetsBarStaysOffTheHerosBarAndBodyAsTheyWalkAbout) {
  Wear("pocket_owl");
  PlayQuietRoom();
  const Ref<HPBarsScreen> bars = Bars();
  const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
  int seen = 0, behind = 0;
  for (const Vector2Int window : {Vector2Int{540, 960}, {540, 720}, {960, 540}}) {
    Screen::SetSize(window);
    for (const char* way : {"w", "a", "w", "d", "d", "s", "a", "w", "w", "s", "s", "s"}) {
      for (int step = 0; step < 6; ++step) {
        player.Key(way, 0.1f);
        const auto gauges = bars->GetComponentsInChildren<WorldHealthBar>();
        const std::optional<Rect> hero = bars->PlayerBarScreenRect();
        if (gauges.empty() || !hero || !gauges.front()->WorldCopy()->GetSceneObject()->ActiveInHierarchy()) continue;
        const Rect gauge = GaugeOnScreen(*gauges.front(), *camera);
        const Rect body = BodyOnScreen(Hero(), *camera);
        ++seen;
        // The pet at his back, its gauge level with his body and just beside it.
        behind += gauge.YMin() < body.YMax() && gauge.YMax() > body.YMin() &&
                  std::abs(gauge.Center().x - body.Center().x) < body.width / 2 + gauge.width;
        const auto where = [&](const Rect& rect) {
          return testing::Message() << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
        };
        EXPECT_FALSE(gauge.Overlaps(*hero))
            << ShapeName(window) << " walking " << way << ": gauge " << where(gauge) << " on his bar " << where(*hero);
        EXPECT_FALSE(gauge.Overlaps(body))
            << ShapeName(window) << " walking " << way << ": gauge " << where(gauge) << " on his body " << where(body);
      }
    }
  }
  EXPECT_GT(seen, 100);
  EXPECT_GT(behind, 5) << "the pet came to his back";
}

TEST_F(HealthBarsTest, NoMonstersBarIsDrawnOverTheHeros) {
  player.Wait(0.1f);
  ASSERT_TRUE(BarOf("Default"));
  // A monster that comes in after the hero, standing where he stands, takes a bar of its own: the hero's stays on top.
  for (int id = 9101; id < 9104; ++id) PlaceWholeBar(id, PositionOf(Hero()), "Enemy");
  const Ref<Transform> bar = BarOf("Default")->GetTransform();
  EXPECT_EQ(bar->SiblingIndex(), bar->Parent()->ChildCount() - 1);
}

// A summoner's minions come up where he stands, or round one spot, where their bars would lie over his and over each
// other's: each rises over his and over those of the minions before it, and sinks back once they part.
TEST_F(HealthBarsTest, SummonedMonstersBarsStackOverTheirSummonersAndEachOthers) {
  player.Wait(0.1f);
  const Ref<HPBarsManager> bars = Get<HPBarsManager>();
  const Vector3 spot = PositionOf(Hero()) + Vector3{0, 0, 6};
  constexpr int kSummoner = 9201;
  const std::vector<int> all{kSummoner, 9202, 9203, 9204};
  Await(Get<GamePool>()->HpBarPool->Prewarm("Enemy", AssetReference("ui/run/enemy_bar"), std::ssize(all), true));
  // As many frames as it takes them to rise, in the one frame that the test stands in.
  const auto standApart = [&](float apart) {
    for (int frame = 0; frame < 200; ++frame) {
      PlaceWholeBar(kSummoner, spot, "Enemy");
      for (int i = 1; i < std::ssize(all); ++i) {
        const Vector3 place = spot + Vector3{apart * static_cast<float>(i), 0, 0};
        bars->RefreshView(all[i], {60, 60}, place, nullptr, "Enemy", nullptr, kSummoner);
      }
      bars->StackSummonsBars();
    }
  };
  // The monsters' bars in sight, in screen pixels.
  const auto shown = [] {
    std::vector<Rect> rects;
    for (const Ref<HealthBar>& bar : Bars()->GetComponentsInChildren<HealthBar>()) {
      if (bar->BarId() == "Enemy" && bar->GetSceneObject()->ActiveInHierarchy())
        rects.push_back(bar->ShownScreenRect());
    }
    return rects;
  };
  standApart(0.3f);
  const std::vector<Rect> close = shown();
  ASSERT_EQ(close.size(), all.size());
  for (size_t i = 0; i < close.size(); ++i) {
    for (size_t j = i + 1; j < close.size(); ++j) EXPECT_FALSE(close[i].Overlaps(close[j])) << i << " and " << j;
  }
  standApart(4);
  for (const Rect& apart : shown()) EXPECT_EQ(apart.y, close.front().y) << "one stayed up once they had parted";
}

// The hero's bar must not show its 0 over his body where his head was, and stay there, under the revive's offer and
// once it has run out: it shows the 0 as he falls, goes with him, and comes back with a revive's health.
TEST_F(HealthBarsTest, AFallenHerosBarShowsItsZeroThenGoesUntilARevive) {
  Get<SaveGame>()->Consumables->SetRevivalPotion(1);
  player.Wait(0.1f);
  const Ref<HealthBar> bar = BarOf("Default");
  ASSERT_TRUE(bar);
  const auto shown = [&] {
    const Ref<CanvasGroup> group = bar->GetComponent<CanvasGroup>();
    return bar->GetSceneObject()->ActiveInHierarchy() ? (group ? group->alpha : 1.0f) : 0.0f;
  };
  ASSERT_EQ(shown(), 1);
  Kill(Hero());
  player.Wait(0.2f);
  EXPECT_GT(shown(), 0.5f) << "his 0 is to be read as he falls";
  player.WaitScreen(ScreensNames::ReviveScreen);
  EXPECT_EQ(shown(), 0);
  AnswerTheReviveOffer("positiveButton");
  player.Wait(1);
  EXPECT_EQ(shown(), 1);
}

// The ability icons stand over the room's top-left corner, where they would hide a monster's health just when the
// player fights him. An armoured monster's mark hangs left of his bar and reaches under the first icon as he stands by
// the left wall; his bar and its marks show over the icons.
TEST_F(HealthBarsRoomTest, AMonstersBarInTheTopLeftCornerShowsOverTheAbilityIcons) {
  std::string grid = "s........\n";
  for (int row = 1; row < 13; ++row) grid += row == 11 ? "....@....\n" : ".........\n";
  PlayRoom(grid, YamlNode::Parse("{s: moss_slime}"));
  const Ref<Entity> monster = Enemies().front();
  HoldFire();
  Pacify(monster);
  GiveEffect("FireRing");
  GiveEffect("FrostRing");
  player.Wait(1);
  const Ref<ScreenBase> strip = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::AbilityIconsViewScreen);
  ASSERT_TRUE(strip && strip->IsActive());
  const std::vector<Ref<AbilityIconView>> icons = strip->GetComponentsInChildren<AbilityIconView>();
  ASSERT_FALSE(icons.empty());
  const std::optional<Rect> icon = engine::ShownScreenRect(*icons.front());
  ASSERT_TRUE(icon);
  Ref<HealthBar> bar;
  for (const Ref<HealthBar>& each : Bars()->GetComponentsInChildren<HealthBar>()) {
    if (each->BarId() != "Default") bar = each;
  }
  ASSERT_TRUE(bar);
  bar->EffectContainer()->ShowArmorEffect(5, false);

  // Down the left wall from the top corner, until what his bar shows comes over the first icon.
  const auto drawnOverTheIcon = [&](const std::vector<ShownElement>& shown, const Ref<Transform>& under) {
    for (int index = Count(shown) - 1; index >= 0; --index) {
      const Ref<Transform> element = shown[index].rect->GetTransform();
      if (element->IsChildOf(under) && shown[index].rect->ScreenRect().Overlaps(*icon)) return index;
    }
    return -1;
  };
  int barDrawn = -1;
  std::vector<ShownElement> shown;
  for (float z = 0; z < 6 && barDrawn < 0; z += 0.25f) {
    Place(monster, CellCenter(0, 12) + Vector3{-1, 0, -z});
    player.Wait(0.1f);
    shown = CollectShownElements();
    barDrawn = drawnOverTheIcon(shown, bar->GetTransform());
  }
  ASSERT_GE(barDrawn, 0) << "no place by the corner brings his bar's mark over the icon";
  const int iconDrawn = drawnOverTheIcon(shown, icons.front()->GetTransform());
  ASSERT_GE(iconDrawn, 0);
  EXPECT_GT(barDrawn, iconDrawn) << "the icon is drawn over his bar";
}

// A monster under the sand shows no bar over the place where it went down, nor over the sand it runs under.
TEST_F(HealthBarsRoomTest, AMonsterUnderTheGroundShowsNoBarUntilItComesUp) {
  PlayRoom("....s....\n.........\n.........\n.........\n....@....\n", YamlNode::Parse("{s: dune_scorpion}"));
  const Ref<Entity> scorpion = Enemies().front();
  HoldFire();
  Toughen(Hero());
  const auto burrowed = [&] { return Burrowed(scorpion); };
  const auto dugIn = [&] { return DugIn(scorpion); };
  const auto monsterBars = [&] {
    int shown = 0;
    for (const Ref<HealthBar>& bar : Bars()->GetComponentsInChildren<HealthBar>()) {
      if (bar->BarId() != "Default" && bar->GetSceneObject()->ActiveInHierarchy()) ++shown;
    }
    return shown;
  };
  ASSERT_TRUE(player.WaitUntil([&] { return !burrowed() && monsterBars() == 1; }, 5));
  ASSERT_TRUE(player.WaitUntil(burrowed, 10));
  bool barUnderground = false, barOnceUp = false;
  // It comes up, bar and all, a moment before it can be hurt again.
  ASSERT_TRUE(player.WaitUntil(
      [&] {
        barUnderground = barUnderground || (dugIn() && monsterBars() > 0);
        barOnceUp = barOnceUp || (burrowed() && !dugIn() && monsterBars() == 1);
        return !burrowed();
      },
      10));
  EXPECT_FALSE(barUnderground);
  EXPECT_TRUE(barOnceUp) << "it came up without its bar";
}

// A boss's bar is the one along the top, not one over her: it stays there while she is under the sand, or the fight
// would seem won each time the scorpion queen dug in.
TEST_F(HealthBarsRoomTest, ABurrowedBossKeepsHerBarAlongTheTop) {
  PlayRoom("....q....\n.........\n.........\n.........\n....@....\n", YamlNode::Parse("{q: scorpion_queen}"));
  const Ref<Entity> queen = Enemies().front();
  HoldFire();
  Toughen(Hero());
  const auto dugIn = [&] { return DugIn(queen); };
  ASSERT_TRUE(player.WaitUntil([&] { return Bars()->BossBarScreenRect().has_value(); }, 5));
  ASSERT_TRUE(player.WaitUntil(dugIn, 40)) << "she never dug in";
  bool barGone = false;
  (void)player.WaitUntil(
      [&] {
        barGone = barGone || !Bars()->BossBarScreenRect();
        return !dugIn();
      },
      10);
  EXPECT_FALSE(barGone);
}

// A boss often stands by the far wall, where his bar hangs across the top of the view: in any window the bar must hide
// none of his body, the 3 units high where shots fly, there. A wide or square window's camera climbs to show the room's
// far edge just under the top row, where the bar would lie over his head.
TEST_F(HealthBarsRoomTest, ABossByTheFarWallShowsWholeUnderHisBar) {
  const Vector2Int before = Screen::Size();
  const Ref<Entity> boss = PlayQuietBossRoom("dread_ember_dragon_elite", EnvironmentType::Burning_Village);
  ExpectHisTopUnderHisBar(boss, CellCenter(4, 12), {before, {1280, 720}, {1920, 1080}, {1000, 1000}, {1280, 960}}, [&] {
    return Get<CameraManager>()->GetCamera()->WorldToScreenPoint(PositionOf(boss) + Vector3{0, 3, 0}).y;
  });
}

// Every boss starts a row from the far wall, and comes in there under the words of his entrance: the winter witch, the
// tallest of them with her crown of ice, must not show her bar over her crown and the top of her head there in a tall
// window.
TEST_F(HealthBarsRoomTest, TheTallestBossWhereBossesStartShowsHerWholeHeadUnderHerBar) {
  const Vector2Int before = Screen::Size();
  const Ref<Entity> boss = PlayQuietBossRoom("winter_witch", EnvironmentType::Snow);
  const Ref<SkinnedMeshRenderer> body = boss->GameObjectController->GetComponentInChildren<SkinnedMeshRenderer>();
  ASSERT_TRUE(body);
  ExpectHisTopUnderHisBar(boss, CellCenter(4, 11), {before, {720, 1280}, {1280, 720}, {1000, 1000}}, [&] {
    return Get<CameraManager>()->GetCamera()->WorldToScreenRect(body->GetBounds()).YMax();
  });
}

// A boss comes close, and in a wide window the hero's bar is drawn a quarter larger: over his head it would cover a
// boss who stands just above him. Where it would, it slides under his feet, as it does out of a neutral's face; pressed
// against him, where it would cover him either way, it stays and fades to a little over half.
TEST_F(HealthBarsRoomTest, TheHerosBarLeavesABossJustAboveHimInSight) {
  const Ref<Entity> boss = PlayQuietBossRoom("old_stump", EnvironmentType::Forest_2);
  const Ref<SkinnedMeshRenderer> body = boss->GameObjectController->GetComponentInChildren<SkinnedMeshRenderer>();
  ASSERT_TRUE(body);
  const auto coversWhole = [&] {
    const std::optional<Rect> bar = Bars()->PlayerBarScreenRect();
    const Ref<CanvasGroup> faded = BarOf("Default")->GetComponent<CanvasGroup>();
    return bar && Get<CameraManager>()->GetCamera()->WorldToScreenRect(body->GetBounds()).Overlaps(*bar) &&
           !(faded && faded->alpha < 0.9f);
  };
  for (const Vector2Int window : {Screen::Size(), Vector2Int{1280, 720}}) {
    Screen::SetSize(window);
    Place(boss, CellCenter(4, 8));
    // He walks straight up to the boss.
    for (float below = 9; below > 2; below -= 0.25f) {
      Place(Hero(), PositionOf(boss) - Vector3{0, 0, below});
      player.Wait(0.5f);
      // His sway may bring him under the bar on any frame, and it fades from there in a frame or two.
      const bool covers = coversWhole() && (Step(3), coversWhole());
      EXPECT_FALSE(covers) << ShapeName(window) << ": his bar lay over the boss " << below << " below him";
    }
  }
}

// A level gained in a boss's fight names its new ability in a line over the top of the view, or beside the room in a
// window that leaves room there, for a few seconds of the fight: it must not lie over the top of his bar and its skull.
TEST_F(HealthBarsRoomTest, TheNewAbilityLineLeavesTheBosssBarInSight) {
  PlayRoom("....b....", YamlNode::Parse("{b: dread_ember_dragon_elite}"), EnvironmentType::Burning_Village);
  HoldFire();
  Toughen(Hero());
  Pacify(Enemies().front());
  for (const Vector2Int window : {Screen::Size(), Vector2Int{360, 780}, {1280, 720}, {1000, 1000}, {2560, 1080}}) {
    Screen::SetSize(window);
    Get<AbilitiesViewManager>()->OnNewEffectSelect("TrainerHpBoost");
    player.Wait(0.4f);
    const std::optional<Rect> line = Hud()->NewAbilityLineScreenRect(), boss = Bars()->BossBarScreenRect();
    ASSERT_TRUE(line && boss);
    EXPECT_FALSE(line->Overlaps(*boss)) << ShapeName(window);
    player.Wait(5);
  }
}

// The boss's bar hangs across the top of the view, where the hero's passes as he walks up to the top gate.
TEST_F(TallRoomHealthBarsTest, ByTheTopGateTheHerosBarGivesWayUnderTheBosss) {
  PlayQuietTallRoom();
  // The boss comes in after the hero, and his bar with him.
  Await(Get<GamePool>()->HpBarPool->Prewarm("Boss", AssetReference("ui/run/boss_bar"), 1, true));
  const Ref<HPBarsManager> bars = Get<HPBarsManager>();
  bars->InitBossData(1000);
  const Ref<HPBarsScreen> screen = Bars();
  const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
  constexpr float kGap = 2;  // screen pixels: half of the gap that the bar keeps, 8 canvas units, in the default window

  // Below the top wall, where nothing is in his way; in a top corner; in the gate, on his way out; and under the wall.
  for (const Vector3 place : {CellCenter(4, 12), CellCenter(0, 16), CellCenter(4, 16) + Vector3{0, 0, 1},
                              CellCenter(4, 17) + Vector3{0, 0, 1.5f}, CellCenter(4, 13)}) {
    WalkHeroUpTo(place);
    bars->RefreshView(9003, {1000, 1000}, PositionOf(Enemies().front()), nullptr, "Boss", nullptr);
    player.Wait(0.1f);
    const std::optional<Rect> boss = screen->BossBarScreenRect(), hero = screen->PlayerBarScreenRect();
    ASSERT_TRUE(boss && hero);
    const std::string where = fmt::format("at {}, {}", place.x, place.z);
    EXPECT_LE(hero->YMax(), boss->YMin() - kGap) << where;
    // Out of the boss's way, the bar hangs over the hero's head as ever.
    const float head = camera->WorldToScreenPoint(PositionOf(Hero())).y;
    if (place.z < CellCenter(4, 14).z) EXPECT_GT(hero->YMin(), head + 40) << where;
  }
  if (HasFailure()) player.Screenshot(testing::TempDir() + "boss_gate.png");
}

TEST_F(TallRoomHealthBarsTest, TheHerosBarStaysUnderTheHudsTopRowInEveryWindow) {
  PlayQuietTallRoom();
  const Ref<HUDScreen> hud = Hud();
  const Ref<HPBarsScreen> bars = Bars();
  // In the corners by the top gate, and in the gate, where a wide window shows him right at the top of the view.
  for (const Vector2Int window : {Vector2Int{540, 960}, {768, 1024}, {1280, 720}}) {
    Screen::SetSize(window);
    for (const Vector3 place : {CellCenter(0, 16), CellCenter(8, 16), CellCenter(4, 17) + Vector3{0, 0, 1.5f}}) {
      WalkHeroUpTo(place);
      player.Wait(1);
      const std::optional<Rect> top = hud->TopPanelScreenRect(), hero = bars->PlayerBarScreenRect();
      ASSERT_TRUE(top && hero);
      EXPECT_LE(hero->YMax(), top->YMin()) << ShapeName(window) << " at " << place.x << ", " << place.z;
    }
  }
}

// Once the room is won, the arrows rise in the gate's doorway, where a wide window shows them right under the top row:
// a hero who walks into it has his bar under his feet, clear of them, where over his head it would lie on them. Out in
// the room it hangs over his head as ever.
TEST_F(TallRoomHealthBarsTest, InTheOpenGateTheHerosBarLeavesItsArrowsInSight) {
  const Ref<GameSceneReferences> scene = WinTheTallRoom();
  ASSERT_TRUE(scene && scene->IsGateOpen());
  const Ref<HPBarsScreen> bars = Bars();
  // The top of his bar, in screen pixels, with the gate shut and then open.
  const auto barWith = [&](bool open) {
    scene->SetGateOpen(open);
    player.Wait(1);
    const std::optional<Rect> bar = bars->PlayerBarScreenRect();
    return bar ? bar->YMax() : 0.0f;
  };
  for (const Vector2Int window : {Vector2Int{540, 960}, {1280, 720}}) {
    Screen::SetSize(window);
    for (const int row : {10, 15, 16}) {
      WalkHeroUpTo(CellCenter(4, row));
      const float shut = barWith(false), open = barWith(true);
      const std::string where = fmt::format("{}x{} in row {}", window.x, window.y, row);
      if (row == 10) {
        EXPECT_EQ(open, shut) << where;
      } else {
        EXPECT_LT(open, shut - 20) << where;
      }
    }
  }
  if (HasFailure()) player.Screenshot(testing::TempDir() + "open_gate_bar.png");
}

// Walking up to the open gate, his bar goes under his feet once over his head it would touch the arrows, and back only
// once it would stand plainly clear of them: with no margin, a hero on the edge would see it hop from his head to his
// feet and back with each step.
TEST_F(TallRoomHealthBarsTest, ByTheOpenGateTheHerosBarStaysWhereItIsOnTheEdge) {
  const Ref<GameSceneReferences> scene = WinTheTallRoom();
  ASSERT_TRUE(scene && scene->IsGateOpen());
  const Ref<HPBarsScreen> bars = Bars();
  const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
  const auto underFeetAt = [&](Vector3 place) {
    Place(Hero(), place);
    player.Wait(0.5f);
    const std::optional<Rect> bar = bars->PlayerBarScreenRect();
    return bar && bar->YMax() < camera->WorldToScreenPoint(PositionOf(Hero())).y;
  };
  for (const Vector2Int window : {Vector2Int{540, 960}, {1280, 720}}) {
    Screen::SetSize(window);
    Vector3 edge = CellCenter(4, 10);
    ASSERT_FALSE(underFeetAt(edge));
    while (edge.z < CellCenter(4, 17).z && !underFeetAt(edge)) edge.z += 0.05f;
    const std::string where = fmt::format("{}x{}, {} up the room", window.x, window.y, edge.z);
    ASSERT_TRUE(underFeetAt(edge)) << where;
    // A step back off the edge and on to it again.
    for (const float back : {0.05f, 0.1f, 0.0f, 0.1f}) EXPECT_TRUE(underFeetAt(edge - Vector3{0, 0, back})) << where;
    EXPECT_FALSE(underFeetAt(CellCenter(4, 10))) << where;
  }
  if (HasFailure()) player.Screenshot(testing::TempDir() + "open_gate_edge.png");
}

// As a room ends, its number shows under the top row while the hero walks up to the gate and through it: his bar gives
// way under it, where its number would sit on the words.
TEST_F(TallRoomHealthBarsTest, ByTheTopGateTheHerosBarGivesWayUnderTheRoomNumber) {
  PlayQuietTallRoom();
  const Ref<HUDScreen> hud = Hud();
  const Ref<HPBarsScreen> bars = Bars();
  RoomLevelView::SetLevelIndex(2);
  for (const Vector3 place :
       {CellCenter(4, 15), CellCenter(4, 16) + Vector3{0, 0, 1}, CellCenter(4, 17) + Vector3{0, 0, 1.5f}}) {
    WalkHeroUpTo(place);
    hud->PlayFadeKeysAnimation();
    player.Wait(0.5f);
    const std::string where = fmt::format("at {}, {}", place.x, place.z);
    const std::optional<Rect> number = hud->RoomNumberScreenRect(), hero = bars->PlayerBarScreenRect();
    ASSERT_TRUE(number && hero) << where;
    EXPECT_LE(hero->YMax(), number->YMin()) << where;
  }
  if (HasFailure()) player.Screenshot(testing::TempDir() + "room_number_gate.png");
}

/// The bars of the hero and the monsters that show now, in screen pixels.
std::vector<Rect> BarsShown(const HPBarsScreen& bars) {
  std::vector<Rect> shown;
  for (const Ref<HealthBar>& bar : bars.GetComponentsInChildren<HealthBar>()) {
    if (bar->GetSceneObject()->ActiveInHierarchy() && !bar.As<WorldHealthBar>())
      shown.push_back(bar->ShownScreenRect());
  }
  return shown;
}

// The line that names a new ability lies over the HUD's top row, beside the pause button: as the fight of a long room
// begins, in any window, it hides neither the monsters by the far wall nor the hero, and the bars keep under it as he
// walks up to the gate, with the line clear of the far rows.
TEST_F(TallRoomHealthBarsTest, TheNewAbilityLineHidesNoneOfTheFight) {
  const Vector2Int before = Screen::Size();
  // Along the far wall and in the rows before it, where the monsters of a long room stand as its fight begins.
  std::string grid = "s.......s\n.........\n...s.s...\n.........\ns.......s\n";
  for (int row = 5; row < 19; ++row) grid += ".........\n";
  PlayRoom(grid + "....@....\n.........");
  HoldFire();
  for (const Ref<Entity>& monster : Enemies()) Pacify(monster);
  const Ref<HUDScreen> hud = Hud();
  const Ref<Transform> line = hud->GetTransform()->Find("newAbility");
  const Ref<Transform> pause = hud->GetTransform()->Find("pauseButton");
  const Ref<HPBarsScreen> bars = Bars();
  const auto shown = [&] { return line->GetComponent<CanvasGroup>()->alpha > 0; };
  const auto expectClear = [&](const std::string& where) {
    const std::optional<Rect> text = engine::ShownScreenRect(*line);
    ASSERT_TRUE(text) << where;
    const std::vector<Rect> all = BarsShown(*bars);
    EXPECT_GE(all.size(), 7u) << where << ": the hero's and the six monsters'";
    for (const Rect& bar : all)
      EXPECT_FALSE(text->Overlaps(bar)) << where << ": a bar at " << bar.x << "," << bar.y << " under the line";
    EXPECT_FALSE(text->Overlaps(*engine::ShownScreenRect(*pause))) << where << ": the pause button is hidden";
  };

  for (const Vector2Int window : {Vector2Int{540, 960}, {540, 720}, {960, 540}}) {
    Screen::SetSize(window);
    player.Wait(1);
    Get<AbilitiesViewManager>()->OnNewEffectSelect("TrainerHpBoost");
    player.Wait(0.4f);
    ASSERT_TRUE(shown());
    expectClear(ShapeName(window));
    player.Wait(4);
    ASSERT_FALSE(shown());
  }

  // Up the room to the gate and its corners while the line shows.
  Screen::SetSize(before);
  Get<AbilitiesViewManager>()->OnNewEffectSelect("TrainerAttackBoost");
  ASSERT_TRUE(StepUntil(shown, 1)) << "the line comes once the top row has stepped aside";
  for (const Vector3 place : {CellCenter(4, 12), CellCenter(0, 19), CellCenter(8, 19), CellCenter(4, 20)}) {
    Place(Hero(), place);
    player.Wait(0.1f);
    ASSERT_TRUE(shown()) << "The walk outlasted the line";
    const std::optional<Rect> text = engine::ShownScreenRect(*line), hero = bars->PlayerBarScreenRect();
    ASSERT_TRUE(text && hero);
    EXPECT_FALSE(text->Overlaps(*hero)) << "at " << place.x << ", " << place.z;
  }
}

// A flyer by the far wall hovers high over it: its bar keeps under the HUD's top row in a squat window too, and under
// the wave line while a room sends waves, with the hero's as he comes up to the gate.
TEST_F(TallRoomHealthBarsTest, AFlyersBarByTheFarWallKeepsUnderTheTopRowAndTheWaveLineInEveryWindow) {
  std::string grid = "v..v.v..v\n";
  for (int row = 1; row < 11; ++row) grid += ".........\n";
  PlayRoom(grid + "....@....\n.........", "{v: carrion_vulture}");
  HoldFire();
  for (const Ref<Entity>& monster : Enemies()) Pacify(monster);
  const Ref<HPBarsScreen> bars = Bars();
  const Ref<HUDScreen> hud = Hud();
  for (const bool waves : {false, true}) {
    if (waves) {
      hud->GetWavePanel()->ChangeWaveObjectState(true);
      hud->GetWavePanel()->UpdateWavesCountWithMax(0, 1);
      Place(Hero(), CellCenter(4, 11));
    }
    for (const Vector2Int window : {Vector2Int{540, 960}, {540, 720}, {960, 540}}) {
      const std::string where = fmt::format("{}x{}{}", window.x, window.y, waves ? " with waves" : "");
      Screen::SetSize(window);
      player.Wait(1);
      const std::optional<Rect> above = waves ? hud->WaveLineScreenRect() : hud->TopPanelScreenRect();
      ASSERT_TRUE(above) << where;
      int inView = 0;
      for (const Rect& bar : BarsShown(*bars)) {
        if (bar.YMin() > window.y) continue;
        ++inView;
        EXPECT_LE(bar.YMax(), above->YMin()) << where << ": a bar at " << bar.x << "," << bar.y;
      }
      EXPECT_GE(inView, 5) << where << ": the hero's and the flyers'";
    }
  }
}

TEST_F(HealthBarsTest, AMonstersBarWaitsOutOfSightAndComesBackShowingItsHealthAtOnce) {
  const Ref<Entity> monster = Enemies().front();
  const Ref<HPBarsScreen> screen = Bars();
  const Ref<HealthBar> bar = BarOf("Enemy");
  ASSERT_TRUE(bar);
  const auto where = [&] { return RectTransform::Of(*bar)->AnchoredPosition(); };
  const auto filled = [&](const char* part) {
    return RectTransform::Of(*bar->GetTransform()->FindDescendant(part))->AnchorMax().x;
  };
  const auto inSightOf = [&](Vector2 canvas) {
    return std::abs(where().x) < canvas.x / 2 && std::abs(where().y) < canvas.y / 2;
  };
  const Vector2 canvas = RectTransform::Of(*screen)->Size();
  const auto inSight = [&] { return inSightOf(canvas); };
  player.Wait(0.1f);
  ASSERT_TRUE(inSight());

  const Vector3 home = PositionOf(monster);
  Place(monster, home + Vector3{0, 0, 200});
  player.Wait(0.1f);
  const Vector2 parked = where();
  EXPECT_FALSE(inSight()) << "the bar followed its monster off the screen";
  Params(monster).SetFloat(CharacteristicsNames::Health, Health(monster) / 2);
  Place(monster, home + Vector3{0, 0, 300});
  player.Wait(0.1f);
  EXPECT_EQ(where(), parked) << "out of sight, it waits where it was";
  EXPECT_FLOAT_EQ(filled("bar"), 1);

  // A taller window brings the place where the bar waits into the canvas, though its monster, far beyond, stays out of
  // sight: the bar must not be left showing there.
  const Vector2Int window = Screen::Size();
  Place(monster, home + Vector3{0, 0, 5000});
  Screen::SetSize({window.x, window.y * 16 / 5});
  player.Wait(0.1f);
  const bool stale = inSightOf(RectTransform::Of(*screen)->Size()) && where() == parked;
  Screen::SetSize(window);
  player.Wait(0.1f);
  EXPECT_FALSE(stale) << "a taller window showed the bar where it had waited";

  Place(monster, home);
  player.Wait(0.1f);
  EXPECT_TRUE(inSight()) << "it came back with its monster";
  EXPECT_FLOAT_EQ(filled("bar"), 0.5f);
  EXPECT_FLOAT_EQ(filled("deltaBar"), 0.5f) << "what it took out of sight is not played back";
}

// A bar keeps the box of its parts about its place, so as not to walk them each frame: where it keeps it must be where
// a fresh measure finds it, as the bar follows its monster, as a mark shows over it and goes, and as a hit empties some
// of it.
TEST_F(HealthBarsTest, ABarsKeptBoxIsWhereItsPartsLieAsItMovesAndMarksComeAndGo) {
  const Ref<Entity> monster = Enemies().front();
  const Ref<HealthBar> bar = BarOf("Enemy");
  ASSERT_TRUE(bar);
  const auto expectFresh = [&](std::string_view when) {
    const std::optional<Rect> fresh = engine::ShownRectInParent(*bar);
    ASSERT_TRUE(fresh) << when;
    const Rect kept = bar->ShownCanvasRect();
    for (const auto& [keptEdge, freshEdge] : {std::pair{kept.XMin(), fresh->XMin()},
                                              {kept.XMax(), fresh->XMax()},
                                              {kept.YMin(), fresh->YMin()},
                                              {kept.YMax(), fresh->YMax()}})
      EXPECT_NEAR(keptEdge, freshEdge, 1e-3f) << when;
  };
  player.Wait(0.1f);
  const float bare = bar->ShownReach();
  expectFresh("at first");
  const Vector2 first = RectTransform::Of(*bar)->AnchoredPosition();
  Place(monster, PositionOf(monster) + Vector3{1, 0, 2});
  player.Wait(0.1f);
  ASSERT_GT(Vector2::Distance(RectTransform::Of(*bar)->AnchoredPosition(), first), 10) << "the bar followed him";
  expectFresh("once moved");
  EXPECT_NEAR(bar->ShownReach(), bare, 1e-3f) << "a move leaves its reach as it was";
  bar->EffectContainer()->SetHunted(true);
  EXPECT_GT(bar->ShownReach(), bare + 1) << "the mark stands taller than the bar";
  expectFresh("with a mark");
  Params(monster).SetFloat(CharacteristicsNames::Health, Health(monster) / 2);
  player.Wait(0.1f);
  expectFresh("after a hit");
  bar->EffectContainer()->HideAll();
  EXPECT_NEAR(bar->ShownReach(), bare, 1e-3f);
  expectFresh("without the mark");
}

// A hit shows on the bar at once, and the paler trail behind it follows. Refreshed every frame, the trail sets off
// again each time from where it has got to: it closes in ever more slowly, still short of the bar when one trail's time
// has passed, and rests once it has caught up.
TEST_F(HealthBarsTest, AMonstersTrailClosesInOnItsBarEverMoreSlowlyAndThenRests) {
  const Ref<Entity> monster = Enemies().front();
  const Ref<HealthBar> bar = BarOf("Enemy");
  ASSERT_TRUE(bar);
  const auto filled = [&](const char* part) {
    return RectTransform::Of(*bar->GetTransform()->FindDescendant(part))->AnchorMax().x;
  };
  player.Wait(0.1f);
  ASSERT_FLOAT_EQ(filled("deltaBar"), 1);

  Params(monster).SetFloat(CharacteristicsNames::Health, Health(monster) * 0.7f);
  player.Wait(0.1f);
  EXPECT_NEAR(filled("bar"), 0.7f, 1e-5f);
  std::vector<float> gaps;
  for (int step = 0; step < 4; ++step) {
    gaps.push_back(filled("deltaBar") - 0.7f);
    player.Wait(0.2f);
  }
  EXPECT_GT(gaps.back(), 0.01f) << "past one trail's time, it is still behind";
  for (size_t i = 1; i < gaps.size(); ++i) {
    EXPECT_LT(gaps[i], gaps[i - 1]) << i;
    // Each stretch closes part of what is left, never nearly all of it.
    EXPECT_GT(gaps[i], gaps[i - 1] * 0.25f) << i;
  }

  player.Wait(4);
  const float rest = filled("deltaBar");
  EXPECT_NEAR(rest, 0.7f, 1e-4f);
  player.Wait(1);
  EXPECT_EQ(filled("deltaBar"), rest) << "once caught up, a refresh starts nothing";

  // The next hit sets the trail off again.
  Params(monster).SetFloat(CharacteristicsNames::Health, Health(monster) * 0.5f);
  player.Wait(0.3f);
  EXPECT_NEAR(filled("bar"), 0.35f, 1e-5f);
  EXPECT_LT(filled("deltaBar"), rest - 0.05f);
  EXPECT_GT(filled("deltaBar"), 0.36f);
  player.Wait(5);
  EXPECT_NEAR(filled("deltaBar"), 0.35f, 1e-4f);
}

}  // namespace
}  // namespace torvane
