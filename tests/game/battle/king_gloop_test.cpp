#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/async/time.h"
#include "game/battle/ai/attacks/before_attack_state.h"
#include "game/battle/ai/attacks/jump_attack_state.h"
#include "game/battle/ai/monster_ai.h"
#include "game/core/ecs/entity.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// Where the hero stands still in King Gloop's court.
struct Stand {
  const char* name;
  const char* room;
  /// The share of his landings on the hero that he steps off before his next wind-up.
  float steppedOff = 1;
};

void PrintTo(const Stand& stand, std::ostream* out) { *out << stand.name; }

class KingGloopTest : public RoomTest, public testing::WithParamInterface<Stand> {};

// King Gloop comes down where the hero stood as he leapt, after a circle that shows it. A player who stayed there and
// took the blow must see himself again and have his way out before the next leap: the king steps off him before he
// winds up again, rather than sit on him, hiding all but his outline, touching him every second, and leaping again on
// the spot. By the near wall, where the hero comes into the court, the wall stands in the way of some of his ways off,
// but he still steps off on most landings. His charge is another matter: it runs at the hero, to throw its eggs from
// beside him.
TEST_P(KingGloopTest, HeStepsOffAHeroHeLandsOnBeforeHeWindsUpAgain) {
  PlayRoom(GetParam().room, "{Q: slime_king}");
  HoldFire();
  Toughen(Hero());
  const Ref<Entity> king = Enemies().front();
  const Ref<MonsterAI> ai = king->GetComponent<AIComponent>()->AI;
  const auto leaping = [&] { return ai->CurrentState() && ai->CurrentState().Is<JumpAttackState>(); };
  const auto windingUp = [&] { return ai->CurrentState() && ai->CurrentState().Is<BeforeAttackState>(); };
  const auto charging = [&] { return ai->GetPhaseData()->StringOr(CharacteristicsNames::TypeAI) == "AI_eUnstoppable"; };

  int landings = 0;
  std::vector<std::string> satOn;
  bool landedOnHim = false;
  bool wasLeaping = false;
  const float start = Time::Now();
  while (Time::Now() - start < 150) {
    Step();
    if (wasLeaping && !leaping() && Touch(king, Hero())) landedOnHim = true;
    wasLeaping = leaping();
    if (!landedOnHim || !windingUp()) continue;
    landedOnHim = false;
    if (charging()) continue;
    ++landings;
    if (Touch(king, Hero()))
      satOn.push_back(fmt::format("{:.0f} s in, {:.2f} m off him in phase {}", Time::Now() - start, Apart(king, Hero()),
                                  ai->GetPhaseIndex()));
  }
  ASSERT_GE(landings, 6) << "he came down on a hero who stood still too seldom to tell";
  EXPECT_LE(std::ssize(satOn), ToInt(std::floor(landings * (1 - GetParam().steppedOff))))
      << "of " << landings << " landings on the hero, he sat on him until his next wind-up after: "
      << fmt::format("{}", fmt::join(satOn, "; "));
}

INSTANTIATE_TEST_SUITE_P(Stands, KingGloopTest,
                         testing::Values(Stand{"Middle",
                                               "o.......o\n.........\n....Q....\n.........\n.&.....&.\n.........\n"
                                               "....@....\n.........\n+.......+\n(......(.\n.........\n.........\n"
                                               "........."},
                                         Stand{"WhereHeComesIn",
                                               "o.......o\n.........\n....Q....\n.........\n.&.....&.\n.........\n"
                                               ".........\n.........\n+.......+\n(......(.\n.........\n....@....\n"
                                               ".........",
                                               0.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace torvane
