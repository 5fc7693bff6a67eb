#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <optional>

#include "engine/async/time.h"
#include "engine/base/checked.h"
#include "engine/base/strings.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/battle/ai/attacks/before_attack_state.h"
#include "game/battle/ai/monster_ai.h"
#include "game/core/ecs/entity.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/shells/shell_view.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// Where the hero stands still in a big boss's room, and which boss meets him there.
struct Stand {
  std::string name;
  const char* boss;
  const char* room;
  /// Counted from the room's far end.
  int heroRow;
};

void PrintTo(const Stand& stand, std::ostream* out) { *out << stand.name; }

// The big bosses' rooms, 13 rows long, with K where the boss starts.
constexpr char kGrove[] =
    ".........\n.T.....T.\n....K....\n.........\n.&.....&.\n.........\n.........\n0......0.\n.........\n..#...#..\n"
    ".........\n.........\n.........";
constexpr char kGreatForge[] =
    "x.......x\n.........\n....K....\n.......?.\n.&.....&.\n.........\n.........\n.........\n.[.....[.\n.........\n"
    ".........\n.........\n.........";
constexpr char kCave[] =
    "[.......[\n.........\n....K....\n.......?.\n.&.....&.\n.........\n.........\n.........\n.o.....o.\n.........\n"
    ".........\n.........\n.........";
constexpr char kQueensNest[] =
    "T.......T\n.........\n....K....\n.......?.\n.&.....&.\n.........\n.........\n.........\n..o...o..\n.........\n"
    ".........\n.........\n.........";
constexpr char kDreadQueensNest[] =
    "T.......T\n.........\n....K....\n.......?.\n.&.....&.\n.........\n!.......!\n.........\n..o...o..\n.........\n"
    ".........\n.........\n.........";

// The hero stands in the middle of the room, or where he comes in.
constexpr int kMiddleRow = 6;
constexpr int kWhereHeComesIn = 11;

/// A big boss, by the name of his test's cases, in his room.
struct Boss {
  const char* name;
  const char* key;
  const char* room;
};

constexpr Boss kStump{"Stump", "old_stump", kGrove};
constexpr Boss kDreadStump{"DreadStump", "dread_old_stump_elite", kGrove};
constexpr Boss kTitan{"Titan", "forge_titan", kGreatForge};
constexpr Boss kDreadTitan{"DreadTitan", "dread_forge_titan_elite", kGreatForge};
constexpr Boss kYeti{"Yeti", "elder_yeti", kCave};
constexpr Boss kDreadYeti{"DreadYeti", "dread_elder_yeti_elite", kCave};
constexpr Boss kQueen{"Queen", "scorpion_queen", kQueensNest};
constexpr Boss kDreadQueen{"DreadQueen", "dread_scorpion_queen_elite", kDreadQueensNest};

/// Each boss with the hero standing still in the middle of his room, and where he comes in.
std::vector<Stand> StandsBefore(std::initializer_list<Boss> bosses) {
  std::vector<Stand> stands;
  for (const Boss& boss : bosses) {
    stands.push_back({std::string(boss.name) + "InTheMiddle", boss.key, boss.room, kMiddleRow});
    stands.push_back({std::string(boss.name) + "WhereHeComesIn", boss.key, boss.room, kWhereHeComesIn});
  }
  return stands;
}

/// The room with the hero in the middle of its `row`th row from the far end.
std::string WithTheHeroOn(std::string_view room, int row) {
  constexpr int kMiddleColumn = 4;
  std::vector<std::string> rows = Split(room, '\n');
  At(At(rows, row), kMiddleColumn) = '@';
  return Join("\n", rows);
}

/// What a still hero saw of a boss over two and a half minutes of his fight.
struct Watched {
  int windUps = 0;
  /// The wind-ups that he began with the hero under his body.
  std::vector<std::string> windUpsOnHim;
  float secondsOnHim = 0;
  /// The stretches of a second or more for which he stood on him.
  std::vector<std::string> stretchesOnHim;
};

class BossBodyTest : public RoomTest, public testing::WithParamInterface<Stand> {
 protected:
  static constexpr float kWatchedFor = 150;

  /// Dug in, a burrower hides nothing of the hero, and its charge under the ground is its blow.
  static bool UnderTheSand(MonsterAI& ai) {
    namespace Names = CharacteristicsNames;
    return ai.Parameters().IntOr(Names::InBurrow) > 0 && ai.Parameters().IntOr(Names::TargetType) == 0;
  }

  Watched Watch() {
    PlayRoom(WithTheHeroOn(GetParam().room, GetParam().heroRow), fmt::format("{{K: {}}}", GetParam().boss));
    HoldFire();
    Toughen(Hero());
    const Ref<Entity> boss = Enemies().front();
    const Ref<MonsterAI> ai = boss->GetComponent<AIComponent>()->AI;
    const auto windingUp = [&] { return ai->CurrentState() && ai->CurrentState().Is<BeforeAttackState>(); };

    Watched watched;
    bool wasWindingUp = false;
    std::optional<float> onHimSince;
    int phaseOnHim = 0;
    const float start = Time::Now();
    float last = start;
    while (Time::Now() - start < kWatchedFor) {
      Step();
      const float now = Time::Now();
      const bool onHim = Touch(boss, Hero()) && !UnderTheSand(*ai);
      if (onHim) watched.secondsOnHim += now - last;
      last = now;
      if (onHim && !onHimSince) {
        onHimSince = now;
        phaseOnHim = ai->GetPhaseIndex();
      }
      if (!onHim && onHimSince) {
        if (now - *onHimSince >= 1)
          watched.stretchesOnHim.push_back(
              fmt::format("{:.0f} to {:.0f} s in, in phase {}", *onHimSince - start, now - start, phaseOnHim));
        onHimSince.reset();
      }
      if (windingUp() && !wasWindingUp) {
        ++watched.windUps;
        if (onHim)
          watched.windUpsOnHim.push_back(fmt::format("{:.0f} s in, {:.2f} m off him in phase {}", now - start,
                                                     Apart(boss, Hero()), ai->GetPhaseIndex()));
      }
      wasWindingUp = windingUp();
    }
    return watched;
  }
};

// Old Stump's body is three times as wide as the hero's, the forge titan's and the elder yeti's more, and a boss makes
// way for nobody: standing on the hero he hides all but his outline and touches him every second. So he winds up a blow
// with the hero clear of his body, where the player sees himself and the mark of what comes: his charge stops once the
// hero is within the reach of the blow all round him that it ends in, rather than run on into him and wind it up on top
// of him. The elder yeti, who leaps at the hero and lands on him, steps off him before he leaps again, and goes about
// briskly as he calls up the ice, so that his next phase, whose blow he strikes once the hero is within its reach,
// finds him clear. Wandering about his place as he calls up the ice or the crystals, the yeti may still cross a hero
// who stands still, and now and then wind up as he does.
TEST_P(BossBodyTest, HeWindsUpWithTheHeroClearOfHisBody) {
  constexpr float kClear = 0.85f;
  const Watched watched = Watch();
  ASSERT_GE(watched.windUps, 40) << "he wound up too seldom to tell";
  EXPECT_LE(std::ssize(watched.windUpsOnHim), ToInt(std::floor(static_cast<float>(watched.windUps) * (1 - kClear))))
      << "of " << watched.windUps << " wind-ups, he stood on the hero for "
      << fmt::format("{}", fmt::join(watched.windUpsOnHim, "; "));
}

class BossOffTheHeroTest : public BossBodyTest {};

// Nor does he stand on him between his blows. Wandering about his place as he opens the ground, throws his rings, calls
// up his magma or throws his fireballs, a boss who starts each wander where his last blow left him, facing the hero,
// creeps up on a hero who stands still and stays on him; and the forge titan's dash, which ends on the hero where a
// wall stands close behind him, would leave him there to hop back onto him and wind up the next. So Old Stump and the
// titan keep their distance as they wander, and the titan steps off the hero after each dash. The scorpion queen runs
// and dashes through the hero under the sand, which is her blow and hides nothing of him, and comes up on him where a
// wall stands close behind him: so she keeps her distance as she spits, which she does next, and hunts him, whose box
// reaches 10, only after that, from afar. The elder yeti lands his leaps on the hero, and stays out of this.
TEST_P(BossOffTheHeroTest, HeStandsOnTheHeroOnlyAsHeStrikes) {
  constexpr float kShareOnHim = 0.05f;
  const Watched watched = Watch();
  EXPECT_LE(watched.secondsOnHim, kWatchedFor * kShareOnHim)
      << fmt::format("he stood on the hero for {:.1f} s of {:.0f}: {}", watched.secondsOnHim, kWatchedFor,
                     fmt::join(watched.stretchesOnHim, "; "));
}

class QueenVolleyTest : public BossBodyTest {};

// The dread queen's spits set off slowly and surge, and fly on for a second or more after her last volley, as her next
// phase begins. Her hunt winds up at once within its box, which reaches 10: marked round a hero who is stepping between
// the spits, it would leave him both to get out of at once. So she calls her scarabs, which marks nothing on the
// ground, between her spits and her hunt, and a hero who stands still, holds his fire and fells her scarabs as they
// come sees no blow of hers marked on the ground while her spits still fly. The plain queen's spits, which fly at 13
// from her hand, have all but landed as she marks her box, and she keeps her order.
TEST_P(QueenVolleyTest, SheMarksNoBlowWhileHerSpitsFly) {
  namespace Names = CharacteristicsNames;
  PlayRoom(WithTheHeroOn(GetParam().room, GetParam().heroRow), fmt::format("{{K: {}}}", GetParam().boss));
  HoldFire();
  Toughen(Hero());
  const Ref<Entity> boss = Enemies().front();
  const Ref<MonsterAI> ai = boss->GetComponent<AIComponent>()->AI;
  // Her hunt and her dash, which mark the ground and throw nothing: the hero holds his fire, so every shell is hers.
  const auto markingABlow = [&] {
    const ParametersDataCollection& phase = ai->Parameters();
    return ai->CurrentState() && ai->CurrentState().Is<BeforeAttackState>() &&
           !phase.StringOr(Names::AttackFeedback).empty() && phase.StringOr(Names::ShellType).empty();
  };
  const auto spitsFly = [] {
    return std::ranges::any_of(SceneManager::FindObjectsOfType<ShellView>(), [](const Ref<ShellView>& shell) {
      return shell->GetSceneObject()->ActiveInHierarchy();
    });
  };

  int blows = 0;
  std::vector<std::string> amidSpits;
  bool wasMarking = false;
  const float start = Time::Now();
  while (Time::Now() - start < kWatchedFor) {
    Step();
    for (const Ref<Entity>& enemy : Enemies())
      if (enemy != boss) Kill(enemy);
    const bool marking = markingABlow();
    if (marking && !wasMarking) {
      ++blows;
      if (spitsFly())
        amidSpits.push_back(fmt::format("{:.0f} s in, in phase {}", Time::Now() - start, ai->GetPhaseIndex()));
    }
    wasMarking = marking;
  }
  ASSERT_GE(blows, 20) << "she marked too few blows to tell";
  EXPECT_TRUE(amidSpits.empty()) << "of " << blows << " blows, she marked " << amidSpits.size()
                                 << " while her spits flew: " << fmt::format("{}", fmt::join(amidSpits, "; "));
}

INSTANTIATE_TEST_SUITE_P(Stands, BossBodyTest,
                         testing::ValuesIn(StandsBefore({kStump, kDreadStump, kTitan, kDreadTitan, kYeti, kDreadYeti})),
                         [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Stands, BossOffTheHeroTest,
                         testing::ValuesIn(StandsBefore({kStump, kDreadStump, kTitan, kDreadTitan, kQueen,
                                                         kDreadQueen})),
                         [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Stands, QueenVolleyTest, testing::ValuesIn(StandsBefore({kDreadQueen})),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace torvane
