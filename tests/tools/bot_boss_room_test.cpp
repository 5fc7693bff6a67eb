#include "drive/autoplay.h"
#include "drive/game_access.h"
#include "engine/assets/prefabs.h"
#include "engine/async/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/battle/ai/aims/aim_area_views.h"
#include "game/battle/ai/attacks/jump_attack_state.h"
#include "game/battle/ai/monster_ai.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/shells/shell_view.h"
#include "support/game/room_test.h"
#include "support/row_names.h"

namespace torvane {
namespace {

/// Moves its object at a steady speed, frame by frame.
struct Flying : Component {
  void Update() override { GetTransform()->SetPosition(GetTransform()->Position() + velocity * Time::DeltaTime()); }
  Vector3 velocity;
};

/// The bot set down in the open middle of a room whose one monster stands still far off and hurts only by touch.
class BotBossRoomTest : public RoomTest {
 protected:
  void PlayOpenRoom(std::string_view monster) {
    PlayRoom("....m....\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n.........",
             fmt::format("{{m: {}}}", monster));
    Toughen(Hero());
    Toughen(First(Enemies()));
    Pacify(First(Enemies()));
    // Placed before the bot's first look, that it does not take the leap for a walk of his, with clear ground round
    // him, so that a boss's room gives him no wall to step away from.
    Place(Hero(), CellCenter(4, 3));
  }

  /// In a slime king's open room, a shell flies past the hero across the room at 10 m/s, `offset` from his middle as it
  /// passes him, with a body of `radius` (none at 0): how far he steps from where he stood while it flies.
  float HowFarHeStepsFromAShell(Vector3 offset, float radius) {
    PlayOpenRoom("slime_king");
    const Vector3 stood = PositionOf(Hero());
    constexpr float kSpeed = 10, kStart = 6;
    const Ref<SceneObject> body = SceneObject::Create("shell");
    body->AddComponent<ShellView>();
    if (radius > 0) body->AddComponent<SphereCollider>()->SetRadius(radius);
    body->GetTransform()->SetPosition(stood + offset - Vector3{kStart, 0, 0});
    // It flies on at every frame, as a shell does: one moved only between the bot's turns would lie still for a look
    // now and then, as a mine does.
    body->AddComponent<Flying>()->velocity = {kSpeed, 0, 0};
    float moved = 0;
    for (int turn = 0; turn < 12; ++turn) {
      player.Autoplay(0.1f);
      moved = std::max(moved, Vector3::Distance(PositionOf(Hero()).WithY(0), stood.WithY(0)));
    }
    return moved;
  }
};

class BotClosingInTest : public BotBossRoomTest, public testing::WithParamInterface<const char*> {};

// He shoots from where he stands. Every few seconds he closes in on a monster, in case a wall is between them, but not
// on a boss whom his shots hurt: near the slime king, he would take the ring of orbs that the king throws as he lands
// from a leap, and his slam, too soon to step out of them; near the sun pharaoh, whose body is no bigger than a
// golem's, his ring of fireballs.
TEST_P(BotClosingInTest, ClosesInOnlyOnAMonsterThatIsNoBoss) {
  const std::string_view monster = GetParam();
  PlayOpenRoom(monster);
  const float before = Apart(Hero(), First(Enemies()));
  const float health = Health(First(Enemies()));
  for (int turn = 0; turn < 30; ++turn) player.Autoplay(0.1f);
  ASSERT_LT(Health(First(Enemies())), health) << "his shots did not reach it";
  if (monster != "moss_slime") {
    EXPECT_GT(Apart(Hero(), First(Enemies())), before - 0.2f) << "he closed in on the boss";
  } else {
    EXPECT_LT(Apart(Hero(), First(Enemies())), before - 0.5f) << "he never closed in";
  }
}

INSTANTIATE_TEST_SUITE_P(Monsters, BotClosingInTest, testing::Values("slime_king", "sun_pharaoh", "moss_slime"),
                         RowNamedByItsId());

/// A shell that flies past him, as `HowFarHeStepsFromAShell` flies it.
struct Pass {
  const char* name;
  Vector3 offset;
  float radius;
  bool sidesteps;
  /// What he did wrong, where he did.
  const char* fault;
};

class BotShellReachTest : public BotBossRoomTest, public testing::WithParamInterface<Pass> {};

// He steps out of the way of a shell that would touch him, and only of one: stepping out of the way of one that passes
// him by, he would leave the ground where he stands and shoots for nothing, and often step into harm.
// - A shell that flies at him at the height of his body is stepped out of; one high over his head, as the monsters'
//   eggs and sprays fly at the top of their arcs, passes over him.
// - A shell flying past him a metre and a half off, middle to middle, misses him if it is a plain shot; a big orb, as
//   the dread king throws, would touch him there.
TEST_P(BotShellReachTest, StepsOutOfTheWayOfAShellOnlyWhereItWouldTouchHim) {
  const Pass& pass = GetParam();
  const float moved = HowFarHeStepsFromAShell(pass.offset, pass.radius);
  if (pass.sidesteps) {
    EXPECT_GT(moved, 0.3f) << pass.fault;
  } else {
    EXPECT_LT(moved, 0.2f) << pass.fault;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Passes, BotShellReachTest,
    testing::Values(
        Pass{"AtHisChest", {0, 1, 0}, 0, true, "he stood in the way of a shell at his height"},
        Pass{"OverHisHead", {0, 8, 0}, 0, false, "he stepped out of the way of a shell that flew over him"},
        Pass{"PlainShot", {0, 1, 1.5f}, 0.35f, false, "he stepped out of the way of a shot that passed him by"},
        Pass{"BigOrb", {0, 1, 1.5f}, 0.7f, true, "he stood in the way of a big orb"}),
    RowNamedByItsName());

// A boss's body that would touch him weighs as a blow about to fall, for its touch hurts as surely: out of a row of
// circles drawn below him, as the dread king's eggs fall, he steps aside rather than up into the king who stands above
// him. Weighed by its closeness alone, the body would cost him less than the circles that he would leave by it.
TEST_F(BotBossRoomTest, StepsOutOfCirclesAsideRatherThanIntoABossBody) {
  PlayOpenRoom("slime_king");
  const Vector3 stood = PositionOf(Hero());
  Place(First(Enemies()), stood + Vector3{0, 0, 3.6f});
  for (const Vector3 offset : {Vector3{-1.5f, 0, -0.5f}, Vector3{0, 0, -1}, Vector3{1.5f, 0, -0.5f}}) {
    const Ref<AimCircleView> circle =
        Instantiate(Prefabs::Get("prefabs/aims/feedRedAOEScale"))->GetComponent<AimCircleView>();
    circle->UpdateAim(stood + offset, 2);
  }
  const float touching = drive::LookAtRoom().heroRadius + drive::LookAtRoom().enemies.front().radius;
  float nearest = Apart(Hero(), First(Enemies()));
  for (int turn = 0; turn < 10; ++turn) {
    player.Autoplay(0.1f);
    nearest = std::min(nearest, Apart(Hero(), First(Enemies())));
  }
  EXPECT_GT(Vector3::Distance(PositionOf(Hero()).WithY(0), stood.WithY(0)), 1) << "he stood in the circles";
  EXPECT_GT(nearest, touching + 0.2f) << "he stepped into the king's body";
}

struct Wedge {
  const char* name;
  /// Which way the wedge points from its apex, 3 m to his right: a turn about the vertical from straight up the room.
  float facing;
  bool stepsOut;
};

class BotWedgeTest : public BotBossRoomTest, public testing::WithParamInterface<Wedge> {};

// The ember dragon's breath covers a wedge of 70 degrees out to 10 m from his mouth, as its telegraph shows: in it the
// hero steps out, and beside it or behind it he stands and shoots. Taken for its whole circle, the breath would drive
// him from all the ground round the dragon, where he stands out of its way.
TEST_P(BotWedgeTest, StepsOutOfABreathOnlyInItsWedge) {
  PlayOpenRoom("slime_king");
  const Vector3 stood = PositionOf(Hero());
  const Ref<AimCircleZoneView> wedge =
      Instantiate(Prefabs::Get("prefabs/aims/feedRedCone"))->GetComponent<AimCircleZoneView>();
  wedge->UpdateAim(stood + Vector3{3, 0, 0}, Quaternion::Euler(0, GetParam().facing, 0), 10, 70);
  float moved = 0;
  for (int turn = 0; turn < 10; ++turn) {
    player.Autoplay(0.1f);
    moved = std::max(moved, Vector3::Distance(PositionOf(Hero()).WithY(0), stood.WithY(0)));
  }
  if (GetParam().stepsOut) {
    EXPECT_GT(moved, 1) << "he stood in the breath";
  } else {
    EXPECT_LT(moved, 0.2f) << "he stepped out of ground that the breath does not reach";
  }
}

INSTANTIATE_TEST_SUITE_P(Facings, BotWedgeTest,
                         testing::Values(Wedge{"AtHim", -90, true}, Wedge{"Away", 90, false},
                                         Wedge{"UpTheRoom", 0, false}),
                         RowNamedByItsName());

/// The bot in a room with a monster that leaps at him, as a slime king does.
class BotLeapTest : public RoomTest {
 protected:
  void Face(const std::string& grid, const std::string& legend) {
    monster = FaceAFightingMonster(grid, legend);
    ai = AIComponent::Of(monster);
  }
  bool Leaps() const { return ai->CurrentState().Is<JumpAttackState>(); }
  static bool SeenLeaping() {
    const std::vector<drive::Battlefield::Enemy> enemies = drive::LookAtRoom().enemies;
    return !enemies.empty() && enemies.front().leaping;
  }

  Ref<Entity> monster;
  Ref<MonsterAI> ai;
};

// He sees a monster in mid-leap, which comes down on its mark and hurts nobody on its way, until it lands.
TEST_F(BotLeapTest, SeesAMonsterInMidLeap) {
  Face("....d....\n.........\n.........\n.........\n....@....", "{d: bog_toad}");
  EXPECT_FALSE(SeenLeaping());
  ASSERT_TRUE(StepUntil([&] { return Leaps() && SeenLeaping(); }, 20)) << "the toad never leapt";
  EXPECT_FALSE(drive::LookAtRoom().telegraphs.empty()) << "its landing was not marked";
  ASSERT_TRUE(StepUntil([&] { return !Leaps(); }, 5)) << "the toad never landed";
  EXPECT_FALSE(SeenLeaping());
}

// A monster that leaps at him from further off than it reaches comes down short of him, on its mark, and its body
// hurts nobody on the way: he stands and shoots. Taking the leap for a charge that flies on past its mark, he would
// step aside for nothing, and, by a wall, on along its line into a corner, where the slam of a king's leap catches him.
TEST_F(BotLeapTest, StandsWhileALeapComesDownShortOfHim) {
  Face(
      ".........\n.........\n.........\n.........\n....d....\n.........\n.........\n.........\n.........\n"
      ".........\n.........\n....@....\n.........",
      "{d: bog_toad}");
  // It leaps from where it stands, and comes down 4 m short of him, out of its circle's reach.
  Params(monster).SetString(CharacteristicsNames::TypeAI, "");
  ai->InitStates(ai->GetCharacteristicsComponent());
  const Vector3 stood = PositionOf(Hero());
  float aside = 0;
  bool leapt = false;
  for (float played = 0; played < 20 && !(leapt && !Leaps()); played += 0.1f) {
    player.Autoplay(0.1f);
    leapt = leapt || Leaps();
    if (leapt) aside = std::max(aside, std::abs(PositionOf(Hero()).x - stood.x));
  }
  ASSERT_TRUE(leapt) << "the toad never leapt";
  EXPECT_LT(aside, 0.2f) << "he stepped aside from a leap that came down short of him";
}

}  // namespace
}  // namespace torvane
