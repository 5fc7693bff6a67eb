#include "engine/input/input.h"
#include "engine/render/bitmap.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/serial/enum_names.h"
#include "engine/serial/yaml.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_faults.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shown_elements.h"
#include "engine/ui/text.h"
#include "game/battle/room/game_scene_references.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/run/death/death_factory.h"
#include "game/ui/run/hud/ability_icons.h"
#include "game/ui/run/hud/room_level_view.h"
#include "game/ui/run/hud/wave_panel.h"
#include "game/ui/run/sharper/sharper_config.h"
#include "game/ui/widgets/bars/progress_bar.h"
#include "support/game/run_screens_test.h"
#include "support/window_shapes.h"

namespace torvane {
namespace {

class HudTest : public RunScreensTest {};
class TallRoomHudTest : public TallRoomScreensTest {};
class StickLookTest : public RunScreensRoomTest, public testing::WithParamInterface<EnvironmentType> {};

/// The fades of the line that names a new ability and of the level bar in the HUD's top row.
Ref<CanvasGroup> NewAbilityLine(const Ref<HUDScreen>& hud) {
  return hud->GetTransform()->Find("newAbility")->GetComponent<CanvasGroup>();
}
Ref<CanvasGroup> LevelBar(const Ref<HUDScreen>& hud) {
  return hud->GetTransform()->Find("expBar")->GetComponent<CanvasGroup>();
}

/// The mean grey of the picture over a ring round `centre`, between two radii in screen pixels.
float GreyOverRing(const Bitmap& picture, Vector2 centre, float inner, float outer) {
  float sum = 0;
  int count = 0;
  for (int x = ToInt(centre.x - outer); x <= ToInt(centre.x + outer); ++x) {
    for (int y = ToInt(centre.y - outer); y <= ToInt(centre.y + outer); ++y) {
      const float distance = Vector2::Distance({static_cast<float>(x), static_cast<float>(y)}, centre);
      if (distance < inner || distance > outer) continue;
      sum += ScreenPixel(picture, x, y).Grayscale();
      ++count;
    }
  }
  return count ? sum / static_cast<float>(count) : 0;
}

// The stick rests over the scenery beyond the room's near wall, which is snow in four chapters and sand in four more,
// where a pale disc would be all but lost. Its rim must stand out from the ground round it in every land.
TEST_P(StickLookTest, TheSticksRimStandsOutFromTheGround) {
  PlayRoom("s........\n.........\n....@....", YamlNode::Parse("{s: moss_slime}"), GetParam());
  HoldFire();
  Pacify(Enemies().front());
  player.Wait(1);
  const Ref<ScreenBase> stick = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Joystick);
  ASSERT_TRUE(stick && stick->IsActive());
  const Rect disc = RectTransform::Of(*stick->GetTransform()->FindDescendant("base"))->ScreenRect();
  const Bitmap picture = Graphics::Screenshot();
  // Its edge, or else the disc inside it, which may read by itself on dark ground.
  const float radius = disc.width / 2;
  const float ground = GreyOverRing(picture, disc.Center(), radius + 2, radius + 6);
  const float rim = GreyOverRing(picture, disc.Center(), radius - 4, radius - 1);
  const float inside = GreyOverRing(picture, disc.Center(), radius - 20, radius - 10);
  EXPECT_GT(std::max(std::abs(rim - ground), std::abs(inside - ground)), 0.15f)
      << "rim " << rim << ", inside " << inside << ", ground " << ground;
  if (HasFailure()) picture.SavePng(testing::TempDir() + "stick_" + EnumName(GetParam()) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Lands, StickLookTest,
                         testing::Values(EnvironmentType::Village_start, EnvironmentType::Desert_1,
                                         EnvironmentType::Snow, EnvironmentType::Snow_Cave,
                                         EnvironmentType::Necropolis_v1),
                         [](const testing::TestParamInfo<EnvironmentType>& info) { return EnumName(info.param); });

/// With the spell guns that a new player wears, which fire by themselves.
class ArmedHudTest : public RunScreensTest {
 protected:
  void SetUp() override {
    wearsSpellGuns = true;
    RunScreensTest::SetUp();
  }
};

TEST_F(ArmedHudTest, ALockedSpellButtonHidesItsCountdown) {
  const auto hud = Hud();
  const auto shows = [&](const char* button, const char* part) {
    return hud->GetTransform()->FindDescendant(button)->FindDescendant(part)->GetSceneObject()->ActiveInHierarchy();
  };
  HoldFire(false);
  WaitForStage(GameStage::AfterBattle);
  player.Wait(1);
  int locked = 0;
  for (const char* button : {"fastButton", "heavyButton", "magicButton"}) {
    if (!shows(button, "lockIcon")) continue;
    ++locked;
    EXPECT_FALSE(shows(button, "coolDownTimer")) << button << ": its number would sit, stopped, under the lock";
  }
  EXPECT_GT(locked, 0) << "a cleared room locks the spell guns";
}

TEST_F(ArmedHudTest, HitsByTheHudsButtonsFlyClearOfThem) {
  player.Wait(1);
  const Ref<HUDScreen> hud = Hud();
  const std::vector<Rect> buttons = hud->ButtonScreenRects();
  ASSERT_EQ(buttons.size(), 4u) << "the pause button and three spell guns";
  // A room that the camera scrolls brings monsters there.
  ExpectHitsJustUnderToFlyClearOf(buttons);
}

// The result lies over the dimmed HUD, whose joystick and spell buttons, with their countdowns, must neither stand
// under its "Tap to continue" nor show through the dim, in any window.
TEST_F(ArmedHudTest, TheResultReadsClearOfTheHudUnderItInEveryWindow) {
  player.Wait(1);
  GiveUpTheRun();
  player.WaitScreen(ScreensNames::RewardDialogScreen);
  for (const Vector2Int window : {Vector2Int{360, 780}, {540, 960}, {1000, 1000}, {1920, 1080}}) {
    Screen::SetSize(window);
    player.Wait(1.5f);
    const std::vector<std::string> faults = FindLayoutFaults(kSmallestText);
    EXPECT_TRUE(faults.empty()) << ShapeName(window) << ": " << (faults.empty() ? "" : faults.front());
  }
}

TEST_F(HudTest, LeavingARunTakesTheNewAbilityLineAwayWithIt) {
  const auto hud = Hud();
  const auto line = NewAbilityLine(hud);
  const Task<> choice = Offer();
  TapWhenReady("card1");
  Await(choice);
  player.Wait(0.5f);
  ASSERT_GT(line->alpha, 0) << "the line names the ability just taken";
  GiveUpTheRun();
  player.WaitScreen(ScreensNames::RewardDialogScreen);
  EXPECT_EQ(line->alpha, 0) << "stopped by the pause, it would stay behind the result";
}

/// How opaque the new ability line's words are drawn, its own fade and theirs taken together.
float WordsAlpha(const Ref<CanvasGroup>& line) {
  float alpha = 0;
  for (const char* name : {"header", "info"})
    alpha = std::max(alpha, line->GetTransform()->FindDescendant(name)->GetComponent<Text>()->color.a);
  return alpha * line->alpha;
}

/// How opaque the words within a part of the HUD are at most, taken alone.
float OwnWordsAlpha(const Ref<CanvasGroup>& part) {
  float alpha = 0;
  for (const Ref<Text>& words : part->GetSceneObject()->GetComponentsInChildren<Text>(true))
    alpha = std::max(alpha, words->color.a);
  return alpha;
}

// The line lies over the level bar and the gold: a moment with neither, between the line's going and the row's coming
// back, would look like a hitch of the HUD, and a panel that comes bare and takes its words only once whole would stand
// there empty. The line's panel and words come as one as the level bar goes, and go as it comes back, each showing
// just as much as the other no longer does; the bar's "Level 1", half shown under the half faded name, would read as
// one jumble with it, and stays away until the line has gone.
TEST_F(HudTest, TheTopRowAndTheNewAbilityLineHandOverToEachOther) {
  const auto hud = Hud();
  const auto line = NewAbilityLine(hud);
  const std::vector<Ref<CanvasGroup>> covered{LevelBar(hud)};
  // The gold stands beside the line, in sight all the while.
  const Ref<CanvasGroup> gold = hud->GetTransform()->Find("gold")->GetComponent<CanvasGroup>();
  const Ref<RectTransform> goldRect = RectTransform::Of(*gold);
  const Task<> choice = Offer();
  TapWhenReady("card1");
  Await(choice);
  bool shown = false;
  bool halfWay = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        shown = shown || line->alpha > 0;
        halfWay = halfWay || (line->alpha > 0.2f && line->alpha < 0.8f);
        EXPECT_FLOAT_EQ(WordsAlpha(line), line->alpha) << "words fainter than their panel";
        for (const Ref<CanvasGroup>& part : covered) {
          const std::string name = part->GetSceneObject()->name;
          EXPECT_NEAR(line->alpha + part->alpha, 1, 1e-5f) << name << " with the line at " << line->alpha;
        }
        EXPECT_EQ(gold->alpha, 1) << "the gold stepped aside";
        if (line->alpha > 0) EXPECT_EQ(OwnWordsAlpha(covered[0]), 0) << "the level under the line at " << line->alpha;
        if (line->alpha > 0)
          EXPECT_FALSE(RectTransform::Of(*line)->ScreenRect().Overlaps(goldRect->ScreenRect()))
              << "the line on the gold";
        return shown && line->alpha == 0 && covered[0]->alpha == 1;
      },
      6))
      << "the line comes, goes, and gives the top row back";
  EXPECT_TRUE(halfWay) << "the line came all at once";
  EXPECT_EQ(OwnWordsAlpha(covered[0]), 1) << "the level bar came back without its words";
}

// A window taller than a phone's leaves a band between the top row and the gate of a room of a usual length: there the
// line that names a new ability stands, under the row, whose level bar and gold stay in sight (across the top, it would
// hide the bar), and clear of the gate. Where the room reaches up under the row, in a window of a phone's shape, the
// line lies over the level bar, beside the gold, and the bar steps aside for it.
TEST_F(HudTest, InATallWindowTheNewAbilityLineStandsUnderTheTopRowWhereTheRoomLeavesRoom) {
  const Ref<GameSceneReferences> scene = SceneManager::FindObjectOfType<GameSceneReferences>();
  ASSERT_TRUE(scene && scene->RoomGate);
  const Ref<CanvasGroup> line = NewAbilityLine(Hud());
  const Ref<CanvasGroup> levelBar = LevelBar(Hud());
  for (const auto& [window, underTheRow] :
       {std::pair{Vector2Int{500, 1100}, true}, {Vector2Int{720, 1600}, true}, {Vector2Int{540, 960}, false}}) {
    Screen::SetSize(window);
    player.Wait(1.5f);
    const std::string where = ShapeName(window);
    const std::optional<Rect> top = Hud()->TopPanelScreenRect();
    ASSERT_TRUE(top) << where;
    view->OnNewEffectSelect("TrainerHpBoost");
    ASSERT_TRUE(StepUntil([&] { return WordsAlpha(line) == 1; }, 2)) << where;
    const std::optional<Rect> shown = Hud()->NewAbilityLineScreenRect();
    ASSERT_TRUE(shown) << where;
    if (underTheRow) {
      EXPECT_FALSE(shown->Overlaps(*top)) << where;
      EXPECT_EQ(levelBar->alpha, 1) << where << ": the level bar stepped aside";
      const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
      // The tops of the gate's posts, three metres over the ground.
      const Vector3 posts = scene->RoomGate->Position() + Vector3{0, 1.1f, 0};
      EXPECT_GT(shown->YMin(), camera->WorldToScreenPoint(posts).y) << where << ": over the gate";
      EXPECT_GE(shown->XMin(), RectTransform::Of(*Hud()->GetTransform()->Find("pauseButton"))->ScreenRect().XMax())
          << where << ": over the ability icons under the pause button";
    } else {
      EXPECT_EQ(levelBar->alpha, 0) << where << ": the level bar showed through the line";
    }
    ASSERT_TRUE(StepUntil([&] { return line->alpha == 0; }, 6)) << where;
  }
}

// A window squarer than about 3:2 leaves a strip of forest beside the room that would hold two or three words a line,
// or none as wide as the place beside it (at 4:3 that would reach over the room's far corner): there the line that
// names a new ability lies over the top row, as in a tall window, and its longer words take two lines, with the pause
// button and the gold in sight and the level bar stepped aside.
TEST_F(HudTest, InANearlySquareWindowTheNewAbilityLineTakesTheWidthOfTheTopRow) {
  const Ref<CanvasGroup> line = NewAbilityLine(Hud());
  const Ref<CanvasGroup> levelBar = LevelBar(Hud());
  const Ref<Text> words = line->GetTransform()->FindDescendant("info")->GetComponent<Text>();
  for (const Vector2Int window : {Vector2Int{1000, 1000}, {900, 1000}, {600, 600}, {1200, 1000}, {1280, 960}}) {
    Screen::SetSize(window);
    player.Wait(1.5f);
    const std::string where = ShapeName(window);
    view->OnNewEffectSelect("FrontShot");
    ASSERT_TRUE(StepUntil([&] { return WordsAlpha(line) == 1; }, 2)) << where;
    EXPECT_LE(words->Layout().lineCount, 2) << where << ": " << words->GetText();
    EXPECT_EQ(levelBar->alpha, 0) << where << ": the level bar showed through the line";
    const std::optional<Rect> shown = Hud()->NewAbilityLineScreenRect();
    ASSERT_TRUE(shown) << where;
    for (const char* name : {"pauseButton", "gold"}) {
      const Ref<Transform> part = Hud()->GetTransform()->FindDescendant(name);
      ASSERT_TRUE(part) << name;
      EXPECT_FALSE(shown->Overlaps(*engine::ShownScreenRect(*part))) << where << ": over the " << name;
    }
    ASSERT_TRUE(StepUntil([&] { return line->alpha == 0; }, 6)) << where;
  }
}

// A window made squarer while the line shows beside the room moves it over the top row: the level bar steps aside
// there as it would have, or the two would show through each other, and comes back as the line goes, or as a window
// made wide again moves the line back beside the room.
TEST_F(HudTest, TheLevelBarStepsAsideForALineThatAWindowMovesOverIt) {
  const Ref<CanvasGroup> line = NewAbilityLine(Hud());
  const Ref<CanvasGroup> levelBar = LevelBar(Hud());
  Screen::SetSize({1280, 720});
  player.Wait(1.5f);
  view->OnNewEffectSelect("FrontShot");
  ASSERT_TRUE(StepUntil([&] { return WordsAlpha(line) == 1; }, 2));
  ASSERT_EQ(levelBar->alpha, 1);
  Screen::SetSize({1000, 1000});
  player.Wait(0.2f);
  EXPECT_EQ(levelBar->alpha, 0);
  Screen::SetSize({1280, 720});
  player.Wait(0.2f);
  EXPECT_EQ(levelBar->alpha, 1) << "it stayed aside for a line beside the room";
  Screen::SetSize({1000, 1000});
  player.Wait(0.2f);
  EXPECT_EQ(levelBar->alpha, 0);
  EXPECT_THAT(FindLayoutFaults(kSmallestText), testing::IsEmpty());
  // It comes back as the line goes, showing just as much as the line no longer does, rather than all at once at the
  // end.
  bool halfWay = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        EXPECT_NEAR(levelBar->alpha + line->alpha, 1, 1e-5f) << "with the line at " << line->alpha;
        halfWay = halfWay || (levelBar->alpha > 0 && levelBar->alpha < 1);
        return line->alpha == 0;
      },
      6));
  EXPECT_TRUE(halfWay) << "the level bar came back all at once";
  EXPECT_EQ(levelBar->alpha, 1);
}

// And a window made wide while the line lies over the top row moves it beside the room, where it covers nothing: the
// level bar comes back at once, rather than stay away until the line has gone.
TEST_F(HudTest, TheLevelBarComesBackAsAWindowMovesTheLineBesideTheRoom) {
  const Ref<CanvasGroup> line = NewAbilityLine(Hud());
  const Ref<CanvasGroup> levelBar = LevelBar(Hud());
  view->OnNewEffectSelect("FrontShot");
  ASSERT_TRUE(StepUntil([&] { return WordsAlpha(line) == 1; }, 2));
  ASSERT_EQ(levelBar->alpha, 0);
  Screen::SetSize({1280, 720});
  player.Wait(0.2f);
  EXPECT_EQ(levelBar->alpha, 1);
  EXPECT_THAT(FindLayoutFaults(kSmallestText), testing::IsEmpty());
  ASSERT_TRUE(StepUntil([&] { return line->alpha == 0; }, 6));
  EXPECT_EQ(levelBar->alpha, 1);
}

// Beside the room, in a window about 3:2 or wider, the line covers nothing: its words come and go with its panel,
// which would otherwise stand there empty for a moment as it comes and as it goes.
TEST_F(HudTest, BesideTheRoomTheNewAbilityLineNeverShowsEmpty) {
  const Ref<CanvasGroup> line = NewAbilityLine(Hud());
  for (const Vector2Int window : {Vector2Int{2560, 1080}, {1280, 720}}) {
    Screen::SetSize(window);
    player.Wait(1.5f);
    const std::string where = ShapeName(window);
    view->OnNewEffectSelect("FrontShot");
    bool shown = false;
    ASSERT_TRUE(StepUntil(
        [&] {
          if (line->alpha > 0) {
            shown = true;
            EXPECT_FLOAT_EQ(WordsAlpha(line), line->alpha) << where << ": words fainter than the panel";
          }
          return shown && line->alpha == 0;
        },
        6))
        << where;
  }
}

// The room's number shows as a room is won, just when the level that its last kill gains names a new ability over it:
// it steps aside as the line comes, showing no more than the line does not, or the words of the two would show through
// each other.
TEST_F(HudTest, TheRoomNumberStepsAsideWhileTheNewAbilityLineShows) {
  const auto hud = Hud();
  const auto line = NewAbilityLine(hud);
  const Ref<Transform> number = hud->GetTransform()->FindDescendant("roomNumber");
  // How opaque its words are drawn, all fades taken together.
  const auto numberAlpha = [&] {
    float alpha = 0;
    for (const ShownElement& element : CollectShownElements()) {
      if (element.rect->GetTransform()->IsChildOf(number)) alpha = std::max(alpha, element.alpha);
    }
    return alpha;
  };
  RoomLevelView::SetLevelIndex(2);
  hud->PlayFadeKeysAnimation();
  player.Wait(0.5f);
  ASSERT_EQ(numberAlpha(), 1) << "the room's number shows";

  Get<AbilitiesViewManager>()->OnNewEffectSelect("TrainerHpBoost");
  bool shown = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        if (WordsAlpha(line) > 0) {
          shown = true;
          EXPECT_LE(numberAlpha(), 1 - WordsAlpha(line) + 1e-5f) << "with the line's words at " << WordsAlpha(line);
        }
        return shown && line->alpha == 0;
      },
      6))
      << "the line comes and goes";
}

// The number shows as the room is won and its gate opens, whose arrows rise between its posts right under the top row:
// across the middle of a tall window it would stand between the posts, all but on them. It stands beside the gate,
// under the top row and above the room's far row, in every shape of window, and so does the wave line with its
// countdown, which would otherwise lie across the middle over the road and the doors.
TEST_F(HudTest, TheRoomNumberAndTheWaveLineStandClearOfTheGateInEveryWindow) {
  const Ref<GameSceneReferences> scene = SceneManager::FindObjectOfType<GameSceneReferences>();
  ASSERT_TRUE(scene && scene->RoomGate);
  RoomLevelView::SetLevelIndex(2);
  for (const Vector2Int window : {Vector2Int{540, 960}, {720, 1280}, {500, 1100}, {1280, 720}}) {
    Screen::SetSize(window);
    player.Wait(1.5f);
    Hud()->PlayFadeKeysAnimation();
    player.Wait(0.5f);
    const std::string where = ShapeName(window);
    const std::optional<Rect> number = Hud()->RoomNumberScreenRect();
    ASSERT_TRUE(number) << where;
    Hud()->GetWavePanel()->ChangeWaveObjectState(true);
    Hud()->GetWavePanel()->UpdateWavesCountWithMax(0, 2);
    Hud()->GetWavePanel()->UpdateWaveTime(14);
    player.Wait(0.1f);
    const std::optional<Rect> waves = Hud()->WaveLineScreenRect();
    Hud()->GetWavePanel()->ChangeWaveObjectState(false);
    ASSERT_TRUE(waves) << where;
    const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
    // The chevrons rise from the shine on the ground before the doorway, a few metres on between the posts, which
    // stand three metres to each side: the column over them, up to the top of the window, is the gate's.
    const Vector3 shine = scene->RoomGate->Position() + Vector3{0, -1.9f, -1.4f};
    const float foot = camera->WorldToScreenPoint(shine - Vector3{0, 0, 1.3f}).y;
    const float left = camera->WorldToScreenPoint(shine + Vector3{-3, 0, 3.5f}).x;
    const float right = camera->WorldToScreenPoint(shine + Vector3{3, 0, 3.5f}).x;
    const Rect gate = Rect::MinMax({left, foot}, {right, static_cast<float>(Screen::Height())});
    for (const auto& [what, shown] : {std::pair{"number", *number}, {"waves", *waves}}) {
      EXPECT_FALSE(shown.Overlaps(gate)) << where << ", " << what;
      for (const char* piece : {"pauseButton", "expBar", "gold"}) {
        EXPECT_FALSE(shown.Overlaps(RectTransform::Of(*Hud()->GetTransform()->Find(piece))->ScreenRect()))
            << where << ", " << what << " over " << piece;
      }
      EXPECT_GT(shown.YMin(), camera->WorldToScreenPoint(FarCorner()).y) << where << ", " << what << ": over the fight";
    }
  }
}

// A meeting stops the game, and with it the line of an ability taken just before. Won at the card sharper's table, a
// new one waits its turn as the game goes on again: the line of the one before it ends first, and then the prize's
// shows, each for the whole of its time.
TEST_F(HudTest, AnAbilityWonAtAMeetingIsNamedOnceTheLineOfTheOneBeforeHasEnded) {
  const auto line = NewAbilityLine(Hud());
  const auto header = line->GetTransform()->FindDescendant("header")->GetComponent<Text>();
  Get<AbilitiesViewManager>()->OnNewEffectSelect("TrainerHpBoost");
  player.Wait(1.6f);
  const std::string before = header->GetText();
  ASSERT_GT(WordsAlpha(line), 0) << "the line names the ability just taken";
  // His prize is always an ability.
  Get<SharperConfig>()->Container.AbilitiesChestWithFakes = "StartSharperDeck";
  view->CallUsualGambler(KeepCard(), {});
  TapWhenReady("acceptButton");
  TapWhenReady("slot3");
  ASSERT_TRUE(StepUntil([&] { return !cards.empty(); }, 5));
  ASSERT_TRUE(std::holds_alternative<std::string>(cards[0]));
  const std::string prize = Helpers::TryGetTranslation(std::get<std::string>(cards[0]), "abilities");
  ASSERT_NE(prize, before);
  std::vector<std::string> named;
  EXPECT_TRUE(StepUntil(
      [&] {
        if (WordsAlpha(line) > 0.5f && (named.empty() || named.back() != header->GetText()))
          named.push_back(header->GetText());
        return named.size() == 2 && line->alpha == 0;
      },
      10));
  EXPECT_EQ(named, (std::vector<std::string>{before, prize}));
}

// Two abilities taken one after the other are each named in turn, each for the whole of its line's time: the second
// cuts the line of the first short neither as it comes nor once it has been read.
TEST_F(HudTest, ASecondAbilityWaitsForTheLineOfTheFirstToEnd) {
  const auto line = NewAbilityLine(Hud());
  const auto header = line->GetTransform()->FindDescendant("header")->GetComponent<Text>();
  Get<AbilitiesViewManager>()->OnNewEffectSelect("TrainerHpBoost");
  ASSERT_TRUE(StepUntil([&] { return WordsAlpha(line) == 1; }, 3)) << "the line never showed";
  const std::string first = header->GetText();
  player.Wait(1.2f);
  Get<AbilitiesViewManager>()->OnNewEffectSelect("TrainerAttackBoost");
  player.Wait(1);
  EXPECT_EQ(header->GetText(), first);
  EXPECT_EQ(WordsAlpha(line), 1);
  EXPECT_TRUE(StepUntil([&] { return WordsAlpha(line) == 1 && header->GetText() != first; }, 6))
      << "the second was never named";
}

// A card taken as the room ends would still be named over the top of the next room, where its monsters come in.
TEST_F(HudTest, TheNewAbilityLineGoesWithTheRoomItWasTakenIn) {
  const auto hud = Hud();
  const auto line = NewAbilityLine(hud);
  SetNextRooms("s........\n.........\n....@....");
  Get<DeathFactory>()->KillEntity(Enemies().front()->Id);
  WaitForStage(GameStage::AfterBattle);
  view->OnNewEffectSelect("TrainerHpBoost");
  player.Wait(0.5f);
  ASSERT_GT(line->alpha, 0);
  const Ref<EntityManager> room = Entities();
  WalkIntoTheGate();
  ASSERT_TRUE(StepUntil([&] { return !room && Entities() && Hero(); }, 10));
  EXPECT_EQ(line->alpha, 0);
}

TEST_F(HudTest, TheKeysTakeThePlaceOfTheLevelBarForAMoment) {
  const auto hud = Hud();
  const auto keys = hud->GetTransform()->FindDescendant("roomNumber")->GetComponent<CanvasGroup>();
  const auto levelBar = hud->GetTransform()->Find("expBar")->GetSceneObject();
  hud->PlayFadeKeysAnimation();
  player.Wait(1);
  EXPECT_EQ(keys->alpha, 1);
  EXPECT_FALSE(levelBar->ActiveSelf());
  player.Wait(2);
  EXPECT_EQ(keys->alpha, 0);
  EXPECT_TRUE(levelBar->ActiveSelf());

  hud->PlayFadeKeysAnimation();
  player.Wait(1);
  hud->RefreshAll(0, 0.5f);
  EXPECT_EQ(keys->alpha, 0) << "a change of experience brings the bar back at once";
  EXPECT_TRUE(levelBar->ActiveSelf());
  EXPECT_TRUE(hud->GetTransform()->Find("gold")->GetSceneObject()->ActiveSelf()) << "outside the modes, gold counts";
}

// A level gained fills the bar, names the new level, and then shows how far the new one has filled, rather than stand
// empty until the next kill: the room's own experience, as it is won, may bring a level and more with it.
TEST_F(HudTest, ALevelGainedShowsWhatTheNewLevelHasFilled) {
  const auto hud = Hud();
  const auto bar = hud->GetTransform()->Find("expBar")->GetComponent<ContinuousAnimatedProgressBar>();
  const auto label = hud->GetTransform()->Find("expBar/levelText")->GetComponent<Text>();
  const int level = Progress().PlayerLevel;
  hud->RefreshAll(level, 0.8f);
  StepSeconds(1);
  ASSERT_NEAR(bar->ViewProgress(), 0.8f, 0.01f);

  hud->RefreshAll(level + 1, 0.4f);
  EXPECT_TRUE(StepUntil([&] { return bar->ViewProgress() > 0.99f; }, 1.2f))
      << "the bar fills before the new level shows";
  StepSeconds(1);
  EXPECT_EQ(label->GetText(), fmt::format("Level {}", level + 2)) << "the run counts its levels from 0";
  EXPECT_NEAR(bar->ViewProgress(), 0.4f, 0.01f);
}

TEST_F(HudTest, TheRoomLineShowsOnlyWithARoomNumber) {
  const auto hud = Hud();
  const auto shown = [&] {
    std::string line;
    for (const Ref<Text>& text :
         hud->GetTransform()->FindDescendant("roomNumber")->GetComponentsInChildren<Text>(true)) {
      if (text->IsActiveAndEnabled()) line += (line.empty() ? "" : " ") + text->GetText();
    }
    return line;
  };
  RoomLevelView::SetLevelIndex(2);
  EXPECT_EQ(shown(), "Room 3");
  RoomLevelView::SetLevelIndex(std::nullopt);
  EXPECT_EQ(shown(), "") << "the last room of a stage has no number, and no label without one";
}

// Each ability that brings an icon lays the strip out afresh: the icons already there go on showing what they showed,
// the armour of a running hero among them, rather than vanish or stand full until their ability next reports.
TEST_F(HudTest, TheAbilityIconsKeepWhatTheyShowAsANewOneJoinsThem) {
  struct Icon {
    bool shown;
    float fill;
  };
  const auto icons = [] {
    std::vector<Icon> strip;
    const Ref<ScreenBase> screen = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::AbilityIconsViewScreen);
    for (const Ref<AbilityIconView>& view : screen->GetComponentsInChildren<AbilityIconView>(true)) {
      const Ref<Image> filled = view->GetTransform()->Find("filledIcon")->GetComponent<Image>();
      strip.push_back({view->GetSceneObject()->ActiveInHierarchy(), filled->fillAmount});
    }
    return strip;
  };
  GiveEffect("MovingTarget");
  Input::PostKey(KeyCode::W, KeyPhase::Down);
  StepSeconds(0.3f);
  ASSERT_EQ(icons().size(), 1u);
  ASSERT_TRUE(icons().back().shown) << "the armour holds while he runs";
  const float fill = icons().back().fill;

  GiveEffect("FireRing");
  StepSeconds(0.1f);
  ASSERT_EQ(icons().size(), 2u);
  EXPECT_TRUE(icons().front().shown) << "he runs on, and his armour with him";
  EXPECT_EQ(icons().front().fill, fill);

  Input::PostKey(KeyCode::W, KeyPhase::Up);
  StepSeconds(0.3f);
  EXPECT_FALSE(icons().front().shown) << "he has stopped";
}

// The gate is where the hero must go: as the fight of a room 17 rows long begins, its doors show whole under the HUD's
// top row, in a tall window and in a wide one, whose camera climbs to show the whole room. There the camera stays put,
// and the wave line, and the room's number, which shows as a room ends while he walks up to them, stay off them too, in
// a wide window, a nearly square one and one of 4:5 alike (there the number would stand over the doors).
TEST_F(TallRoomHudTest, AsTheFightBeginsTheGateShowsUnderTheTopRow) {
  const Vector2Int before = Screen::Size();
  PlayQuietTallRoom();
  RoomLevelView::SetLevelIndex(2);
  Hud()->GetWavePanel()->ChangeWaveObjectState(true);
  Hud()->GetWavePanel()->UpdateWavesCountWithMax(0, 1);
  constexpr float kDoorHeight = 3;
  for (const Vector2Int window :
       {before, Vector2Int{1280, 720}, {1920, 1080}, {1000, 1000}, {1280, 960}, {800, 1000}, {700, 1000}}) {
    Screen::SetSize(window);
    player.Wait(1.5f);
    const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
    const std::optional<Rect> top = Hud()->TopPanelScreenRect();
    ASSERT_TRUE(top);
    Hud()->PlayFadeKeysAnimation();
    player.Wait(0.5f);
    const std::optional<Rect> number = Hud()->RoomNumberScreenRect(), waves = Hud()->WaveLineScreenRect();
    ASSERT_TRUE(number && waves);
    const std::string where = ShapeName(window);
    for (const int column : {2, 4, 6}) {
      const Vector3 doorFoot = CellCenter(column, 16) + Vector3{0, 0, 1.5f};
      const Vector3 foot = camera->WorldToScreenPoint(doorFoot);
      const Vector3 head = camera->WorldToScreenPoint(doorFoot + Vector3{0, kDoorHeight, 0});
      EXPECT_LT(head.y, top->YMin()) << where << ", column " << column;
      const Rect door = Rect::MinMax({foot.x - 1, foot.y}, {foot.x + 1, head.y});
      if (window == before) continue;
      EXPECT_FALSE(door.Overlaps(*number)) << where << ", the number over column " << column;
      EXPECT_FALSE(door.Overlaps(*waves)) << where << ", the waves over column " << column;
    }
  }
}

// A window about 3:2 or wider leaves forest beside the room, and the line that names a new ability stands there: across
// the top, it would hide the level bar, and in a wide window it would all but meet the gate just under the row.
TEST_F(TallRoomHudTest, BesideTheRoomTheNewAbilityLineHidesNeitherTheTopRowNorTheRoom) {
  PlayQuietTallRoom();
  const Ref<CanvasGroup> line = NewAbilityLine(Hud());
  const Ref<CanvasGroup> levelBar = LevelBar(Hud());
  constexpr float kWallHeight = 3;
  for (const Vector2Int window : {Vector2Int{1280, 720}, {2560, 1080}, {1920, 1080}}) {
    Screen::SetSize(window);
    player.Wait(1.5f);
    Get<AbilitiesViewManager>()->OnNewEffectSelect("TrainerHpBoost");
    const std::string where = ShapeName(window);
    ASSERT_TRUE(StepUntil([&] { return WordsAlpha(line) == 1; }, 2)) << where;
    const std::optional<Rect> shown = Hud()->NewAbilityLineScreenRect(), top = Hud()->TopPanelScreenRect();
    ASSERT_TRUE(shown && top) << where;
    EXPECT_FALSE(shown->Overlaps(*top)) << where;
    EXPECT_EQ(levelBar->alpha, 1) << where << ": the level bar steps aside for nothing";
    // The room's sides, from the near wall to the gate's, and as high as a wall or a door.
    const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
    for (const int row : {0, 4, 8, 12, 16}) {
      for (const float side : {-1.0f, 1.0f}) {
        const Vector3 foot = CellCenter(side < 0 ? 0 : 8, row) + Vector3{side, 0, 0};
        const Vector2 low = camera->WorldToScreenPoint(foot).XY();
        const Vector2 high = camera->WorldToScreenPoint(foot + Vector3{0, kWallHeight, 0}).XY();
        EXPECT_FALSE(shown->Contains(low) || shown->Contains(high)) << where << ", row " << row << ", side " << side;
      }
    }
    ASSERT_TRUE(StepUntil([&] { return line->alpha == 0; }, 6)) << where;
  }
}

}  // namespace
}  // namespace torvane
