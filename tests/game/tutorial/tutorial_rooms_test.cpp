#include "engine/animation/animator.h"
#include "engine/assets/content.h"
#include "engine/base/scope_guard.h"
#include "engine/base/strings.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/components/animation_trigger_names.h"
#include "game/battle/systems/shooting_system.h"
#include "game/effects/spells/abilities_activation_config.h"
#include "game/effects/spells/spell_gun_activation.h"
#include "game/effects/spells/spell_gun_button.h"
#include "game/effects/spells/spell_gun_buttons_manager.h"
#include "game/effects/spells/spell_gun_system.h"
#include "game/tutorial/overlay/tutorial_screen_base.h"
#include "game/tutorial/rooms/tutorial_obstacles.h"
#include "game/tutorial/rooms/tutorial_system.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_base.h"
#include "game/ui/settings/settings_config.h"
#include "support/game/room_test.h"
#include "support/window_shapes.h"

namespace torvane {
namespace {

constexpr char kLegend[] =
    "{s: moss_slime, w: {obstacle: tutorial_barrier_walk}, v: {obstacle: tutorial_barrier_spell}, "
    "n: {obstacle: tutorial_barrier_angel}, A: {npc: Angel}}";

/// Shapes of window, each with the least width, in the canvas's units, of a band of a hint's words there.
constexpr std::pair<Vector2Int, float> kShapesAndTheirBands[] = {
    {{540, 960}, 900},   {{720, 1280}, 900}, {{900, 1000}, 540}, {{1000, 1000}, 540},
    {{1280, 1000}, 700}, {{1400, 900}, 700}, {{1280, 720}, 880}, {{2560, 1080}, 1300}};

/// The second tutorial room, in which the spell gun is taught, drawn by each test.
class TutorialRoomsTest : public RoomTest {
 protected:
  void PlayLesson(const std::string& grid, int controlSide = ControlSide::Middle,
                  const YamlNode& legend = YamlNode::Parse(kLegend), bool pacify = true) {
    wearsSpellGuns = true;
    BootToRootScene();
    Get<SettingsConfig>()->SetSelectedControlSide(controlSide);
    Get<AbilitiesActivationConfig>()->SetSettings(Get<SettingsConfig>());
    runMode = GameModeState::Tutorial;
    PlayRoom(grid, legend);
    Toughen(Hero());
    for (const Ref<Entity>& enemy : Enemies()) {
      Toughen(enemy);
      if (pacify) Pacify(enemy);
    }
    StepSeconds(0.5f);
  }

  /// The angel's cell in `PlayTheAngelsLesson`'s room.
  static constexpr Vector2Int kAngelsCell{2, 7};

  /// Plays the room in which the hero meets the angel behind her barrier, far enough from her that a walk of some
  /// seconds does not reach her.
  void PlayTheAngelsLesson() {
    runSlot = 3;
    PlayLesson(R"(
      .........
      nnnnnnnnn
      .........
      ..A......
      .........
      .........
      .........
      .........
      .........
      ....@....
      .........)");
  }

  template <class Barrier>
  static int StandingBarriers() {
    return static_cast<int>(
        std::ranges::count_if(SceneManager::FindObjectsOfType<Barrier>(true),
                              [](const auto& barrier) { return barrier->GetSceneObject()->ActiveInHierarchy(); }));
  }

  bool IsHintOpen() const { return player.IsScreenOpen(ScreensNames::TutorialDarkScreen); }

  /// A finger goes down at once under the hint that has just come, and drags up on past its reading.
  void ExpectAFingerDraggingSinceTheHintCameToWalkHim() {
    StepSeconds(0.3f);
    const float before = PositionOf(Hero()).z;
    player.Drag({540, 1400}, {540, 1150}, TutorialScreenBase::kReadingSeconds + 1.5f);
    EXPECT_FALSE(IsHintOpen()) << "The hint stayed over the finger on the stick";
    EXPECT_GT(PositionOf(Hero()).z, before + 1) << "The finger dragging since the hint came did not walk him";
  }

  /// Plays the first lesson in an open room until its hint to walk shows, and gives the band that the hint stands in,
  /// beside the stick that it teaches; none if it never showed.
  Ref<RectTransform> OpenTheHintToWalk(Vector2Int window = {540, 960}) {
    Screen::SetSize(window);
    runSlot = 0;
    PlayLesson(R"(
      .........
      .........
      .........
      .........
      .........
      .........
      .........
      .........
      .........
      .........
      .........
      ....@....
      .........)");
    if (!StepUntil([this] { return IsHintOpen(); }, 11)) return nullptr;
    return Get<ScreenManager>()
        ->GetLoadedScreen(ScreensNames::Joystick)
        ->GetTransform()
        ->FindDescendant("swipeHint")
        ->Find("hint")
        .As<RectTransform>();
  }

  /// Plays a lesson whose slime stands near enough ahead to bring up the spell hint, and waits as it is read.
  void ReadSpellHint() {
    PlayLesson(R"(
      vvvvvvvvv
      .........
      ....s....
      .........
      ....@....
      .........)");
    ASSERT_TRUE(StepUntil([this] { return IsHintOpen(); }, 0.5f));
    player.Wait(1);
  }

  /// Whether the band's words read on one or two lines, on a band at least `leastWidth` wide in the canvas's units,
  /// clear of the stick, of the hero and his bar, and, beside a room of that many columns and rows in a window as wide
  /// as it is at least `clearFrom` times as wide as it is tall, of the room, walls and all; a taller window lays them
  /// across one of its ends.
  static void ExpectReadableAndClear(const RectTransform& band, Text& words, Vector2Int shape, float leastWidth,
                                     int columns, int rows, float clearFrom = 1) {
    const std::string name = ShapeName(shape);
    const Rect rect = band.ScreenRect();
    const float canvasUnits = band.GetRect().width / rect.width;
    EXPECT_GE(band.GetRect().width, leastWidth) << name;
    EXPECT_LE(words.Layout().lineCount, 2) << name;
    EXPECT_GE(rect.x, 0) << name;
    EXPECT_GE(rect.y, 0) << name;
    EXPECT_LE(rect.XMax(), static_cast<float>(shape.x)) << name;
    const Ref<RectTransform> stick = Get<ScreenManager>()
                                         ->GetLoadedScreen(ScreensNames::Joystick)
                                         ->GetTransform()
                                         ->FindDescendant("base")
                                         .As<RectTransform>();
    EXPECT_FALSE(rect.Overlaps(stick->ScreenRect())) << "over the stick in " << name;

    // The room seen from the camera, from the walls' middles.
    const Ref<Camera> camera = Camera::Main();
    const Vector3 first = camera->WorldToScreenPoint(CellCenter(-1, -1));
    Rect room{{first.x, first.y}, {}};
    for (const Vector3 corner : {CellCenter(columns, -1), CellCenter(-1, rows), CellCenter(columns, rows)}) {
      const Vector3 seen = camera->WorldToScreenPoint(corner);
      room = Rect::MinMax({std::min(room.x, seen.x), std::min(room.y, seen.y)},
                          {std::max(room.XMax(), seen.x), std::max(room.YMax(), seen.y)});
    }
    if (static_cast<float>(shape.x) >= static_cast<float>(shape.y) * clearFrom)
      EXPECT_FALSE(rect.Overlaps(room)) << "over the room in " << name;

    // The hero, from his feet to the bar over his head.
    const Vector3 feet = camera->WorldToScreenPoint(PositionOf(Hero()));
    const Vector3 bar = camera->WorldToScreenPoint(PositionOf(Hero()) + Vector3(0, 3, 0));
    const float reach = 80 / canvasUnits;
    const Rect hero =
        Rect::MinMax({feet.x - reach, std::min(feet.y, bar.y)}, {feet.x + reach, std::max(feet.y, bar.y)});
    EXPECT_FALSE(rect.Overlaps(hero)) << "over the hero in " << name;
  }

  /// Puts the hero that far in front of the enemy.
  static void StandBefore(const Ref<Entity>& enemy, float distance) {
    Place(Hero(), PositionOf(enemy) - Vector3(0, 0, distance));
  }
};

TEST_F(TutorialRoomsTest, ShowsTheSpellButtonOnceARoomAndItsPressCastsTheSpell) {
  PlayLesson(R"(
    vvvvvvvvv
    .........
    ....s....
    .........
    .........
    .........
    .........
    ....@....
    .........)");
  const Ref<Entity> slime = Enemies().front();
  EXPECT_FALSE(Get<ShootingSystem>()->IsActive) << "The main weapon must wait for the lesson";
  EXPECT_FALSE(IsHintOpen());

  StandBefore(slime, 5.2f);
  StepSeconds(0.5f);
  EXPECT_FALSE(IsHintOpen()) << "Shown from too far";
  StandBefore(slime, 4.9f);
  ASSERT_TRUE(StepUntil([this] { return IsHintOpen(); }, 0.5f));
  EXPECT_EQ(StandingBarriers<DisableOnSpellGunUsageObstacle>(), 9);

  player.Wait(1);
  player.Tap("fastButton");
  EXPECT_TRUE(StepUntil([this] { return !IsHintOpen(); }, 1));
  EXPECT_TRUE(StepUntil([] { return StandingBarriers<DisableOnSpellGunUsageObstacle>() == 0; }, 3))
      << "The spell did not reach the enemy, or its hit did not open the way";

  StandBefore(slime, 10);
  StepSeconds(1);
  StandBefore(slime, 3);
  StepSeconds(1);
  EXPECT_FALSE(IsHintOpen()) << "The lesson came twice in one room";
  EXPECT_FALSE(Get<ShootingSystem>()->IsActive);
}

// The settings give the spells to the keys 1 to 3 as well. A player who casts the first by its key, as the hint asks,
// is done with the hint: its shade, its words and its copy of the button must not stay over the room he has won, nor
// over the next.
TEST_F(TutorialRoomsTest, TheSpellHintGoesOnceTheSpellIsCastByItsKey) {
  ASSERT_NO_FATAL_FAILURE(ReadSpellHint());
  Input::PostKey(kSpellKeys.front(), KeyPhase::Down);
  const ScopeGuard letGo([] { Input::PostKey(kSpellKeys.front(), KeyPhase::Up); });
  EXPECT_TRUE(StepUntil([this] { return !IsHintOpen(); }, 0.5f)) << "The hint stayed after the spell's key";
  EXPECT_TRUE(StepUntil([] { return StandingBarriers<DisableOnSpellGunUsageObstacle>() == 0; }, 3))
      << "The key did not cast the spell";
}

// The other spells' keys cast them over the hint, and they may fell the slime before the first is cast: the room is won
// with nothing left for the lesson's spell to strike. The hint must go with its fight, its copy's button back in the
// HUD, rather than shade the rooms after.
TEST_F(TutorialRoomsTest, TheSpellHintGoesWithARoomWonByTheOtherSpells) {
  ASSERT_NO_FATAL_FAILURE(ReadSpellHint());
  const Ref<SpellGunButton> lifted = Get<SpellGunButtonsHolder>()->Value->SpellGunButtons().front();
  for (const Ref<Entity>& enemy : Enemies()) Kill(enemy);
  EXPECT_TRUE(StepUntil([this] { return !IsHintOpen(); }, 2)) << "The hint stayed over the won room";
  const Ref<CanvasGroup> group = lifted->GetSceneObject()->GetComponent<CanvasGroup>();
  EXPECT_TRUE(!group || group->alpha == 1) << "The spell's button stayed unseen in the HUD";
}

// Once the hint has gone by a press of its copy, the spell's key is the player's again, rather than go on closing the
// overlay, shut as it is, at every press, in that room and every run after.
TEST_F(TutorialRoomsTest, TheSpellsKeyClosesNothingOnceTheHintHasGoneByItsButton) {
  ASSERT_NO_FATAL_FAILURE(ReadSpellHint());
  player.Tap("fastButton");
  ASSERT_TRUE(StepUntil([this] { return !IsHintOpen(); }, 1));

  const auto closes = std::make_shared<int>(0);
  Get<ScreenManager>()->OnScreenClose.Subscribe(kNoOwner, [closes](const std::string& name) {
    if (name == ScreensNames::TutorialDarkScreen) ++*closes;
  });
  for (int press = 0; press < 2; ++press) {
    Input::PostKey(kSpellKeys.front(), KeyPhase::Down);
    StepSeconds(0.2f);
    Input::PostKey(kSpellKeys.front(), KeyPhase::Up);
    StepSeconds(0.2f);
  }
  EXPECT_EQ(*closes, 0) << "The spell's key went on closing the overlay after its hint had gone";
}

// A barrier is drawn as a fence of light and has no collider: it is the walkable mesh that it cuts which must hold the
// hero back until its lesson is done, as a wall would.
TEST_F(TutorialRoomsTest, TheHeroCannotWalkThroughABarrier) {
  PlayLesson(R"(
    .........
    nnnnnnnnn
    .........
    .........
    ....@....
    .........)");
  const auto barriers = SceneManager::FindObjectsOfType<DisableOnNpcInteractionObstacle>(true);
  ASSERT_FALSE(barriers.empty());
  const float barrierZ = barriers.front()->GetTransform()->Position().z;
  const float startZ = PositionOf(Hero()).z;
  player.Key("w", 4);
  const float reached = PositionOf(Hero()).z;
  EXPECT_GT(reached, startZ + 2) << "the hero did not walk up to the barrier";
  EXPECT_LT(reached, barrierZ) << "the hero walked through the barrier";
  EXPECT_EQ(StandingBarriers<DisableOnNpcInteractionObstacle>(), 9);
}

// The hero comes in by the pen, and the hint may open before the fight has freed the guns: its copy of the button must
// not keep the padlock of that moment, over the button that its words ask him to tap.
TEST_F(TutorialRoomsTest, TheLiftedSpellButtonWearsNoPadlockThatItsButtonWore) {
  PlayLesson(R"(
    vvvvvvvvv
    .........
    ....s....
    .........
    .........
    .........
    .........
    ....@....
    .........)",
             ControlSide::Left);
  Get<SpellGunButtonsHolder>()->Value->SpellGunButtons().front()->SetLock(true);
  StandBefore(Enemies().front(), 4.9f);
  ASSERT_TRUE(StepUntil([this] { return IsHintOpen(); }, 0.5f));
  EXPECT_TRUE(player.CanTap("Tap your spell to strike, or press 1"));
  EXPECT_FALSE(player.CanTap("lockIcon"));
  player.Wait(TutorialScreenBase::kReadingSeconds);
  EXPECT_TRUE(player.CanPress("fastButton")) << "The copy does not take the tap that its words ask for";
}

// Where spells fire by themselves, the words that say so come once a room, as the hero first comes near an enemy:
// without them the slime would fall to spells that he never cast. They leave him the stick, and go at his first touch
// once read. They ask him to stand still, so a step taken as they are read, which answers the hint to walk, does not
// answer them.
TEST_F(TutorialRoomsTest, SpellsThatFireByThemselvesSaySoOnceAsTheHeroFirstComesNear) {
  PlayLesson(R"(
    ....s....
    .........
    .........
    ....@....
    .........)",
             ControlSide::Auto);
  EXPECT_FALSE(IsHintOpen());
  const Ref<Entity> slime = Enemies().front();
  StandBefore(slime, 4);
  ASSERT_TRUE(StepUntil([this] { return IsHintOpen(); }, 1)) << "The first spell struck in silence";
  EXPECT_TRUE(player.CanTap("Stand still by an enemy: your spell strikes by itself"));
  EXPECT_FALSE(player.CanTap("lockIcon")) << "No button is lifted where the spells cast themselves";

  player.Key("w", 0.3f);
  player.Wait(TutorialScreenBase::kReadingSeconds);
  EXPECT_TRUE(IsHintOpen()) << "A step taken as they were read answered the words that ask him to stand";
  const float startZ = PositionOf(Hero()).z;
  player.Drag({540, 1400}, {540, 1560}, 1);
  EXPECT_TRUE(StepUntil([this] { return !IsHintOpen(); }, 0.5f)) << "The words stayed after his touch";
  EXPECT_LT(PositionOf(Hero()).z, startZ - 1) << "The words held back his first drag of the stick";

  StandBefore(slime, 4);
  StepSeconds(4);
  EXPECT_FALSE(IsHintOpen()) << "The words came twice in one room";
}

// A new player who stands and waits must not wait for the lesson: it begins as he comes into the shipped room.
class ShippedSpellRoomTest : public TutorialRoomsTest {
 protected:
  void PlayIt(int controlSide, bool pacify = true) {
    const YamlNode rooms = Content::Definition("rooms/tutorial");
    PlayLesson(rooms.At("tutorial_" + std::to_string(TutorialSystem::kSpellGunLevel)).Text(), controlSide,
               rooms.At("legend"), pacify);
  }
};

TEST_F(ShippedSpellRoomTest, ShowsTheSpellButtonToAHeroWhoHasNotMoved) {
  PlayIt(ControlSide::Middle);
  EXPECT_TRUE(IsHintOpen());
}

// The copy of the button above the shade, and the hand that points at it, stay on the button when the window changes
// shape. A copy that kept the place that it was given in the old shape would part from the button in the middle, and
// the hand would part from the button on the left.
TEST_F(ShippedSpellRoomTest, TheLiftedSpellButtonAndItsHandStayOnTheButtonWhenTheWindowChangesShape) {
  for (const int side : {ControlSide::Middle, ControlSide::Left}) {
    if (side != ControlSide::Middle) Restart();
    PlayIt(side);
    ASSERT_TRUE(IsHintOpen());
    const Vector2Int before = Screen::Size();
    const Ref<Transform> source = Get<SpellGunButtonsHolder>()->Value->SpellGunButtons().front()->GetTransform();
    const Ref<Transform> overlay =
        Get<ScreenManager>()->GetLoadedScreen(ScreensNames::TutorialDarkScreen)->GetTransform();
    const Ref<Transform> copy = overlay->FindDescendant(source->GetSceneObject()->name);
    const Ref<Transform> pointer = overlay->FindDescendant("Pointer");
    ASSERT_TRUE(copy && pointer);

    for (const Vector2Int shape : {Vector2Int{1280, 720}, Vector2Int{720, 1280}, before}) {
      Screen::SetSize(shape);
      player.Wait(0.2f);
      EXPECT_LT(Vector3::Distance(copy->Position(), source->Position()), 1) << side << " at " << ShapeName(shape);
      EXPECT_LT(Vector3::Distance(pointer->Position(), source->Position()), 1) << side << " at " << ShapeName(shape);
    }
    player.Wait(TutorialScreenBase::kReadingSeconds);
    player.Tap(source->GetSceneObject()->name);
    EXPECT_TRUE(StepUntil([this] { return !IsHintOpen(); }, 1)) << side;
  }
}

TEST_F(ShippedSpellRoomTest, TheSpellThatTheHintAsksForStrikesThePennedSlimeFromWhereTheHeroCameIn) {
  PlayIt(ControlSide::Middle);
  ASSERT_TRUE(IsHintOpen());
  player.Wait(TutorialScreenBase::kReadingSeconds);
  player.Tap("fastButton");
  EXPECT_TRUE(StepUntil([] { return StandingBarriers<DisableOnSpellGunUsageObstacle>() == 0; }, 3))
      << "The spell that the hint asks for did not reach the slime";
}

TEST_F(ShippedSpellRoomTest, CastsAtThePennedSlimeForAHeroWhoHasNotMoved) {
  PlayIt(ControlSide::Auto);
  EXPECT_TRUE(StepUntil([] { return StandingBarriers<DisableOnSpellGunUsageObstacle>() == 0; }, 2))
      << "His spell did not strike the slime";
}

// A finger held on from the room before walks the hero on past the pen's corner, where no spell is cast for a walking
// hero, and up to the top of the room, where his spells, striking from afar once he stops, fell the slime. The words
// come as he first comes near, walking or not.
TEST_F(ShippedSpellRoomTest, TellsAHeroWhoWalksOnPastThePenThatHisSpellsStrikeByThemselves) {
  const auto letGo = [] { Input::PostKey(KeyCode::W, KeyPhase::Up); };
  Input::PostKey(KeyCode::W, KeyPhase::Down);
  ScopeGuard guard(letGo);
  PlayIt(ControlSide::Auto);
  const Vector3 slime = PositionOf(Enemies().front());
  EXPECT_TRUE(StepUntil([this] { return IsHintOpen(); }, 1)) << "The lesson went by unsaid";
  EXPECT_TRUE(player.CanTap("Stand still by an enemy: your spell strikes by itself"));
  StepSeconds(2);
  EXPECT_GT(Vector3::Distance(PositionOf(Hero()), slime), 6) << "He did not walk on past the pen";
}

// The words ask him to stand by an enemy. One who does as they say sees his spell fell the slime and the gate open: the
// words must go with the fight once read, rather than stand over the open gate, asking for an enemy that is no more,
// until his next touch.
TEST_F(ShippedSpellRoomTest, TheWordsThatAskHimToStandGoOnceReadWithTheFight) {
  PlayIt(ControlSide::Auto);
  ASSERT_TRUE(StepUntil([this] { return IsHintOpen(); }, 1));
  for (const Ref<Entity>& enemy : Enemies()) Kill(enemy);
  StepSeconds(0.3f);
  EXPECT_TRUE(IsHintOpen()) << "The words went before they could be read";
  EXPECT_TRUE(StepUntil([this] { return !IsHintOpen(); }, TutorialScreenBase::kReadingSeconds + 0.5f))
      << "The words stayed over the won room";
}

// The words that tell him his spells strike by themselves read on one or two lines in every shape of window, clear of
// the room, the hero and his bar, and the stick. Beside the room of a window nearly square the column is so narrow
// that they would run on five lines of a word or two, and in one nearly square but taller the band across would lie on
// the room's near wall; there they stand under the room, beside the stick. A phone's keeps them across, above the
// stick's ring.
TEST_F(ShippedSpellRoomTest, TheWordsOfTheSpellReadOnTwoLinesClearOfTheRoomInEveryShapeOfWindow) {
  PlayIt(ControlSide::Auto);
  ASSERT_TRUE(StepUntil([this] { return IsHintOpen(); }, 1));
  const Ref<RectTransform> band = Get<ScreenManager>()
                                      ->GetLoadedScreen(ScreensNames::TutorialDarkScreen)
                                      ->GetTransform()
                                      ->FindDescendant("spellGunText")
                                      .As<RectTransform>();
  ASSERT_TRUE(band);
  const Ref<Text> words = band->Find("text")->GetSceneObject()->GetComponent<Text>();
  ASSERT_TRUE(words);
  std::vector<std::string> rows;
  for (const std::string& row : Split(Content::Definition("rooms/tutorial")
                                          .At("tutorial_" + std::to_string(TutorialSystem::kSpellGunLevel))
                                          .Text(),
                                      '\n')) {
    if (std::string cells = Trim(row); !cells.empty()) rows.push_back(std::move(cells));
  }
  ASSERT_FALSE(rows.empty());
  for (const auto& [shape, leastWidth] : kShapesAndTheirBands) {
    Screen::SetSize(shape);
    StepSeconds(0.3f);
    ExpectReadableAndClear(*band, *words, shape, leastWidth, static_cast<int>(rows.front().size()),
                           static_cast<int>(rows.size()), 0.75f);
  }
}

// The words that leave him the stick stay until his next touch, on a layer above every dialog: a window put away while
// they show pauses the game under them, where they would read bright over the dim and across the pause's panel. They
// wait unseen, letting the pause take its touches, until the game goes on.
TEST_F(ShippedSpellRoomTest, ThePauseOfAWindowPutAwayHidesTheWordsUntilTheGameGoesOn) {
  constexpr char kWords[] = "Stand still by an enemy: your spell strikes by itself";
  PlayIt(ControlSide::Auto);
  ASSERT_TRUE(StepUntil([this] { return IsHintOpen(); }, 1));
  ASSERT_TRUE(player.CanTap(kWords));
  App().SetFocused(false);
  player.Wait(1);
  ASSERT_TRUE(player.IsScreenOpen(ScreensNames::Pause));
  EXPECT_FALSE(player.CanTap(kWords)) << "The words stand over the pause";
  App().SetFocused(true);
  EXPECT_TRUE(player.CanPress("resumeButton")) << "The hidden words took the pause's touches";
  // Not yet read, the words take the touch that resumes the game for one meant for the pause.
  player.Tap("resumeButton");
  player.Wait(0.5f);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::Pause));
  EXPECT_TRUE(player.CanTap(kWords)) << "The words stayed hidden once the game went on";
}

// Once the fast gun has struck, the barriers along the pen's top go and free the slime, which hops off as it will; the
// rocks of its other three sides hold it all the while. Seen down the tilted camera, a slime just beyond the top of a
// tall rock seems to stand on it.
TEST_F(ShippedSpellRoomTest, ThePennedSlimeLeavesOnlyByTheTopOnceTheSpellHasStruck) {
  PlayIt(ControlSide::Auto, false);
  const Ref<Entity> slime = Enemies().front();
  // The pen's rocks, by their cells, and the cell that they pen, whose top is the barriers' row.
  constexpr std::array<std::array<int, 2>, 5> kRocks = {{{3, 7}, {5, 7}, {3, 6}, {4, 6}, {5, 6}}};
  const Vector3 pen = CellCenter(4, 7);
  constexpr float kHalfCell = 1;
  const auto isPenned = [&pen](Vector3 at) { return std::abs(at.x - pen.x) < kHalfCell && at.z < pen.z + kHalfCell; };
  bool penned = isPenned(PositionOf(slime));
  ASSERT_TRUE(penned) << "The slime did not come into its pen";
  bool left = false;
  for (int step = 0; step < 120; ++step) {
    StepSeconds(0.05f);
    const Vector3 at = PositionOf(slime);
    for (const auto& [x, z] : kRocks) {
      const Vector3 rock = CellCenter(x, z);
      ASSERT_FALSE(std::abs(at.x - rock.x) < kHalfCell && std::abs(at.z - rock.z) < kHalfCell)
          << "The slime stands in the rock at " << x << "," << z << " after " << step * 0.05f << " s";
    }
    const bool inside = isPenned(at);
    if (penned && !inside) {
      EXPECT_GE(at.z, pen.z + kHalfCell) << "The slime left its pen by a side, at " << at.x << "," << at.z;
      EXPECT_EQ(StandingBarriers<DisableOnSpellGunUsageObstacle>(), 0) << "The slime left before the spell struck";
      left = true;
    }
    penned = inside;
  }
  EXPECT_TRUE(left) << "The spell's hit did not free the slime";
}

TEST_F(ShippedSpellRoomTest, ARoomThatEndsDuringACastLeavesNoHighlightOnTheButtons) {
  PlayIt(ControlSide::Auto);
  const Ref<Animator> animator = Hero()->GameObjectController.As<PlayerView>()->GetAnimator();
  // The hero holds this pose while the spell is being released.
  const auto releasing = [&] {
    return animator->GetInteger(AnimationTriggerNames::SpellGunType) == SpellGunAnimationsName::ContinueAnimation;
  };
  ASSERT_TRUE(StepUntil(releasing, 3)) << "No spell was cast";
  Get<SpellGunSystem>()->Stop();
  const auto buttons = SceneManager::FindObjectsOfType<SpellGunButton>(true);
  ASSERT_FALSE(buttons.empty());
  for (const Ref<SpellGunButton>& button : buttons) {
    const Ref<Transform> highlight = button->GetTransform()->FindDescendant("tutorialVfx");
    ASSERT_TRUE(highlight);
    EXPECT_FALSE(highlight->GetSceneObject()->ActiveSelf()) << button->GetSceneObject()->name;
  }
}

TEST_F(TutorialRoomsTest, BarriersStandUntilTheirLessonIsDoneAndThenFreeTheWay) {
  PlayLesson(R"(
    .........
    nnnnnnnnn
    .........
    ..A......
    .........
    wwww.wwww
    .........
    ....@....
    .........)");
  const Vector3 beyond = CellCenter(4, 12);
  const auto isOpen = [&beyond] {
    const std::optional<NavMeshPath> path = NavMesh::CalculatePath(PositionOf(Hero()), beyond);
    return path && path->status == NavMeshPathStatus::PathComplete;
  };
  EXPECT_EQ(StandingBarriers<DisableOnPlayerMovedPastObstacle>(), 8);
  EXPECT_FALSE(isOpen()) << "The angel's barrier lets walkers through";

  Place(Hero(), CellCenter(4, 2));
  StepSeconds(0.2f);
  EXPECT_EQ(StandingBarriers<DisableOnPlayerMovedPastObstacle>(), 8) << "Gone before he reached it";
  Place(Hero(), CellCenter(4, 4));
  StepSeconds(0.2f);
  EXPECT_EQ(StandingBarriers<DisableOnPlayerMovedPastObstacle>(), 0);
  Place(Hero(), CellCenter(4, 1));
  StepSeconds(0.2f);
  EXPECT_EQ(StandingBarriers<DisableOnPlayerMovedPastObstacle>(), 0) << "Back when he walked back";

  EXPECT_EQ(StandingBarriers<DisableOnNpcInteractionObstacle>(), 9);
  Place(Hero(), CellCenter(2, 5));
  EXPECT_TRUE(StepUntil([] { return StandingBarriers<DisableOnNpcInteractionObstacle>() == 0; }, 3))
      << "Meeting the angel did not open the way";
  EXPECT_TRUE(StepUntil(isOpen, 1));
}

// The angel's offer stops the game. A hero who walks up to her with the key still held lets go as her offer opens: the
// hint must not come up over the offer ten seconds later, darkening it and taking the tap meant for a card.
TEST_F(TutorialRoomsTest, NoHintComesUpOverTheAngelsOfferWhileItIsRead) {
  PlayTheAngelsLesson();
  Place(Hero(), CellCenter(kAngelsCell.x, kAngelsCell.y));
  ASSERT_TRUE(StepUntil([this] { return player.IsScreenOpen(ScreensNames::BlessingScreen); }, 3));
  StepSeconds(12);
  EXPECT_FALSE(IsHintOpen()) << "The hint came up over the angel's offer";
  EXPECT_TRUE(player.CanTap("card1"));
}

// The hint to walk says to use W A S D. A player who does so at once, within the hint's first two seconds, holds his
// key down through them: a hint that waited for another key to go down would stay over the hero walking, into the rooms
// after it, with the stick switched off.
TEST_F(TutorialRoomsTest, TheHintToWalkGoesOnceTheHeroWalksAsItSays) {
  ASSERT_TRUE(OpenTheHintToWalk());
  StepSeconds(0.5f);
  Input::PostKey(KeyCode::W, KeyPhase::Down);
  const ScopeGuard letGo([] { Input::PostKey(KeyCode::W, KeyPhase::Up); });
  EXPECT_TRUE(StepUntil([this] { return !IsHintOpen(); }, 2.5f)) << "The hint stayed over the walking hero";
}

// One who walks a step at once and stops before the hint has been read has answered it too: it goes once read, rather
// than wait for another key, and stay over the rooms after, where the next hint would come up under it.
TEST_F(TutorialRoomsTest, TheHintToWalkGoesOnceReadForAHeroWhoWalkedAStepWhileItWasRead) {
  ASSERT_TRUE(OpenTheHintToWalk());
  StepSeconds(0.5f);
  player.Key("w", 0.5f);
  EXPECT_TRUE(StepUntil([this] { return !IsHintOpen(); }, TutorialScreenBase::kReadingSeconds))
      << "The hint stayed after the hero had walked as it said";
}

// The hints to walk say to drag. One who does so at once puts his finger down while the stick is switched off under the
// hint, and holds it on: it is no new touch once the hint has been read, and the hint would stay, holding him standing
// under it for as long as he dragged. It goes once read, and the finger that he moves on walks him. So does the
// angel's, which asks him to walk up to her.
TEST_F(TutorialRoomsTest, TheHintToWalkGoesOnceReadForAFingerDraggingSinceItCame) {
  ASSERT_TRUE(OpenTheHintToWalk());
  ExpectAFingerDraggingSinceTheHintCameToWalkHim();
}

TEST_F(TutorialRoomsTest, TheHintToWalkUpToTheAngelGoesOnceReadForAFingerDraggingSinceItCame) {
  PlayTheAngelsLesson();
  ASSERT_TRUE(StepUntil([this] { return IsHintOpen(); }, 11));
  ExpectAFingerDraggingSinceTheHintCameToWalkHim();
}

// The hint to walk leaves the gate's arrows, which show a new player where he is to walk, in sight in every shape of
// window: across the top it stands clear of the first half of their way out of the room, or, where the room lies so
// high that it would hide them, under the gate, below the chevrons as they are born; beside the room it stands clear of
// it. It stands there from the frame it shows in, and a squat window never draws it across the top, over the gate.
class HintToWalkTest : public TutorialRoomsTest {
 protected:
  /// The shine from which the gate's arrows rise.
  static Vector3 Shine() {
    std::vector<Vector3> shines;
    for (const Ref<Transform>& part : SceneManager::FindObjectsOfType<Transform>()) {
      const Ref<SceneObject> object = part->GetSceneObject();
      if (object->name == "shine" && object->ActiveInHierarchy() && part->Position().z > BeforeTheGate().z)
        shines.push_back(part->Position());
    }
    EXPECT_EQ(shines.size(), 1u);
    return shines.empty() ? Vector3() : shines.front();
  }

  /// Whether the band leaves the arrows in sight; `shape` names the window in the failure.
  static void ExpectClearOfTheArrows(const RectTransform& band, Vector2Int shape) {
    const Ref<Camera> camera = Camera::Main();
    // The arrows rise from the gate's shine, each a chevron 2.6 m long, and drift 3.5 m on beyond it in their life.
    const Vector3 born = camera->WorldToScreenPoint(Shine() - Vector3(0, 0, 2.6f / 2));
    const Vector3 shine = camera->WorldToScreenPoint(Shine());
    const Vector3 halfWay = camera->WorldToScreenPoint(Shine() + Vector3(0, 0, 3.5f / 2));
    const Rect rect = band.ScreenRect();
    const bool beside = rect.XMax() < std::min(shine.x, halfWay.x) - 40;
    const bool above = rect.y >= halfWay.y;
    const bool under = rect.YMax() <= born.y;
    EXPECT_TRUE(beside || above || under)
        << "The band stands over the arrows' first half in a " << ShapeName(shape) << " window";
    EXPECT_GE(rect.y, 0) << ShapeName(shape);
  }
};

// It leaves the pause button whole as well: across the top of a tall window, just under the top bar, it would hang
// over the button's foot.
TEST_F(HintToWalkTest, LeavesTheGatesArrowsAndThePauseButtonInSightInEveryShapeOfWindow) {
  const Ref<RectTransform> band = OpenTheHintToWalk();
  ASSERT_TRUE(band);
  const Ref<RectTransform> pause = Get<ScreenManager>()
                                       ->GetLoadedScreen(ScreensNames::GameHud())
                                       ->GetTransform()
                                       ->Find("pauseButton")
                                       .As<RectTransform>();
  ASSERT_TRUE(pause);
  for (const Vector2Int shape :
       {Vector2Int{360, 780}, Vector2Int{500, 1100}, Vector2Int{540, 960}, Vector2Int{720, 1280}, Vector2Int{800, 1000},
        Vector2Int{900, 1000}, Vector2Int{1000, 1000}, Vector2Int{1280, 720}, Vector2Int{2560, 1080}}) {
    Screen::SetSize(shape);
    StepSeconds(0.5f);
    ExpectClearOfTheArrows(*band, shape);
    EXPECT_FALSE(band->ScreenRect().Overlaps(pause->ScreenRect())) << ShapeName(shape);
  }
}

// The hand draws a finger up from the stick as a thumb pushes its knob: a stroke that ran on past the stick's rim into
// the room would hide the hero that it teaches to walk, at the top of each stroke.
TEST_F(HintToWalkTest, TheSwipingHandStaysUnderTheHero) {
  ASSERT_TRUE(OpenTheHintToWalk());
  const Ref<RectTransform> hand = Get<ScreenManager>()
                                      ->GetLoadedScreen(ScreensNames::Joystick)
                                      ->GetTransform()
                                      ->FindDescendant("swipeHint")
                                      ->FindDescendant("hand")
                                      .As<RectTransform>();
  ASSERT_TRUE(hand);
  for (const Vector2Int shape : {Vector2Int{540, 960}, Vector2Int{500, 1100}, Vector2Int{720, 1280},
                                 Vector2Int{1000, 1000}, Vector2Int{1280, 720}}) {
    Screen::SetSize(shape);
    StepSeconds(0.3f);
    // His boots and shadow reach half a metre nearer the camera than the point that he stands on.
    const float feet = Camera::Main()->WorldToScreenPoint(PositionOf(Hero()) + Vector3::Back * 0.5f).y;
    float highest = -1;
    for (int step = 0; step < 13; ++step) {
      highest = std::max(highest, hand->ScreenRect().YMax());
      StepSeconds(0.1f);
    }
    EXPECT_LT(highest, feet) << ShapeName(shape);
  }
}

class HintToWalkInASquatWindowTest : public HintToWalkTest, public testing::WithParamInterface<Vector2Int> {};

TEST_P(HintToWalkInASquatWindowTest, StandsClearOfTheGatesArrowsFromTheFrameItShowsIn) {
  const Ref<RectTransform> band = OpenTheHintToWalk(GetParam());
  ASSERT_TRUE(band);
  ExpectClearOfTheArrows(*band, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Windows, HintToWalkInASquatWindowTest,
                         testing::Values(Vector2Int{800, 1000}, Vector2Int{900, 1000}));

// Beside the room of a window of 21:9 the band reaches half across, where at the heading's size its words would stand
// small in its middle. They take a title's size there, shrunk to fit, and the heading's again across the top of a tall
// window.
TEST_F(TutorialRoomsTest, TheHintToWalkReadsLargerBesideTheRoomThanAcrossTheTop) {
  const Ref<RectTransform> band = OpenTheHintToWalk();
  ASSERT_TRUE(band);
  const Ref<Text> words = band->Find("caption")->GetSceneObject()->GetComponent<Text>();
  ASSERT_TRUE(words);
  const auto laid = [&](Vector2Int shape) {
    Screen::SetSize(shape);
    StepSeconds(0.5f);
    return words->Layout().size;
  };
  const float tall = laid({540, 960});
  EXPECT_GE(laid({2560, 1080}), tall * 1.3f) << "the words beside the room";
  EXPECT_GE(laid({1280, 720}), tall) << "the words beside the room";
  EXPECT_FLOAT_EQ(laid({540, 960}), tall) << "the words back across the top";
}

// The words to walk read on one or two lines in every shape of window, clear of the room, the hero and the stick:
// nearer a square the column beside the room would leave them a word or two a line, so they stand under the room.
TEST_F(TutorialRoomsTest, TheHintToWalkReadsOnTwoLinesClearOfTheRoomInEveryShapeOfWindow) {
  const Ref<RectTransform> band = OpenTheHintToWalk();
  ASSERT_TRUE(band);
  const Ref<Text> words = band->Find("caption")->GetSceneObject()->GetComponent<Text>();
  ASSERT_TRUE(words);
  for (const auto& [shape, leastWidth] : kShapesAndTheirBands) {
    Screen::SetSize(shape);
    StepSeconds(0.3f);
    ExpectReadableAndClear(*band, *words, shape, leastWidth, 9, 13);
  }
}

// The words to walk name the keys W A S D, which read as one: where they take two lines, as beside the room of a window
// of 5:3, the break comes before the keys, never among them.
TEST_F(TutorialRoomsTest, TheHintToWalkKeepsTheKeysThatItNamesOnOneLine) {
  const Ref<RectTransform> band = OpenTheHintToWalk();
  ASSERT_TRUE(band);
  const Ref<Text> words = band->Find("caption")->GetSceneObject()->GetComponent<Text>();
  ASSERT_TRUE(words);
  for (const Vector2Int shape : {Vector2Int{1000, 600}, Vector2Int{1400, 900}, Vector2Int{540, 960}}) {
    Screen::SetSize(shape);
    StepSeconds(0.3f);
    const std::vector<PlacedGlyph>& glyphs = words->Layout().glyphs;
    ASSERT_FALSE(glyphs.empty());
    // The last glyph is the D, the W six characters before it.
    const int keys = glyphs.back().character - 6;
    for (const PlacedGlyph& glyph : glyphs) {
      if (glyph.character >= keys) EXPECT_EQ(glyph.pen.y, glyphs.back().pen.y) << ShapeName(shape);
    }
  }
}

}  // namespace
}  // namespace torvane
