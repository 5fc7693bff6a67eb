#include <functional>

#include "drive/autoplay.h"
#include "drive/game_access.h"
#include "engine/async/time.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/battle/ai/aims/aim_area_views.h"
#include "game/battle/ai/aims/aim_line_views.h"
#include "game/battle/ai/aims/zone_indicator_view.h"
#include "game/battle/ai/attack_types.h"
#include "game/battle/ai/attacks/attack_state.h"
#include "game/battle/ai/attacks/before_attack_state.h"
#include "game/battle/ai/attacks/jump_attack_state.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/ai/states/imposed_states.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/components/state_components.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/game_constants.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/effects/attacks/attack_lists.h"
#include "game/effects/base_effect.h"
#include "game/effects/effect_roles.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/shells/shell_view.h"
#include "game/presentation/vfx/crack_spawner.h"
#include "support/game/room_test.h"
#include "support/row_names.h"

namespace torvane {
namespace {

namespace Names = CharacteristicsNames;

/// A lobber at the far end of the room, the hero seven rows before him.
constexpr const char* kLobbersRoom =
    "....v....\n.........\n.........\n.........\n.........\n.........\n.........\n....@....";

class TelegraphTest : public RoomTest {
 protected:
  /// Plays the room, and watches the first monster to come.
  void Face(const std::string& grid, const std::string& legend = "{a: thistle_archer}") {
    monster = FaceAFightingMonster(grid, legend);
    ai = monster->GetComponent<AIComponent>()->AI;
    if (!std::exchange(_countingSpawns, true)) {
      Get<GamePool>()->ShellViewPool->OnObjectSpawned.Subscribe(
          _spawnCounter, [this](const std::string&, const Ref<ShellView>& view) { ++_spawns[view.InstanceId()]; });
    }
  }

  /// Keeps the monster where it stands: it only attacks.
  void StandStill() {
    Params(monster).SetString(Names::TypeAI, "");
    ai->InitStates(ai->GetCharacteristicsComponent());
  }

  /// One shell's flight. The pool hands the view of a shell that has come down to the next one thrown, often in the
  /// same step: two shells on one view are two flights, told apart by how often the view had been handed out.
  struct ShellFlight {
    uint64_t view = 0;
    int spawn = 0;
    auto operator<=>(const ShellFlight&) const = default;
  };
  using ShellsInTheAir = std::map<ShellFlight, Ref<ShellView>>;

  /// The first of two archers strikes three squares on the hero's cell, one after another, and has struck the first;
  /// the second keeps the room from being won.
  void StrikeThreeSquaresOnTheHero(float betweenStrikes) {
    Face("a.......a\n.........\n.........\n.........\n....@....\n.........");
    for (const Ref<Entity>& other : Enemies()) {
      if (other != monster) Pacify(other);
    }
    Params(monster).SetString(Names::TypeAI, "");
    Params(monster).SetString(Names::AttackType, "SquareAreaRoomAtt");
    Params(monster).SetString(Names::AttackFeedback, "feedRedSquareDown");
    Params(monster).SetString(Names::ShellType, "vfx_fissure");
    Params(monster).SetFloat(Names::ShellDelay, betweenStrikes);
    Params(monster).SetFloat(Names::DmgAreaLength, 2);
    Params(monster).SetFloat(Names::DmgAreaWidth, 2);
    Params(monster).SetString(Names::DmgAreaSpawnPoints, "(4,0,1);(4,0,1);(4,0,1)");
    ai->InitStates(ai->GetCharacteristicsComponent());
    const float health = Health(Hero());
    ASSERT_TRUE(StepUntil([&] { return Health(Hero()) < health; }, 8)) << "the first square never hurt the hero";
  }

  /// Where the lobbed shells that fly now come down: each one's last place in the air, once all have landed; and how
  /// many came down where no circle lay any more.
  struct Landings {
    std::vector<Vector3> points;
    int unmarked = 0;
  };
  Landings WhereTheShellsComeDown() {
    std::map<ShellFlight, Vector3> landings;
    std::set<ShellFlight> flying, wasFlying;
    std::vector<Vector3> circles = CirclesShown();
    Landings result;
    for (float waited = 0; waited < 4 && (landings.empty() || !flying.empty()); waited += 0.02f) {
      wasFlying = std::exchange(flying, {});
      for (const auto& [flight, shell] : ShellsFlying()) {
        flying.insert(flight);
        landings[flight] = shell->Position().WithY(0);
      }
      for (const ShellFlight& landed : wasFlying) {
        if (!flying.contains(landed) && OffTheCircles(landings[landed], circles) >= 0.5f) ++result.unmarked;
      }
      circles = CirclesShown();
      StepSeconds(0.02f);
    }
    for (const auto& [shell, landing] : landings) result.points.push_back(landing);
    return result;
  }

  /// The shells in the air now, by their flights.
  ShellsInTheAir ShellsFlying() const {
    ShellsInTheAir flying;
    for (const Ref<Renderer>& renderer : Renderer::All()) {
      const auto shell = renderer.IsEmpty() ? nullptr : renderer->GetComponentInParent<ShellView>();
      if (!shell || !shell->GetSceneObject()->ActiveInHierarchy()) continue;
      const auto spawns = _spawns.find(shell.InstanceId());
      flying.try_emplace({shell.InstanceId(), spawns == _spawns.end() ? 0 : spawns->second}, shell);
    }
    return flying;
  }

  /// How far outside the nearest of the telegraph's lanes a point on the ground lies, and that lane's id.
  struct OffTheLanes {
    float distance = std::numeric_limits<float>::infinity();
    uint64_t nearest = 0;
  };
  static OffTheLanes DistanceOffTheLanes(Vector3 point, const std::vector<drive::Battlefield::Lane>& lanes) {
    const Vector3 at = point.WithY(0);
    OffTheLanes off;
    for (const auto& lane : lanes) {
      const Vector3 from = lane.from.WithY(0), to = lane.to.WithY(0);
      const Vector3 along = (to - from).Normalized();
      const Vector3 foot = from + along * std::clamp(Vector3::Dot(at - from, along), 0.f, Vector3::Distance(from, to));
      if (const float away = Vector3::Distance(at, foot) - lane.halfWidth; away < off.distance) off = {away, lane.id};
    }
    return off;
  }

  /// Where the circles on the ground lie.
  static std::vector<Vector3> CirclesShown() {
    std::vector<Vector3> shown;
    for (const Ref<Renderer>& renderer : Renderer::All()) {
      const auto circle = renderer.IsEmpty() ? nullptr : renderer->GetComponentInParent<AimCircleView>();
      const Vector3 at = circle ? circle->GetTransform()->Position().WithY(0) : Vector3::Zero;
      if (circle && circle->GetSceneObject()->ActiveInHierarchy() && !Contains(shown, at)) shown.push_back(at);
    }
    return shown;
  }

  /// How far from the nearest circle a shell came down.
  static float OffTheCircles(Vector3 landing, const std::vector<Vector3>& circles) {
    float nearest = std::numeric_limits<float>::infinity();
    for (const Vector3 circle : circles) nearest = std::min(nearest, Vector3::Distance(circle, landing));
    return nearest;
  }

  Ref<Entity> monster;
  Ref<MonsterAI> ai;

 private:
  /// How often the pool has handed out each shell's view.
  std::map<uint64_t, int> _spawns;
  const Shared<Object> _spawnCounter = New<Object>();
  bool _countingSpawns = false;
};

// A barrage whose spots were all lost before it fell still takes its circles off the floor.
TEST_F(TelegraphTest, ABarrageWithNoSpotsLeftTakesItsTelegraphAway) {
  Face("....a....\n.........\n.........\n.........\n....@....\n.........");
  for (const char* attack : {"DisRandomAreaAtt", "DisRandomAreaSlowdownPeriodicAtt"}) {
    SCOPED_TRACE(attack);
    Params(monster).SetString(Names::TypeAI, "");
    Params(monster).SetString(Names::AttackType, attack);
    Params(monster).SetString(Names::AttackFeedback, "feedRedAOEScale");
    Params(monster).SetInt(Names::AttAreaQuantity, 3);
    Params(monster).SetFloat(Names::AttAreaMeters, 4);
    Params(monster).SetFloat(Names::DmgAreaMeters, 2);
    ai->InitStates(ai->GetCharacteristicsComponent());
    ASSERT_TRUE(StepUntil([&] { return ai->CurrentState().Is<BeforeAttackState>(); }, 8));
    ASSERT_TRUE(StepUntil([&] { return GroundMarks() > 0; }, 1));
    // The spots go just before the blow.
    ASSERT_TRUE(StepUntil(
        [&] {
          if (const auto telegraph = monster->GetComponent<BeforeAttackStateDataComponent>())
            telegraph->SpawnVisualIndicatorData.clear();
          return !ai->CurrentState().Is<BeforeAttackState>();
        },
        5));
    ASSERT_TRUE(StepUntil([&] { return ai->CurrentState().Is<IdleState>(); }, 8));
    StepSeconds(0.5f);
    EXPECT_EQ(GroundMarks(), 0);
  }
}

// A monster that falls between two strikes of his squares strikes no more, though the pool has handed his view to the
// next of his kind before the next strike is due: his marks go with him, and a blow would land unmarked.
TEST_F(TelegraphTest, AFallenMonstersSquaresStrikeNoMoreThoughHisViewRisesAgain) {
  constexpr float kBetweenStrikes = 5;
  ASSERT_NO_FATAL_FAILURE(StrikeThreeSquaresOnTheHero(kBetweenStrikes));
  const Ref<BaseGameObjectController> view = monster->GameObjectController;
  Kill(monster);
  ASSERT_TRUE(StepUntil([&] { return !view->GetSceneObject()->ActiveSelf(); }, 3));
  const Ref<Entity> next = SpawnPooledMonster("thistle_archer", 4, 8);
  Pacify(next);
  ASSERT_EQ(next->GameObjectController, view) << "the next archer rose in a view of his own";
  const float struck = Health(Hero());
  StepSeconds(kBetweenStrikes);
  EXPECT_EQ(Health(Hero()), struck) << "a square struck after its monster fell";
}

// Queen Sarrakh's spread keeps its lines on the ground through the moment between her swing and her spit: one who falls
// in it takes them with her, rather than leave them over her body as her bar empties, for spit that never comes.
TEST_F(TelegraphTest, AMonsterThatFallsAsItSwingsTakesTheLinesOfItsVolleyWithIt) {
  Face("....q....\n.........\n.........\n.........\n.........\n....@....\n.........", "{q: scorpion_queen}");
  Toughen(Hero());
  ASSERT_TRUE(StepUntil([&] { return ai->CurrentState().Is<AttackState>(); }, 8)) << "She never swung";
  ASSERT_GT(GroundMarks(), 0);
  StrikeDownTheEnemies();
  Step();
  EXPECT_EQ(GroundMarks(), 0);
}

// A row of squares waits out the pause: its next strikes would fall on a hero who stands still under it, and cannot
// step aside, while the room's own time stands still.
TEST_F(TelegraphTest, SquaresThatStrikeOneAfterAnotherWaitOutThePause) {
  constexpr float kBetweenStrikes = 1;
  ASSERT_NO_FATAL_FAILURE(StrikeThreeSquaresOnTheHero(kBetweenStrikes));

  const float struck = Health(Hero());
  player.Key("escape");
  ASSERT_TRUE(player.WaitUntil([] { return Time::TimeScale() == 0; }, 2));
  StepSeconds(10 * kBetweenStrikes);
  EXPECT_EQ(Health(Hero()), struck) << "a square struck during the pause";
  player.Key("escape");
  ASSERT_TRUE(player.WaitUntil([] { return Time::TimeScale() > 0; }, 3));
  EXPECT_TRUE(StepUntil([&] { return Health(Hero()) < struck; }, 3 * kBetweenStrikes)) << "the next square never fell";
}

// A lobbed bomb's circle waits out the pause with the bomb in the air, which comes down on it once the room goes on:
// the hero cannot step aside meanwhile, and must still see where it falls.
TEST_F(TelegraphTest, ALobbedBombsCircleWaitsOutThePause) {
  Face(kLobbersRoom, "{v: carrion_vulture}");
  StandStill();
  ASSERT_TRUE(StepUntil([&] { return !ShellsFlying().empty(); }, 8)) << "no bomb was thrown";
  // He runs off to a corner, out of its way, so that it comes down on the ground.
  Place(Hero(), CellCenter(0, 1));
  player.Key("escape");
  ASSERT_TRUE(player.WaitUntil([] { return Time::TimeScale() == 0; }, 2));
  StepSeconds(5);
  EXPECT_FALSE(CirclesShown().empty()) << "the circle went during the pause";
  player.Key("escape");
  ASSERT_TRUE(player.WaitUntil([] { return Time::TimeScale() > 0; }, 3));
  const Landings landings = WhereTheShellsComeDown();
  ASSERT_FALSE(landings.points.empty()) << "the bomb never came down";
  EXPECT_EQ(landings.unmarked, 0);
}

// The driver's bot reads a thrust's square as it is drawn, and steps out of it before each blow; one who does not
// dodge takes them.
TEST_F(TelegraphTest, TheBotStepsOutOfAThrustsSquare) {
  constexpr int kThrusts = 3;
  Face("....J....\n.........\n.........\n....@....\n.........", "{J: jackal_lancer_elite}");
  StandStill();
  for (const bool dodges : {true, false}) {
    SCOPED_TRACE(dodges ? "dodging" : "standing");
    player.Bot().style.dodges = dodges;
    const float health = Health(Hero());
    for (int thrust = 0; thrust < kThrusts; ++thrust) {
      ASSERT_TRUE(player.WaitUntil([&] { return !drive::LookAtRoom().lanes.empty(); }, 8));
      const drive::Battlefield::Lane square = drive::LookAtRoom().lanes.front();
      EXPECT_NEAR(Vector3::Distance(square.from.WithY(0), square.to.WithY(0)),
                  Params(monster).FloatOr(Names::DmgAreaLength), 0.1f);
      EXPECT_NEAR(2 * square.halfWidth, Params(monster).FloatOr(Names::DmgAreaWidth), 0.1f);
      const auto thrusting = [&] { return ai->CurrentState().Is<AttackState>(); };
      ASSERT_TRUE(AutoplayUntil(thrusting, 3));
      ASSERT_TRUE(AutoplayUntil(std::not_fn(thrusting), 5)) << "the thrust never ended";
    }
    if (dodges) {
      EXPECT_EQ(Health(Hero()), health);
    } else {
      EXPECT_LT(Health(Hero()), health);
    }
  }
}

// A charge stops where the floor does, at the room's edge or an obstacle in its way: the mark of a boar that charges at
// a hero by the near wall, drawn its whole range, would run on over the edge and the scenery beyond.
TEST_F(TelegraphTest, AChargesMarkEndsWhereTheChargeStops) {
  Face("....b....\n.........\n.........\n.........\n.........\n.........", "{b: tusk_boar}");
  // Far more than the room is long.
  Params(monster).SetFloat(Names::DashRange, 60);
  ai->InitStates(ai->GetCharacteristicsComponent());
  Place(Hero(), CellCenter(4, 0));
  const float nearEdge = CellCenter(4, 0).z - 1;
  const auto markedEnd = []() -> std::optional<float> {
    for (const Ref<AimLineDashView>& mark : SceneManager::FindObjectsOfType<AimLineDashView>()) {
      if (!mark->GetSceneObject()->ActiveInHierarchy()) continue;
      const Ref<LineRenderer> line = mark->GetComponentInChildren<LineRenderer>();
      if (line && !line->positions.empty()) return std::ranges::min(line->positions, {}, &Vector3::z).z;
    }
    return std::nullopt;
  };
  ASSERT_TRUE(StepUntil([&] { return markedEnd().has_value(); }, 10)) << "the boar never marked his charge";
  EXPECT_GT(*markedEnd(), nearEdge - 0.5f) << "the mark ran on past the room's near edge";
}

// A boss's strips fall down the room from its far wall, and the floor cracks open along each: from its marked end the
// crack ran the other way, out through the gate and up the road.
/// Where the segments of the cracks that strips opened in the floor lie.
std::vector<Vector3> CrackSegments() {
  std::vector<Vector3> shown;
  for (const Ref<Crack>& segment : SceneManager::FindObjectsOfType<Crack>()) {
    if (segment->GetSceneObject()->ActiveInHierarchy()) shown.push_back(segment->GetTransform()->Position());
  }
  return shown;
}

TEST_F(TelegraphTest, ABossesStripsCrackTheFloorDownTheRoom) {
  Face("....b....\n.........\n.........\n.........\n....@....\n.........", "{b: forge_titan}");
  const auto segments = CrackSegments;
  ASSERT_TRUE(StepUntil([&] { return segments().size() > 3; }, 30)) << "the titan's strips never cracked the floor";
  const float farEdge = CellCenter(4, 12).z + 1;
  for (const Vector3& segment : segments()) EXPECT_LT(segment.z, farEdge + 1.5f) << "a crack ran out of the room";
}

// The Old Stump's strips must not leave the floor gaping for a second or two after his body has gone: the cracks close
// as he falls.
TEST_F(TelegraphTest, TheCracksOfABosssStripsCloseAsHeFalls) {
  Face("....b....\n.........\n.........\n.........\n....@....\n.........", "{b: old_stump}");
  Toughen(Hero());
  ASSERT_TRUE(StepUntil([] { return CrackSegments().size() > 3; }, 40)) << "his strips never cracked the floor";
  StrikeDownTheEnemies();
  // A crack closes over a second, from its opening's end if it is still opening: none is left by now.
  StepSeconds(1.6f);
  EXPECT_EQ(CrackSegments().size(), 0);
}

// The fight stands still once the room is won, and a timer bomb that lies burning bursts at once: its filling zone
// must go with it, or it would lie on over the won room, a warning of a blast that never comes.
TEST_F(TelegraphTest, ATimerBombsZoneGoesWithItAsTheRoomIsWon) {
  Face(kLobbersRoom, "{v: carrion_vulture_elite}");
  Toughen(Hero());
  Params(monster).SetFloat(Names::ShellDestroyTimer, 30);
  const auto zones = [] { return std::ssize(SceneManager::FindObjectsOfType<ZoneIndicatorView>()); };
  ASSERT_TRUE(StepUntil([&] { return zones() > 0; }, 20)) << "no bomb of his ever lay burning";
  StrikeDownTheEnemies();
  StepSeconds(0.5f);
  EXPECT_EQ(zones(), 0);
}

// A vulture's circle shows where its bomb will come down, and stays there until it has: the bomb is thrown as the
// circle fills and flies for most of a second, and a circle that went as it is thrown would tell the hero it is safe to
// step back under it.
class LobTelegraphTest : public TelegraphTest, public testing::WithParamInterface<const char*> {};

TEST_P(LobTelegraphTest, ALobbedBombsCircleStaysUntilTheBombComesDown) {
  Face(kLobbersRoom, fmt::format("{{v: {}}}", GetParam()));
  StandStill();
  constexpr float kFrame = 0.02f;
  for (int bomb = 0; bomb < 2; ++bomb) {
    SCOPED_TRACE(bomb);
    ASSERT_TRUE(StepUntil([] { return !drive::LookAtRoom().telegraphs.empty(); }, 8));
    const float health = Health(Hero());
    float sinceCircle = 0;
    for (float waited = 0; Health(Hero()) == health && waited < 5; waited += kFrame) {
      StepSeconds(kFrame);
      sinceCircle = drive::LookAtRoom().telegraphs.empty() ? sinceCircle + kFrame : 0;
    }
    ASSERT_LT(Health(Hero()), health) << "the bomb never came down on the hero";
    // A fuse bomb lies where it comes down, under a zone of its own that fills until it bursts.
    const float fuse = Params(monster).FloatOr(Names::ShellDestroyTimer);
    EXPECT_LE(sinceCircle, fuse + 0.1f) << "the circle went " << sinceCircle << " s before the bomb came down";
  }
}

// A bomb, a lob of mud that slows where it lands, and a fuse bomb.
INSTANTIATE_TEST_SUITE_P(Lobbers, LobTelegraphTest,
                         testing::Values("carrion_vulture", "sand_cobra_elite", "carrion_vulture_elite"),
                         RowNamedByItsId());

// A lobber who stands on the hero throws his shell the shortest arc, a little ahead of him and past the hero: its
// circle lies where the shell comes down, not on the hero, which would leave the shell to land two metres off on ground
// that looks safe.
class LobOnTheHeroTest : public TelegraphTest, public testing::WithParamInterface<const char*> {};

TEST_P(LobOnTheHeroTest, TheCircleLiesWhereTheShellComesDown) {
  Face(kLobbersRoom, fmt::format("{{v: {}}}", GetParam()));
  StandStill();
  const Vector3 underIt = PositionOf(monster) + Vector3{0.3f, 0, -0.3f};
  Place(Hero(), underIt);
  ASSERT_TRUE(StepUntil(
      [&] {
        Place(Hero(), underIt);
        return ai->CurrentState().Is<BeforeAttackState>();
      },
      8));
  ASSERT_TRUE(StepUntil(
      [&] {
        Place(Hero(), underIt);
        return !ai->CurrentState().Is<BeforeAttackState>();
      },
      3));
  const std::vector<Vector3> circles = CirclesShown();
  ASSERT_EQ(std::ssize(circles), 1);
  // He steps aside as it is thrown, where it would burst on him at once.
  Place(Hero(), PositionOf(monster) + Vector3{-6, 0, -6});
  const std::vector<Vector3> landings = WhereTheShellsComeDown().points;
  ASSERT_EQ(std::ssize(landings), 1);
  EXPECT_LT(OffTheCircles(landings.front(), circles), 0.5f);
}

// A bomb, and a lob of mud and one of venom, which hurt where they come down. A fuse bomb lies under a zone of its own
// once it is down, until it bursts.
INSTANTIATE_TEST_SUITE_P(Lobbers, LobOnTheHeroTest,
                         testing::Values("carrion_vulture", "sand_cobra_elite", "puffcap_elite"), RowNamedByItsId());

/// A monster, by his id, whose attack lobs several shells at once, and the attack that does.
struct Volley {
  const char* name;
  const char* attack;
};

void PrintTo(const Volley& row, std::ostream* out) { *out << row.name << " with " << row.attack; }

// The slime king throws three eggs in a fan, and each hurts the hero it comes down on: each lands on a circle of its
// own, not only the one in the middle, where the hero stood. So do the bombs that a flame skull scatters at random and
// the fireballs of the dread dragon's spray, drawn as the telegraph starts; a hero who runs as they are thrown does not
// move them.
class VolleyTelegraphTest : public TelegraphTest, public testing::WithParamInterface<Volley> {};

TEST_P(VolleyTelegraphTest, EveryShellOfTheVolleyLandsOnACircle) {
  // A spray flies past the hero, and a shell that meets the wall there ends on it.
  Face("....k....\n.........\n.........\n.........\n.........\n.........\n....@....\n.........\n.........\n.........",
       fmt::format("{{k: {}}}", GetParam().name));
  const auto lobbing = [&] { return Params(monster).StringOr(Names::AttackType) == GetParam().attack; };
  for (int volley = 0; volley < 2; ++volley) {
    SCOPED_TRACE(volley);
    ASSERT_TRUE(StepUntil([&] { return lobbing() && ai->CurrentState().Is<BeforeAttackState>(); }, 120));
    ASSERT_TRUE(StepUntil([&] { return !ai->CurrentState().Is<BeforeAttackState>(); }, 3));
    const std::vector<Vector3> circles = CirclesShown();
    const int shells = Params(monster).IntOr(Names::ShellQuantity);
    EXPECT_EQ(std::ssize(circles), shells);
    // He runs off to a corner beside the thrower, out of their way.
    const Vector3 stood = PositionOf(Hero());
    Place(Hero(), CellCenter(PositionOf(monster).x > CellCenter(4, 0).x ? 0 : 8, 9));
    const auto [landings, unmarked] = WhereTheShellsComeDown();
    ASSERT_EQ(std::ssize(landings), shells);
    for (const Vector3 landing : landings) EXPECT_LT(OffTheCircles(landing, circles), 0.5f) << "a shell fell unmarked";
    EXPECT_EQ(unmarked, 0) << "a circle went before its shell came down";
    Place(Hero(), stood);
  }
}

INSTANTIATE_TEST_SUITE_P(Lobbers, VolleyTelegraphTest,
                         testing::Values(Volley{"slime_king", "HatchLobAtt"},
                                         Volley{"dread_slime_king_elite", "HatchLobAtt"},
                                         Volley{"flame_skull_elite", "BombSprayAtt"},
                                         Volley{"dread_ember_dragon_elite", "LobSprayAtt"}),
                         RowNamedByItsName());

// King Gloop's eggs, the fireballs of the dread dragon's spray and a flame skull's bombs are lobbed over the hero, and
// hurt where they come down: an arc that peaked within his reach would strike a hero who had stepped out of its circle
// towards the thrower, short of where it was to land.
class SprayArcTest : public TelegraphTest, public testing::WithParamInterface<Volley> {
 protected:
  /// The thrower's room, the hero six cells off.
  static constexpr char kNear[] =
      "....k....\n.........\n.........\n.........\n.........\n.........\n....@....\n.........\n.........\n.........";
  /// The hero further off than any monster lobs.
  static constexpr char kFarOff[] =
      "....k....\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n"
      ".........\n.........\n.........\n.........\n.........\n.........\n....@....\n.........";
  /// Plays the thrower's room, far from the hero, until a telegraph of his lob has ended, its circles standing.
  void SeeTheCirclesStop(const char* room = kNear) {
    Face(room, fmt::format("{{k: {}}}", GetParam().name));
    const auto lobbing = [&] { return Params(monster).StringOr(Names::AttackType) == GetParam().attack; };
    ASSERT_TRUE(StepUntil([&] { return lobbing() && ai->CurrentState().Is<BeforeAttackState>(); }, 120));
    ASSERT_TRUE(StepUntil([&] { return !ai->CurrentState().Is<BeforeAttackState>(); }, 3));
  }

  /// How often the thrower's shells struck the hero, held at `spot` until the last of them has come down (what hatches
  /// there or burns afterwards is not theirs), the other monsters gone: the dread king's buds, hatched by his eggs and
  /// spawned by him before, would come and bite.
  int ShellHitsOnTheHeroWhoStandsAt(Vector3 spot) {
    for (const Ref<Entity>& other : Enemies()) {
      if (other != monster) Kill(other);
    }
    // Only its shells count: a big thrower's body, as King Gloop's, touches the hero beside him.
    Get<ICharacteristicsManager>()->OnDealDamage().Subscribe(Hero(), [this](const DamageSendData& record) {
      if (record.Receiver == Hero() && record.DamageType != DamageType::touchDamage) ++_shellHits;
    });
    bool thrown = false;
    for (float waited = 0; waited < 4 && (!thrown || !ShellsFlying().empty()); waited += 0.02f) {
      Place(Hero(), spot);
      // The moment after a hit in which nothing hurts him, after a touch, would hide the shell's.
      Hero()->GetComponent<ImmortalityComponent>()->Timer = 0;
      StepSeconds(0.02f);
      thrown = thrown || !ShellsFlying().empty();
    }
    EXPECT_TRUE(thrown && ShellsFlying().empty()) << "the lob never came down";
    return _shellHits;
  }

 private:
  int _shellHits = 0;
};

TEST_P(SprayArcTest, ASprayFliesOverTheHeroWhoStandsUnderItsArc) {
  ASSERT_NO_FATAL_FAILURE(SeeTheCirclesStop());
  const Vector3 thrower = PositionOf(monster).WithY(0);
  const std::vector<Vector3> circles = CirclesShown();
  ASSERT_FALSE(circles.empty());
  // An outer shell's, off the way that a king who charged the hero first has left his slime on.
  const Vector3 stood = PositionOf(Hero()).WithY(0);
  const Vector3 outer =
      *std::ranges::max_element(circles, {}, [&](Vector3 circle) { return Vector3::Distance(circle, stood); });
  const float way = Vector3::Distance(outer, thrower);
  ASSERT_GT(way, 5) << "the spray came down too near its thrower to arc over anyone";
  // Three quarters of the way to its circle, where the shell is on its way down, but a body's width out of its reach.
  const float circle = Params(monster).FloatOr(Names::DmgAreaMeters);
  const Vector3 under = outer + (thrower - outer).Normalized() * std::max(way / 4, circle + 1);
  EXPECT_EQ(ShellHitsOnTheHeroWhoStandsAt(under), 0) << "a shell struck the hero under its arc";
}

// Every monster's lob that hurts whom it touches on its way: a mud lob, the vulture's bombs, King Gloop's eggs, the
// flame skull's bombs and the dread dragon's spray. A fuse bomb and a lob of venom pass over him all the same.
constexpr Volley kLobbers[] = {
    {"sand_cobra_elite", "MudLobAtt"},
    {"carrion_vulture", "BallisticBombAtt"},
    {"carrion_vulture_elite", "TimerBombAtt"},
    {"puffcap_elite", "VenomLobAtt"},
    {"slime_king", "HatchLobAtt"},
    {"dread_slime_king_elite", "HatchLobAtt"},
    {"flame_skull_elite", "BombSprayAtt"},
    {"dread_ember_dragon_elite", "LobSprayAtt"},
};

INSTANTIATE_TEST_SUITE_P(Sprays, SprayArcTest, testing::ValuesIn(kLobbers), RowNamedByItsName());

// A lob leaves its thrower a step ahead of his mouth, at the height of the hero's head, and climbs: a hero who stands
// there as it is thrown, out of its circle, having stepped out of it towards the thrower as King Gloop's charge often
// leaves him, is passed over. Struck as it left, he would be hurt on ground that no circle marked, a moment after the
// circles stopped following him, far sooner than any shell could come down on them.
TEST_P(SprayArcTest, ALobClimbsOverTheHeroWhereItLeavesItsThrower) {
  ASSERT_NO_FATAL_FAILURE(SeeTheCirclesStop());
  const std::vector<Vector3> circles = CirclesShown();
  ASSERT_FALSE(circles.empty());
  const Vector3 mouth = EnemyViewOf(monster)->ShellSpawnPoint()->Position().WithY(0);
  const Vector3 aimed = monster->GetComponent<AimComponent>()->data.SpellAimPos.WithY(0);
  const Vector3 leaves = mouth + (aimed - mouth).Normalized() * GameConstants::StandartShellForwardOffset;
  ASSERT_GT(OffTheCircles(leaves, circles), Params(monster).FloatOr(Names::DmgAreaMeters))
      << "no ground between the thrower and his circles";
  EXPECT_EQ(ShellHitsOnTheHeroWhoStandsAt(leaves), 0) << "a shell struck the hero as it left its thrower";
}

// Thrown its whole range, at a hero far off, a lob comes down steeply, within his reach for the last two metres or so
// before it lands: one who stands a metre out of its circle, towards the thrower, is passed over on its way down as on
// its way up. Struck there, he would be hurt on ground that no circle marked, as the dread dragon's fireballs hurt him
// a metre out of their little circles.
TEST_P(SprayArcTest, ALobComesDownOverTheHeroOutOfItsCircle) {
  constexpr float kOutOfTheCircle = 1;
  ASSERT_NO_FATAL_FAILURE(SeeTheCirclesStop(kFarOff));
  const std::vector<Vector3> circles = CirclesShown();
  ASSERT_FALSE(circles.empty());
  const float circle = Params(monster).FloatOr(Names::DmgAreaMeters);
  const Vector3 thrower = PositionOf(monster).WithY(0);
  const Vector3 outer =
      *std::ranges::max_element(circles, {}, [&](Vector3 at) { return Vector3::Distance(at, thrower); });
  const Vector3 shortOfIt = outer + (thrower - outer).Normalized() * (circle + kOutOfTheCircle);
  ASSERT_GT(OffTheCircles(shortOfIt, circles), circle + kOutOfTheCircle - 0.25f) << "no ground short of the circles";
  EXPECT_EQ(ShellHitsOnTheHeroWhoStandsAt(shortOfIt), 0) << "a shell struck the hero out of its circle on its way down";
}

/// A lob thrown at the hero, rather than sprayed about him.
class AimedLobTest : public SprayArcTest {};

// A lob comes down on the point that it was thrown at, where the hero stood as its circle stopped following him, and
// its circle lies there: its flight is measured from the thrower's mouth, where it leaves, and not from his middle,
// which would take King Gloop's eggs, circles and all, most of a metre past him. A spray's shells scatter about as far
// as the hero stood, and none is thrown at him.
TEST_P(AimedLobTest, ALobComesDownWhereItWasThrown) {
  ASSERT_NO_FATAL_FAILURE(SeeTheCirclesStop());
  const Vector3 aimed = monster->GetComponent<AimComponent>()->data.SpellAimPos.WithY(0);
  const std::vector<Vector3> circles = CirclesShown();
  EXPECT_LT(OffTheCircles(aimed, circles), 0.3f) << "no circle lay where the hero stood";
  Place(Hero(), CellCenter(PositionOf(monster).x > CellCenter(4, 0).x ? 0 : 8, 9));
  const std::vector<Vector3> landings = WhereTheShellsComeDown().points;
  ASSERT_FALSE(landings.empty());
  EXPECT_LT(OffTheCircles(aimed, landings), 0.3f) << "no shell came down where the hero stood";
}

/// The lobs thrown at the hero, rather than sprayed about him.
std::vector<Volley> AimedLobs() {
  std::vector<Volley> aimed;
  std::ranges::copy_if(kLobbers, std::back_inserter(aimed),
                       [](Volley row) { return !Contains(AttackTypes::LobSprays, std::string_view(row.attack)); });
  return aimed;
}

INSTANTIATE_TEST_SUITE_P(Lobs, AimedLobTest, testing::ValuesIn(AimedLobs()), RowNamedByItsName());

// King Gloop's circles follow the hero until the king has wound up, and then stand where he stood, as the eggs' aim is
// taken: a player sees them stop and steps aside. The eggs leave the king long enough after that for a quarter of a
// second to see it and a tenth to step out of an egg's way, nearly a metre at the hero's pace, even where the king's
// charge has left him beside the hero, and none strikes a hero who stands there sooner. Thrown at once, they would
// strike him a sixth of a second after the circles stopped, before anyone could move.
TEST_F(TelegraphTest, KingGloopsEggsComeDownNoSoonerThanAStrideAfterTheirCirclesStop) {
  constexpr float kStrideAside = 0.35f;
  Face("....k....\n.........\n.........\n.........\n.........\n.........\n....@....\n.........\n.........\n.........",
       "{k: slime_king}");
  const auto lobbing = [&] { return Params(monster).StringOr(Names::AttackType) == std::string("HatchLobAtt"); };
  std::optional<float> stopped, struck;
  Get<ICharacteristicsManager>()->OnDealDamage().Subscribe(Hero(), [&](const DamageSendData& record) {
    if (stopped && !struck && record.Receiver == Hero() && record.DamageType != DamageType::touchDamage)
      struck = Time::Now() - *stopped;
  });
  // From beside his body to across the room.
  for (const float apart : {3.f, 5.f, 8.f}) {
    SCOPED_TRACE(apart);
    stopped = struck = std::nullopt;
    ASSERT_TRUE(StepUntil([&] { return !(lobbing() && ai->CurrentState().Is<BeforeAttackState>()); }, 120));
    ASSERT_TRUE(StepUntil([&] { return lobbing() && ai->CurrentState().Is<BeforeAttackState>(); }, 120));
    const Vector3 king = PositionOf(monster).WithY(0);
    const Vector3 stands = king + (CellCenter(4, 5).WithY(0) - king).Normalized() * apart;
    for (float waited = 0; waited < 3 && !struck; waited += 0.02f) {
      for (const Ref<Entity>& other : Enemies()) {
        if (other != monster) Kill(other);
      }
      Place(Hero(), stands);
      Hero()->GetComponent<ImmortalityComponent>()->Timer = 0;
      if (!stopped && !ai->CurrentState().Is<BeforeAttackState>()) stopped = Time::Now();
      StepSeconds(0.02f);
    }
    ASSERT_TRUE(struck) << "no egg came down on the hero who stood where its circle stopped";
    EXPECT_GE(*struck, kStrideAside) << "an egg came down before he could step aside";
  }
}

// A monster given a lob, or a lob given to a new attack, is measured under its arc above: its shells fly over the hero
// only once their asset names heights above his reach.
TEST_F(TelegraphTest, EveryMonsterThatLobsIsMeasuredUnderItsArc) {
  Face("....a....\n.........\n....@....");
  const auto& attacks = Get<PrefabsConfig>()->EnemyAttackList->EnemyShellLists;
  const auto lobs = [&](std::string_view attackType) {
    const auto found = std::ranges::find(attacks, attackType, &EnemyAttackList::EnemyAttackListElement::Id);
    const auto* thrower = found == attacks.end() ? nullptr : dynamic_cast<IHasShellEffect*>(found->AttackEffect.Get());
    const Ref<BaseEffect> shell = thrower ? thrower->GetShellEffect() : nullptr;
    if (!shell) return false;
    const BaseEffect& asset = *shell;
    return ShortTypeName(typeid(asset)).find("Ballistic") != std::string::npos;
  };
  int lobbers = 0;
  for (const auto& monster : Get<MonsterCharacteristicsContainer>()->Items) {
    std::vector<Shared<ParametersDataCollection>> phases = monster->Characteristics->PhasesParamsCollection;
    phases.push_back(monster->Characteristics->MainParams);
    for (const auto& phase : phases) {
      const std::string attack = phase->StringOr(Names::AttackType);
      if (!lobs(attack)) continue;
      ++lobbers;
      EXPECT_TRUE(
          std::ranges::any_of(kLobbers, [&](Volley row) { return monster->Id == row.name && attack == row.attack; }))
          << monster->Id << " lobs with " << attack << ", unmeasured under its arc";
    }
  }
  EXPECT_GE(lobbers, std::ssize(kLobbers));
}

// A spray aimed at a hero beyond its range comes down at its range, its circles with it, and not on him.
TEST_F(TelegraphTest, ASprayAtAHeroOutOfRangeComesDownAtItsRange) {
  Face("....k....\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n....@....",
       "{k: flame_skull_elite}");
  constexpr float kRange = 4;
  Params(monster).SetString(Names::TypeAI, "");
  Params(monster).SetFloat(Names::ShellRange, kRange);
  ai->InitStates(ai->GetCharacteristicsComponent());
  ASSERT_TRUE(StepUntil([&] { return ai->CurrentState().Is<BeforeAttackState>(); }, 8));
  ASSERT_TRUE(StepUntil([&] { return !ai->CurrentState().Is<BeforeAttackState>(); }, 3));
  const Vector3 thrower = PositionOf(monster).WithY(0);
  ASSERT_GT(Vector3::Distance(thrower, PositionOf(Hero()).WithY(0)), kRange + 6);
  // Each leaves a little ahead of him, the forward offset plus his muzzle's, and flies its range from there.
  const auto within = [&](Vector3 point) {
    return Vector3::Distance(point, thrower) <= kRange + GameConstants::StandartShellForwardOffset + 1;
  };
  const std::vector<Vector3> circles = CirclesShown();
  ASSERT_EQ(std::ssize(circles), Params(monster).IntOr(Names::ShellQuantity));
  for (const Vector3 circle : circles) EXPECT_TRUE(within(circle)) << "a circle lay past the spray's range";
  const std::vector<Vector3> landings = WhereTheShellsComeDown().points;
  ASSERT_EQ(std::ssize(landings), std::ssize(circles));
  for (const Vector3 landing : landings) EXPECT_TRUE(within(landing)) << "a shell flew past the spray's range";
}

// A volley whose straight shells fly apart, a fan, a ring or a spray, draws a line along the way of each, and each line
// stays until its shell has left: with one line down the middle, a hero who stepped just out of it would walk into a
// shell beside it, as into one of the forge titan's three rocks over 70 degrees.
class FanTelegraphTest : public TelegraphTest, public testing::WithParamInterface<Volley> {};

TEST_P(FanTelegraphTest, EveryShellOfTheVolleyFliesAlongALine) {
  Face(
      ".........\n.........\n.........\n....k....\n.........\n.........\n.........\n.........\n....@....\n........."
      "\n.........",
      fmt::format("{{k: {}}}", GetParam().name));
  const auto fanning = [&] { return Params(monster).StringOr(Names::AttackType) == GetParam().attack; };
  for (int volley = 0; volley < 2; ++volley) {
    SCOPED_TRACE(volley);
    ASSERT_TRUE(StepUntil([&] { return fanning() && ai->CurrentState().Is<BeforeAttackState>(); }, 120));
    ASSERT_TRUE(StepUntil([&] { return !ai->CurrentState().Is<BeforeAttackState>(); }, 3));
    const int shells = Params(monster).IntOr(Names::ShellQuantity);
    const std::vector<drive::Battlefield::Lane> lanes = drive::LookAtRoom().lanes;
    ASSERT_EQ(std::ssize(lanes), shells) << "a line for each shell of the volley";
    // He runs off to a corner as they are thrown, which turns none of them.
    Place(Hero(), CellCenter(PositionOf(monster).x > CellCenter(4, 0).x ? 0 : 8, 10));
    const ShellsInTheAir before = ShellsFlying();
    // Each shell, where it is first seen, and how far off every line it is then.
    std::map<ShellFlight, float> offTheLines;
    std::set<uint64_t> linesFlownAlong;
    for (float waited = 0; waited < 2 && std::ssize(offTheLines) < shells; waited += 0.02f) {
      StepSeconds(0.02f);
      for (const auto& [flight, shell] : ShellsFlying()) {
        if (before.contains(flight) || offTheLines.contains(flight)) continue;
        const auto [off, nearest] = DistanceOffTheLanes(shell->Position(), lanes);
        offTheLines[flight] = off;
        linesFlownAlong.insert(nearest);
        // Its line is still drawn as it leaves.
        const auto drawn = drive::LookAtRoom().lanes;
        EXPECT_TRUE(std::ranges::any_of(drawn, [&](const auto& lane) { return lane.id == nearest; }))
            << "a line went before its shell";
      }
    }
    ASSERT_EQ(std::ssize(offTheLines), shells);
    for (const auto& [flight, off] : offTheLines) EXPECT_LT(off, 0.1f) << "a shell flew " << off << " m off every line";
    EXPECT_EQ(std::ssize(linesFlownAlong), shells) << "two shells flew along one line, and none along another";
  }
}

// The forge titans', the Old Stumps' and the scorpion queen's fans, and those of the dread winter witch and the dread
// scorpion queen; the rings of a puffcap, a prickle jack (one shell after another) and the dread sun pharaoh (down the
// room); the sprays of a thistle archer, the winter witch and a frost wraith; a horn raider's axes and a prickle jack's
// crystals.
INSTANTIATE_TEST_SUITE_P(
    Fans, FanTelegraphTest,
    testing::Values(Volley{"forge_titan", "Spread"}, Volley{"dread_forge_titan_elite", "Spread"},
                    Volley{"old_stump", "Spread"}, Volley{"dread_old_stump_elite", "Spread"},
                    Volley{"scorpion_queen", "Spread"}, Volley{"dread_winter_witch_elite", "Spread"},
                    Volley{"dread_scorpion_queen_elite", "SurgingAtt"}, Volley{"puffcap", "Ring"},
                    Volley{"prickle_jack", "Ring"}, Volley{"dread_sun_pharaoh_elite", "FixedRingAtt"},
                    Volley{"thistle_archer_elite", "MudSprayAtt"}, Volley{"winter_witch", "ScatterAtt"},
                    Volley{"frost_wraith", "SeekingScatterAtt"}, Volley{"horn_raider_elite", "BoomerangAtt"},
                    Volley{"prickle_jack_elite", "ShardShotAtt"}),
    RowNamedByItsName());

/// The line drawn from a shell's place along its heading; null where there is none.
const drive::Battlefield::Lane* LaneAhead(const std::vector<drive::Battlefield::Lane>& lanes, Vector3 at,
                                          Vector3 heading) {
  const auto drawn = std::ranges::find_if(lanes, [&](const drive::Battlefield::Lane& lane) {
    const Vector3 from = lane.from.WithY(0), along = (lane.to.WithY(0) - from).Normalized();
    return Vector3::Distance(from, at) < 0.5f && Vector3::Dot(along, heading) > 0.99f;
  });
  return drawn != lanes.end() ? &*drawn : nullptr;
}

// The frost wraith's orbs turn towards the hero once they have flown a little way, so the lines of the volley's start
// cannot tell him where they go: each orb draws the way that it flies now, from where it is, for as long as it flies,
// to the first wall or as far as it has still to fly, and its line goes with it.
TEST_F(TelegraphTest, AHomingShellDrawsTheWayThatItFliesNow) {
  Face(".........\n.........\n.........\n....k....\n.........\n.........\n.........\n.........\n....@....\n.........",
       "{k: frost_wraith}");
  const float range = Params(monster).FloatOr(Names::ShellRange);
  ASSERT_GT(range, 0);
  ASSERT_TRUE(StepUntil([&] { return !ShellsFlying().empty(); }, 10)) << "no orb flew";
  // He steps aside, so that they turn to follow him.
  Place(Hero(), PositionOf(Hero()) + Vector3::Right * 5);
  int checked = 0;
  Vector3 lastHeading{};
  bool turned = false;
  // How far each orb has flown, summed from where it was seen at each look: a look comes within a metre of its start.
  struct Flight {
    Vector3 last;
    float flown = 0;
  };
  std::map<ShellFlight, Flight> flights;
  constexpr float kSlack = 1.5f;
  for (float waited = 0; waited < 3 && !ShellsFlying().empty(); waited += 0.1f) {
    StepSeconds(0.1f);
    const std::vector<drive::Battlefield::Lane> lanes = drive::LookAtRoom().lanes;
    for (const auto& [orb, shell] : ShellsFlying()) {
      const Vector3 at = shell->Position().WithY(0);
      const Vector3 heading = shell->GetTransform()->Forward().WithY(0).Normalized();
      Flight& flight = flights.try_emplace(orb, Flight{at}).first->second;
      flight.flown += Vector3::Distance(flight.last, at);
      flight.last = at;
      const drive::Battlefield::Lane* drawn = LaneAhead(lanes, at, heading);
      EXPECT_TRUE(drawn) << "an orb at " << at << " flies with no line ahead of it";
      if (drawn) {
        const float length = Vector3::Distance(drawn->from.WithY(0), drawn->to.WithY(0));
        const float left = range - flight.flown;
        const auto wall = Physics::Raycast(shell->Position(), heading, range, GameConstants::GetObstacleLayerMask());
        const float ahead = wall ? std::min(wall->distance, left) : left;
        EXPECT_LT(length, left + kSlack) << "an orb's line reaches past where it ends, " << flight.flown << " m out";
        EXPECT_GT(length, ahead - kSlack)
            << "an orb's line stops short of the wall and of its end, " << flight.flown << " m out";
      }
      ++checked;
      if (checked > 1 && Vector3::Dot(heading, lastHeading) < 0.999f) turned = true;
      lastHeading = heading;
    }
  }
  EXPECT_GT(checked, 10);
  EXPECT_TRUE(turned) << "no orb turned";
  ASSERT_TRUE(StepUntil([&] { return ShellsFlying().empty(); }, 5));
  StepSeconds(0.1f);
  // The next volley's telegraph may be showing: none of its lines starts away from the wraith.
  for (const drive::Battlefield::Lane& lane : drive::LookAtRoom().lanes)
    EXPECT_LT(Vector3::Distance(lane.from.WithY(0), PositionOf(monster).WithY(0)), 2.5f) << "an orb's line outlived it";
}

/// Every monster and boss of the tables that jumps, with a phase of each jump it makes.
class JumpTelegraphTest : public TelegraphTest, public testing::WithParamInterface<const char*> {};

TEST_P(JumpTelegraphTest, MarksWhereItWillLandAsItLeaps) {
  // The hero stands beyond the reach of every jump.
  Face(
      "....j....\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n"
      "....@....",
      fmt::format("{{j: {}}}", GetParam()));
  const auto jumping = [&] { return Params(monster).StringOr(Names::AttackType).starts_with("Jump"); };
  const auto circles = [] {
    std::vector<Ref<AimCircleView>> shown;
    for (const Ref<Renderer>& renderer : Renderer::All()) {
      if (renderer.IsEmpty()) continue;
      const auto circle = renderer->GetComponentInParent<AimCircleView>();
      if (circle && circle->GetSceneObject()->ActiveInHierarchy() && !Contains(shown, circle)) shown.push_back(circle);
    }
    return shown;
  };
  // Each phase that jumps, by its index, until every one has jumped twice.
  std::map<int, int> jumps;
  const auto& table = *Get<MonsterCharacteristicsContainer>()->GetById(GetParam())->Characteristics;
  if (table.MainParams->StringOr(Names::AttackType).starts_with("Jump")) jumps[0] = 0;
  for (const auto& phase : table.PhasesParamsCollection) {
    if (phase->StringOr(Names::AttackType).starts_with("Jump")) jumps[phase->IntOr(Names::Index)] = 0;
  }
  ASSERT_FALSE(jumps.empty());
  for (int jump = 0; std::ranges::any_of(jumps, [](const auto& phase) { return phase.second < 2; }); ++jump) {
    // A phase drawn at random among others may wait several passes through the scenario.
    ASSERT_LT(jump, 40) << "a phase that jumps never came";
    ASSERT_TRUE(StepUntil([&] { return jumping() && ai->CurrentState().Is<BeforeAttackState>(); }, 90));
    ++jumps[Params(monster).IntOr(Names::Index)];
    ASSERT_TRUE(StepUntil([&] { return !circles().empty(); }, 0.2f)) << Params(monster).StringOr(Names::AttackType);
    ASSERT_TRUE(StepUntil([&] { return ai->CurrentState().Is<JumpAttackState>(); }, 3));
    const std::vector<Ref<AimCircleView>> marks = circles();
    ASSERT_FALSE(marks.empty()) << "the mark is still up as it leaps";
    const Vector3 mark = marks.front()->GetTransform()->Position();
    EXPECT_GT(marks.front()->GetTransform()->LocalScale().x, 1);
    ASSERT_TRUE(StepUntil([&] { return !ai->CurrentState().Is<JumpAttackState>(); }, 5));
    EXPECT_LT(Vector3::Distance(mark.WithY(0), PositionOf(monster).WithY(0)), 1.5f) << "it lands on its mark";
    EXPECT_TRUE(StepUntil([&] { return circles().empty(); }, 2));
  }
}

INSTANTIATE_TEST_SUITE_P(Jumpers, JumpTelegraphTest,
                         testing::Values("bog_toad", "bog_toad_elite", "yeti_cub", "yeti_cub_elite", "slime_king",
                                         "dread_slime_king_elite", "elder_yeti", "dread_elder_yeti_elite"),
                         RowNamedByItsId());

// A jump that throws a ring of shells as it lands draws each shell's path from the landing point as it leaps, and each
// shell flies along one: marked only where it comes down, its shells would fly out over ground that looks safe, and
// strike a hero who stepped just out of the circle.
class LandingVolleyTelegraphTest : public TelegraphTest, public testing::WithParamInterface<const char*> {};

TEST_P(LandingVolleyTelegraphTest, EveryShellOfTheRingFliesAlongALine) {
  Face(
      "....j....\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n"
      "....@....",
      fmt::format("{{j: {}}}", GetParam()));
  const auto volleying = [&] { return JumpAttackState::LandingVolleyOf(Params(monster)) > 0; };
  // The hero stands far off, out of the way of the shells, and keeps still.
  const Vector3 aside = CellCenter(0, 10);
  for (int jump = 0; jump < 2; ++jump) {
    SCOPED_TRACE(jump);
    ASSERT_TRUE(StepUntil([&] { return volleying() && ai->CurrentState().Is<BeforeAttackState>(); }, 120));
    ASSERT_TRUE(StepUntil([&] { return ai->CurrentState().Is<JumpAttackState>(); }, 3));
    const int shells = JumpAttackState::LandingVolleyOf(Params(monster));
    const std::vector<drive::Battlefield::Lane> lanes = drive::LookAtRoom().lanes;
    ASSERT_EQ(std::ssize(lanes), shells) << "a line for each shell of the ring";
    Place(Hero(), aside);
    // Those of the ring, and not what the king threw before.
    const ShellsInTheAir before = ShellsFlying();
    const auto ring = [&] {
      std::vector<Ref<ShellView>> thrown;
      for (const auto& [flight, shell] : ShellsFlying()) {
        if (!before.contains(flight)) thrown.push_back(shell);
      }
      return thrown;
    };
    ASSERT_TRUE(StepUntil([&] { return !ring().empty(); }, 3));
    // Once the shells are on their way, and before the first meets a wall, each lies on a line.
    StepSeconds(0.2f);
    int flying = 0;
    for (const Ref<ShellView>& shell : ring()) {
      ++flying;
      const float off = DistanceOffTheLanes(shell->Position(), lanes).distance;
      EXPECT_LT(off, 0.1f) << "a shell flew " << off << " m off every line";
    }
    // Those thrown at a wall close by end on it at once.
    EXPECT_GT(flying, 0);
    ASSERT_TRUE(StepUntil([&] { return !ai->CurrentState().Is<IdleState>(); }, 8));
  }
}

// A slime king's orbs, and a yeti's shards.
INSTANTIATE_TEST_SUITE_P(Jumpers, LandingVolleyTelegraphTest,
                         testing::Values("slime_king", "dread_slime_king_elite", "yeti_cub", "elder_yeti"),
                         RowNamedByItsId());

}  // namespace
}  // namespace torvane
