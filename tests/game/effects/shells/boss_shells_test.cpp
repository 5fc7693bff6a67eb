#include "engine/inject/container.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/systems/spawn_waves_system.h"
#include "game/battle/systems/wave_executions.h"
#include "game/effects/shells/shell_view.h"
#include "support/game/room_test.h"
#include "support/row_names.h"

namespace torvane {
namespace {

/// Monsters' shells in flight, before a hero who holds his fire and cannot die.
class ShellsInFlightTest : public RoomTest {
 protected:
  /// A lob above that passes over the hero.
  static constexpr float kShoulders = 3;
  static constexpr float kAStepAhead = 0.2f;

  static std::vector<Ref<ShellView>> Shells() {
    std::vector<Ref<ShellView>> shown;
    for (const Ref<ShellView>& shell : SceneManager::FindObjectsOfType<ShellView>())
      if (shell->GetSceneObject()->ActiveInHierarchy()) shown.push_back(shell);
    return shown;
  }
  static bool ShellsFly() { return !Shells().empty(); }
  /// Puts the hero where one of the shells that fly at a man's height strikes at the next step: whether one did.
  bool StandInTheWayOfAShell() {
    // Those a step or two out of a monster's hand are still checked for what lies between it and them.
    StepSeconds(0.1f);
    for (const Ref<ShellView>& shell : Shells()) {
      if (shell->Position().y > kShoulders) continue;
      Place(Hero(), (shell->Position() + shell->Rotation() * Vector3::Forward * kAStepAhead).WithY(0));
      return true;
    }
    return false;
  }
};

// A monster who falls while others stand is not the fight's end: what he had loose flies on, and strikes.
TEST_F(ShellsInFlightTest, WhatAMonsterHasLooseWhenHeFallsBeforeTheLastStrikes) {
  PlayRoom("..a...s..\n.........\n.........\n.........\n....@....", "{a: thistle_archer, s: moss_slime}");
  WaitForStage(GameStage::Battle);
  ASSERT_TRUE(StepUntil([] { return Enemies().size() == 2; }, 5));
  HoldFire();
  Toughen(Hero());
  const auto isArcher = [](const Ref<Entity>& enemy) { return PositionOf(enemy).x < CellCenter(4, 0).x; };
  const std::vector<Ref<Entity>> enemies = Enemies();
  const Ref<Entity> archer = isArcher(enemies[0]) ? enemies[0] : enemies[1];
  Pacify(archer == enemies[0] ? enemies[1] : enemies[0]);
  ASSERT_TRUE(StepUntil(ShellsFly, 20)) << "the archer never shoots";
  ASSERT_TRUE(StandInTheWayOfAShell()) << "his shells fly high";
  const float health = Health(Hero());
  Kill(archer);
  StepSeconds(0.2f);
  EXPECT_EQ(Stage(), GameStage::Battle);
  EXPECT_LT(Health(Hero()), health) << "his shell burst as he fell";
}

/// A boss who fights as he does in his chapter.
class BossShellsTest : public ShellsInFlightTest, public testing::WithParamInterface<const char*> {
 protected:
  /// He comes into his room and the fight begins: whether he came.
  bool Fight() {
    PlayRoom("....b....\n.........\n.........\n.........\n....@....", fmt::format("{{b: {}}}", GetParam()));
    WaitForStage(GameStage::Battle);
    if (!StepUntil([] { return !Enemies().empty(); }, 5)) return false;
    HoldFire();
    Toughen(Hero());
    return true;
  }
  bool FightUntilHisShellsFly() { return Fight() && StepUntil(ShellsFly, 20); }
  /// As `Fight`, in a portal's boss room, where the slime of the second wave waits to come again and again while he
  /// lives.
  bool FightInAPortal() {
    PlayRoom("....b.... .........\n......... .........\n......... .........\n....@.... ....s....",
             fmt::format("{{b: {{monster: {}, delay: 0}}, s: moss_slime}}", GetParam()));
    // Over the arena's line, for its first wave.
    Place(Hero(), CellCenter(4, 8));
    WaitForStage(GameStage::Battle);
    if (!StepUntil([] { return !Enemies().empty(); }, 5)) return false;
    HoldFire();
    Toughen(Hero());
    _portal = Get<Container>()->Create<PortalBossWavesExecution>(Entities(), Get<SpawnWavesSystem>()->Scheduler);
    Await(_portal->WaitForSpawnFirstWave());
    return true;
  }
  /// He falls as one of his shells reaches the hero. The room is won only once its rule has looked again, and the shell
  /// must not hurt him meanwhile.
  void FallAsAShellReachesTheHero() {
    StandInTheWayOfAShell();
    const float health = Health(Hero());
    for (const Ref<Entity>& enemy : Enemies()) Kill(enemy);
    WaitForStage(GameStage::AfterBattle);
    const bool flying = ShellsFly();
    ExpectNoShellFliesOn();
    StepSeconds(3.5f);
    // The hearts that he dropped may have come to the hero meanwhile.
    EXPECT_GE(Health(Hero()), health) << (flying ? "shells that flew on" : "a blow struck as he fell");
  }
  /// They burst where they are, and fly no further to look as if they still might hurt.
  void ExpectNoShellFliesOn() {
    StepSeconds(0.1f);
    std::vector<std::pair<Ref<ShellView>, Vector3>> left;
    for (const Ref<ShellView>& shell : Shells()) left.emplace_back(shell, shell->Position());
    StepSeconds(0.4f);
    for (const auto& [shell, position] : left) {
      if (shell->GetSceneObject()->ActiveInHierarchy()) EXPECT_EQ(shell->Position(), position) << "a shell flew on";
    }
  }

 private:
  /// The portal's watch over his fall, set beside the room's own waves, since no run through a portal is to be had yet.
  Shared<PortalBossWavesExecution> _portal;
};

TEST_P(BossShellsTest, WhatHeHasLooseWhenHeFallsBurstsAndHurtsNobody) {
  // He fights until his shells are in the air, and falls as one of them reaches the hero.
  ASSERT_TRUE(FightUntilHisShellsFly()) << GetParam() << " never shoots";
  FallAsAShellReachesTheHero();
}

// A portal's boss room sends its mobs again while he lives, and takes back those still waiting as he falls: until then
// the room would not be clear, and what he had loose would strike the hero who has won.
TEST_P(BossShellsTest, InAPortalWhatHeHasLooseWhenHeFallsHurtsNobody) {
  ASSERT_TRUE(FightInAPortal() && StepUntil(ShellsFly, 20)) << GetParam() << " never shoots";
  ASSERT_EQ(Entities()->QueryEntities<EntitySpawningRequestComponent>(EntityGroupNames::SpawningRequestGroup).size(),
            1u)
      << "the second wave's slime waits";
  FallAsAShellReachesTheHero();
}

// While the hero lies fallen the fight stands still: what a boss had loose as he fell bursts where it is, rather than
// fly on over him through the offer of a last chance and up to the result.
TEST_P(BossShellsTest, WhatHeHasLooseWhenTheHeroFallsBurstsWhereItIs) {
  ASSERT_TRUE(FightUntilHisShellsFly()) << GetParam() << " never shoots";
  Kill(Hero());
  ExpectNoShellFliesOn();
  // Nor do the lines of a volley thrown shell by shell stay up for the shells that will not come.
  EXPECT_EQ(GroundMarks(), 0) << "a mark stayed over the fallen hero";
}

// Nor does a walk under way as he falls carry the boss on over him.
TEST_P(BossShellsTest, AWalkUnderWayWhenTheHeroFallsStops) {
  ASSERT_TRUE(Fight()) << GetParam() << " never came";
  const Ref<Entity> boss = Enemies().front();
  Vector3 last = PositionOf(boss);
  const auto walks = [&] {
    const bool moved = (PositionOf(boss) - last).WithY(0).Magnitude() > 0.02f;
    last = PositionOf(boss);
    return moved;
  };
  if (!StepUntil(walks, 20)) GTEST_SKIP() << GetParam() << " never walks";
  Kill(Hero());
  Step();
  const Vector3 fell = PositionOf(boss);
  StepSeconds(2);
  EXPECT_LT((PositionOf(boss) - fell).WithY(0).Magnitude(), 0.1f) << "he walked on";
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossShellsTest,
                         testing::Values("old_stump", "slime_king", "scorpion_queen", "sun_pharaoh", "elder_yeti",
                                         "winter_witch", "forge_titan", "ember_dragon"),
                         RowNamedByItsId());

}  // namespace
}  // namespace torvane
