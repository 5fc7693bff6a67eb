#include "engine/base/format.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/shown_elements.h"
#include "game/battle/components/state_components.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/presentation/characters/rendering/blob_shadow.h"
#include "game/ui/run/bars/hp_bars_screen.h"
#include "game/ui/screens/camera_manager.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "support/game/encounters_test.h"

namespace torvane {
namespace {

// Seen from above and behind, a hero a cell and a half from her already stands against her: there she must answer, from
// any side, and not before. Her circle on the ground shows how near that is, and goes once she has answered.
class AngelCircleTest : public EncounterRoomTest {
 protected:
  Ref<Entity> MeetAt(Vector3 offset, std::string_view npc = "Angel") {
    PlayRoom(R"(
      .........
      ....N....
      .........
      .........
      .........
      ....@....
      .........)",
             fmt::format("{{N: {{npc: {}}}}}", npc));
    player.Wait(3);
    const Ref<Entity> angel =
        Entities()->QueryEntities<NeutralNpcComponent>(EntityGroupNames::NeutralNpc).ToList().at(0);
    EXPECT_TRUE(Circle(angel)) << "Nothing shows how near she answers";
    EXPECT_TRUE(HeroIsFree()) << "She answered from across the room";
    WalkHeroUpTo(PositionOf(angel) + offset);
    player.Wait(2);
    return angel;
  }

  static bool Circle(const Ref<Entity>& angel) {
    const Ref<Transform> circle = angel->GameObjectController->GetTransform()->Find("questionVfx/meetingCircle");
    const Ref<SpriteRenderer> drawn = circle ? circle->GetSceneObject()->GetComponent<SpriteRenderer>() : nullptr;
    return drawn && drawn->IsActiveAndEnabled() && drawn->visible;
  }
};

// As he walks up to her from beside or behind, she answers when his shadow meets the outer edge of her circle: both lie
// on the ground, so the tilted camera shows them meet as they do. From the front, where the camera draws his body over
// the ground beyond his feet, she answers a unit and a half further out, as his body comes over her circle.
struct CircleSide {
  const char* name;
  Vector3 way;
  /// How much further than where his shadow meets her circle she answers.
  float beyond;
};

void PrintTo(const CircleSide& side, std::ostream* out) { *out << side.name; }

class AngelCircleEdgeTest : public AngelCircleTest, public testing::WithParamInterface<CircleSide> {
 protected:
  /// The ring's line fades out a little inside the edge of its picture.
  static constexpr float kRingOuterEdge = 0.96f;
  static constexpr float kStride = 0.05f;

  static float CircleReach(const Ref<Entity>& angel) {
    const Ref<Transform> circle = angel->GameObjectController->GetTransform()->Find("questionVfx/meetingCircle");
    return circle->GetSceneObject()->GetComponent<SpriteRenderer>()->size.x * circle->LossyScale().x / 2 *
           kRingOuterEdge;
  }

  static float ShadowReach() {
    const Ref<BlobShadow> shadow = Hero()->GameObjectController->GetTransform()->GetComponentInChildren<BlobShadow>();
    return shadow->GetTransform()->LossyScale().x / 2;
  }
};

TEST_P(AngelCircleEdgeTest, AnswersWhenHeMeetsHerCircle) {
  const Vector3 side = GetParam().way.Normalized();
  const Ref<Entity> angel = MeetAt(side * 6);
  const float meets = CircleReach(angel) + ShadowReach() + GetParam().beyond;
  float distance = 6;
  while (HeroIsFree() && distance > 2) {
    distance -= kStride;
    Place(Hero(), PositionOf(angel) + side * distance);
    Step(1);
  }
  EXPECT_NEAR(distance, meets, 2 * kStride) << "She answered " << distance << " away, not " << meets;
}

INSTANTIATE_TEST_SUITE_P(Sides, AngelCircleEdgeTest,
                         testing::Values(CircleSide{"Below", {0, 0, -1}, 1.5f}, CircleSide{"Beside", {1, 0, 0}, 0},
                                         CircleSide{"AboveAside", {-1, 0, 1}, 0}, CircleSide{"Above", {0, 0, 1}, 0}),
                         [](const testing::TestParamInfo<CircleSide>& info) { return info.param.name; });

/// Where the hero stops, from her centre, and whether she answers him there.
struct AngelApproach {
  const char* name;
  Vector3 offset;
  bool answers;
};

void PrintTo(const AngelApproach& approach, std::ostream* out) { *out << approach.name; }

class AngelApproachTest : public AngelCircleTest, public testing::WithParamInterface<AngelApproach> {};

TEST_P(AngelApproachTest, AnswersAHeroInHerCircleAndThenHidesIt) {
  const Ref<Entity> angel = MeetAt(GetParam().offset);
  EXPECT_EQ(player.IsScreenOpen(ScreensNames::BlessingScreen), GetParam().answers);
  EXPECT_EQ(HeroIsFree(), !GetParam().answers);
  EXPECT_EQ(Circle(angel), !GetParam().answers);
}

INSTANTIATE_TEST_SUITE_P(Spots, AngelApproachTest,
                         testing::Values(AngelApproach{"BelowHer", {0, 0, -3.2f}, true},
                                         AngelApproach{"HisBodyOverHerCircle", {0, 0, -4.2f}, true},
                                         AngelApproach{"AtHerSide", {1.8f, 0, -2.6f}, true},
                                         AngelApproach{"OutsideHerCircle", {4.5f, 0, -2}, false}),
                         [](const testing::TestParamInfo<AngelApproach>& info) { return info.param.name; });

class AngelFaceTest : public AngelCircleTest {
 protected:
  static constexpr float kStride = 0.1f;

  /// His bar hangs under his feet, out of her face, whole.
  static void ExpectUnderHisFeet(const Ref<Entity>& npc, const std::string& where) {
    const std::optional<Rect> bar = HeroBar();
    ASSERT_TRUE(bar) << where;
    const float feet = Get<CameraManager>()->GetCamera()->WorldToScreenPoint(PositionOf(Hero())).y;
    EXPECT_LT(bar->YMax(), feet) << "Not under his feet " << where;
    EXPECT_FALSE(BarCovers(npc)) << "Over her " << where;
    EXPECT_FLOAT_EQ(HeroBarAlpha().value_or(0), 1) << "Faded " << where;
  }

  /// His bar hangs over his head, whole.
  static void ExpectOverHisHead(const std::string& where) {
    const std::optional<Rect> bar = HeroBar();
    ASSERT_TRUE(bar) << where;
    const float head = Get<CameraManager>()->GetCamera()->WorldToScreenPoint(PositionOf(Hero()) + Vector3::Up * 2).y;
    EXPECT_GT(bar->YMin(), head) << "Not over his head " << where;
    EXPECT_FLOAT_EQ(HeroBarAlpha().value_or(0), 1) << "Faded " << where;
  }

  static std::optional<Rect> HeroBar() {
    const Ref<HPBarsScreen> screen = Get<ScreenManager>()->GetLoadedScreen<HPBarsScreen>(ScreensNames::HPBars);
    return screen ? screen->PlayerBarScreenRect() : std::nullopt;
  }

  /// How opaque the hero's bar is drawn, from what shows within it; empty while he has none. The HUD's planes that
  /// span the screen are centred inside it once he stands in the middle, and are not his bar.
  static std::optional<float> HeroBarAlpha() {
    const std::optional<Rect> bar = HeroBar();
    if (!bar) return std::nullopt;
    std::optional<float> alpha;
    for (const ShownElement& element : CollectShownElements()) {
      const Rect shown = element.rect->ScreenRect();
      const bool within = shown.XMin() >= bar->XMin() && shown.XMax() <= bar->XMax() && shown.YMin() >= bar->YMin() &&
                          shown.YMax() <= bar->YMax();
      if (within) alpha = std::max(alpha.value_or(0), element.alpha);
    }
    return alpha;
  }

  /// Whether the hero's bar lies over her on the screen, as the camera frames the two now.
  static bool BarCovers(const Ref<Entity>& npc) {
    const std::optional<Rect> bar = HeroBar();
    const Ref<SkinnedMeshRenderer> body = npc->GameObjectController->GetComponentInChildren<SkinnedMeshRenderer>();
    return bar && body && Get<CameraManager>()->GetCamera()->WorldToScreenRect(body->GetBounds()).Overlaps(*bar);
  }

  /// Walking straight up to her from across the room, where his bar first comes over her, from her centre; empty if
  /// she answers him first.
  std::optional<Vector3> WhereHisBarMeetsHer(const Ref<Entity>& npc) {
    Place(Hero(), PositionOf(npc) + Vector3{0, 0, -9});
    player.Wait(0.5f);
    for (Vector3 offset{0, 0, -9}; HeroIsFree() && offset.z < 0; offset.z += kStride) {
      Place(Hero(), PositionOf(npc) + offset);
      Step(1);
      if (BarCovers(npc)) return offset;
    }
    return std::nullopt;
  }
};

// The bar over his head comes over her face as he walks up to her from below; it slides under his feet, where it hides
// nothing and stays whole (faded over her face, it would still lie on it), and comes back over his head as he leaves.
TEST_F(AngelFaceTest, TheHerosBarSlidesUnderHisFeetOutOfHerFaceAsHeWalksUpToHer) {
  const Ref<Entity> angel = MeetAt({0, 0, -9});
  ExpectOverHisHead("across the room");
  const std::optional<Vector3> over = WhereHisBarMeetsHer(angel);
  ASSERT_TRUE(over) << "His bar never came over her before she answered";
  player.Wait(0.5f);
  ASSERT_TRUE(HeroIsFree());
  ExpectUnderHisFeet(angel, Format("at {0} as he walked up to her", over->z));
  // Met, she stands there still as the camera comes back from her face, which would bring the bar over his head onto
  // hers; then, her blessing given, she rises and is gone, and his bar goes back over his head.
  Place(Hero(), PositionOf(angel) + Vector3{0, 0, -3.2f});
  player.Wait(3 + kDealing);
  ASSERT_TRUE(player.CanTap("card2")) << "she did not answer";
  player.Tap("card2");
  ASSERT_TRUE(player.WaitUntil(HeroIsFree, kPatience));
  player.Wait(0.3f);
  ExpectUnderHisFeet(angel, "once she had answered");
  player.Wait(1.5f);
  ExpectOverHisHead("once her blessing was given and she had gone");
  Place(Hero(), PositionOf(angel) + Vector3{0, 0, -9});
  player.Wait(0.5f);
  ExpectOverHisHead("once he left her");
}

// Once she has risen and gone, his bar stands over his head wherever he waits below the place where she stood: shrunk
// to nothing there, she would still hold it under his feet at the one spot where it came over her.
TEST_F(AngelFaceTest, TheHerosBarStandsOverHisHeadBelowWhereSheStoodOnceSheHasGone) {
  const Ref<Entity> angel = MeetAt({0, 0, -3.2f});
  ASSERT_TRUE(player.WaitUntil([&] { return player.CanTap("card2"); }, kPatience)) << "she did not answer";
  player.Tap("card2");
  ASSERT_TRUE(player.WaitUntil(HeroIsFree, kPatience));
  player.Wait(2);
  for (float x = -2; x <= 2; x += 0.5f) {
    for (float z = -2; z >= -5; z -= 0.5f) {
      Place(Hero(), PositionOf(angel) + Vector3{x, 0, z});
      player.Wait(0.6f);
      ExpectOverHisHead(Format("at {0}, {1} once she had gone", x, z));
    }
  }
}

class NeutralFaceTest : public AngelFaceTest, public testing::WithParamInterface<const char*> {};

// A devil, or an angel, stands by while the hero reads his health: beside her, above her or below and aside, his bar
// leaves her face clear over his head. Only where it would come over her, as he walks straight up to her, does it go
// under his feet.
TEST_P(NeutralFaceTest, TheHerosBarMovesOnlyWhereItWouldHideHerFace) {
  const Ref<Entity> npc = MeetAt({0, 0, -9}, GetParam());
  const std::optional<Vector3> meets = WhereHisBarMeetsHer(npc);
  ASSERT_TRUE(meets) << "His bar never came over her before she answered";
  // Where it meets her, a step short of that, and around her.
  for (const Vector3 offset : {*meets, *meets - Vector3{0, 0, 1}, Vector3{4.5f, 0, -3}, Vector3{4.5f, 0, 0},
                               Vector3{-4.5f, 0, 0}, Vector3{0, 0, 4}}) {
    // From across the room, as he would walk there, so that she has not answered him yet.
    Place(Hero(), PositionOf(npc) + Vector3{0, 0, -9});
    player.Wait(0.5f);
    Place(Hero(), PositionOf(npc) + offset);
    player.Wait(0.6f);
    ASSERT_TRUE(HeroIsFree()) << "she answered at " << offset.x << ", " << offset.z;
    const std::string where = Format("at {0}, {1}", offset.x, offset.z);
    if (offset == *meets) {
      ExpectUnderHisFeet(npc, where);
    } else {
      EXPECT_FALSE(BarCovers(npc)) << "Over her " << where;
      ExpectOverHisHead(where);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Neutrals, NeutralFaceTest, testing::Values("Angel", "Demon"));

}  // namespace
}  // namespace torvane
