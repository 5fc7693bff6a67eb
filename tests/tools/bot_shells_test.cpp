#include <unordered_set>

#include "drive/autoplay.h"
#include "drive/game_access.h"
#include "support/game/room_test.h"
#include "support/row_names.h"

namespace torvane {
namespace {

/// The bot facing an archer, both too tough to die.
class BotShellsTest : public RoomTest {
 protected:
  /// Whether the bot sees some shells in flight, all of them hostile or all of them harmless to the hero.
  static bool SeesOnly(bool hostile) {
    const std::vector<drive::Battlefield::Shell> shells = drive::LookAtRoom().shells;
    return !shells.empty() && std::ranges::all_of(shells, [&](const drive::Battlefield::Shell& shell) {
      return shell.hostile == hostile;
    });
  }
};

// He tells the archer's arrows from his own shots, which pass through him: stepping out of the way of those that a
// wall or a ricochet sends back at him, he would leave the ground where he stands and shoots for nothing.
TEST_F(BotShellsTest, TellsTheMonstersShellsFromHisOwn) {
  PlayRoom("....a....\n.........\n.........\n.........\n.........\n....@....");
  Toughen(Hero());
  Toughen(First(Enemies()));
  HoldFire();
  ASSERT_TRUE(StepUntil([] { return SeesOnly(true); }, 10)) << "the archer's arrows did not show as hostile";
  Pacify(First(Enemies()));
  HoldFire(false);
  EXPECT_TRUE(StepUntil([] { return SeesOnly(false); }, 10)) << "the hero's shots did not show as harmless";
}

// A cobra's spit weaves about the line that it set off along, and he sees that line and how far the spit swings off
// it: its way from one look to the next swings across the line, and a shell flown on straight from there would pass
// him metres off where the spit goes.
TEST_F(BotShellsTest, SeesTheLineThatAWeavingShellWindsAbout) {
  FaceAFightingMonster("....c....\n.........\n.........\n.........\n.........\n....@....", "{c: sand_cobra}");
  const auto weaving = [] {
    const std::vector<drive::Battlefield::Shell> shells = drive::LookAtRoom().shells;
    const auto weave = std::ranges::find_if(shells, [](const auto& shell) { return shell.hostile && shell.weave; });
    return weave == shells.end() ? std::nullopt : std::optional(*weave);
  };
  ASSERT_TRUE(StepUntil([&] { return weaving().has_value(); }, 10)) << "no spit was seen to weave";
  const drive::Battlefield::Shell first = *weaving();
  constexpr float kStep = 0.1f;
  float widest = 0;
  for (int look = 1; look <= 5; ++look) {
    StepSeconds(kStep);
    const std::optional<drive::Battlefield::Shell> spit = weaving();
    ASSERT_TRUE(spit && spit->id == first.id) << "the spit went at look " << look;
    const Vector3 along = first.weave->onTheLine + first.weave->velocity * (kStep * look);
    EXPECT_LT(Vector3::Distance(spit->weave->onTheLine.WithY(0), along.WithY(0)), 0.3f) << "the line bends";
    const float off = Vector3::Distance(spit->position.WithY(0), spit->weave->onTheLine.WithY(0));
    EXPECT_LE(off, spit->weave->sway + 0.05f) << "the spit left its band";
    widest = std::max(widest, off);
  }
  EXPECT_GT(widest, 0.3f) << "the spit kept to its line";
}

// He keeps out of the band that the spit weaves in: flown on straight from where it swung to at the last look, it
// would pass him where it does not go, and he would step into its way.
TEST_F(BotShellsTest, KeepsOutOfTheWayOfACobrasSpit) {
  FaceAFightingMonster("....c....\n.........\n.........\n.........\n.........\n....@....", "{c: sand_cobra}");
  // The spit's views are pooled: one that shows again after a look without it is a new shell.
  int spat = 0, struck = 0;
  std::unordered_set<uint64_t> flying;
  for (float played = 0, health = Health(Hero()); played < 30; played += 0.1f) {
    player.Autoplay(0.1f);
    std::unordered_set<uint64_t> now;
    for (const drive::Battlefield::Shell& shell : drive::LookAtRoom().shells) {
      if (!shell.weave) continue;
      now.insert(shell.id);
      if (!flying.contains(shell.id)) ++spat;
    }
    flying = std::move(now);
    if (Health(Hero()) < std::exchange(health, Health(Hero()))) ++struck;
  }
  ASSERT_GT(spat, 20) << "the cobra spat too little";
  // Where the fight's first frame falls moves a blow or two in or out of his reach; one who flies its line straight
  // is struck three times as often.
  EXPECT_LE(struck, 2) << "struck " << struck << " times by " << spat << " spits";
}

// He sees each shell as big as its body, which its look shows: the dread king's big orbs touch him further off than an
// arrow, and measured as one they would seem to pass him where they strike.
struct Shooter {
  const char* name;
  float radius;
};

class BotShellSizeTest : public BotShellsTest, public testing::WithParamInterface<Shooter> {};

TEST_P(BotShellSizeTest, SeesEachShellAsBigAsItsBody) {
  FaceAFightingMonster("....m....\n.........\n.........\n.........\n....@....",
                       fmt::format("{{m: {}}}", GetParam().name));
  ASSERT_TRUE(StepUntil([] { return SeesOnly(true); }, 10)) << "it shot nothing";
  for (const drive::Battlefield::Shell& shell : drive::LookAtRoom().shells)
    EXPECT_NEAR(shell.radius, GetParam().radius, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Shooters, BotShellSizeTest,
                         testing::Values(Shooter{"thistle_archer", 0.25f}, Shooter{"frost_wraith", 0.35f}),
                         RowNamedByItsName());

// The elite prism sentry throws crystals that lie where they land and burst into shards: he keeps clear of one that he
// sees lying there, as a player does. Beside it, the shards reach him before he sees which way they fly; a hero who
// does not dodge is struck by them again and again.
TEST_F(BotShellsTest, KeepsClearOfTheCrystalsThatBurstWhereTheyLie) {
  FaceAFightingMonster("....e....\n.........\n.........\n.........\n.........\n.........\n....@....",
                       "{e: prism_sentry_elite}");
  for (const bool dodges : {true, false}) {
    SCOPED_TRACE(dodges ? "dodging" : "standing");
    player.Bot().style.dodges = dodges;
    int struck = 0;
    for (float played = 0, health = Health(Hero()); played < 30; played += 0.1f) {
      player.Autoplay(0.1f);
      if (Health(Hero()) < std::exchange(health, Health(Hero()))) ++struck;
    }
    if (dodges) {
      EXPECT_LE(struck, 2) << "struck " << struck << " times";
    } else {
      EXPECT_GE(struck, 6) << "the crystals struck a hero who stood still only " << struck << " times";
    }
  }
}

// The archer's arrows fly straight: they show no weave.
TEST_F(BotShellsTest, SeesNoWeaveInAStraightShot) {
  FaceAFightingMonster("....a....\n.........\n.........\n.........\n....@....", "{a: thistle_archer}");
  ASSERT_TRUE(StepUntil([] { return SeesOnly(true); }, 10)) << "the archer shot nothing";
  for (const drive::Battlefield::Shell& shell : drive::LookAtRoom().shells) EXPECT_FALSE(shell.weave);
}

}  // namespace
}  // namespace torvane
