/*
 * Puts the choice of targets to the test in one room with a wall, for the hero and for a monster.
 * The tests change what the searcher reads (parameters, tags, view flags, positions, the input
 * vector) and ask it again at once, so each answer has to follow from the state at that call.
 * Changes pile up within a test: a later check counts on the earlier ones having been undone, or
 * on their still standing.
 */
#include <tuple>

#include "game/battle/ai/monster_ai.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/movement_component.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/input/input_manager.h"
#include "game/battle/systems/target_searcher.h"
#include "game/core/vantoric_cheat.h"
#include "game/effects/spells/abilities_activation_config.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// Three still slimes before the hero: one near him behind a wall, and two far off in the open, one nearer than the
/// other.
class TargetSearchTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // The top line of the grid is z = 8 and the bottom one z = 0. The hero thus stands at (4, 1),
    // the wall at (4, 4), and the slimes at (4, 5), (7, 8) and (0, 8).
    PlayRoom(
        "s......s.\n"
        ".........\n"
        ".........\n"
        "....s....\n"
        "....#....\n"
        ".........\n"
        ".........\n"
        "....@....\n"
        ".........",
        "{s: moss_slime}");
    StillFight(3);
  }

  /// The slime that stands on that cell.
  static Ref<Entity> At(int x, int z) {
    // Goes by where the slimes stand now, heights left out, so a slime that a test will move must
    // be looked up before the move. Finding none throws, which ends the test instead of handing on
    // an empty reference.
    for (const Ref<Entity>& enemy : Enemies()) {
      if (Vector3::Distance(PositionOf(enemy).WithY(0), CellCenter(x, z).WithY(0)) < 0.5f) return enemy;
    }
    throw std::logic_error("No slime stands there");
  }

  Ref<Entity> HeroTarget() {
    // Queried afresh for each call, so that a change made to a slime just before is in the set
    // that is searched.
    const EntitySet characters = Entities()->QueryEntities<TagComponent, CharacteristicsComponent, MovementComponent>(
        EntityGroupNames::charactersEntityGroup);
    return Get<TargetSearcher>()->FindEnemyForPlayer(PositionOf(Hero()), characters, Entities());
  }
};

TEST_F(TargetSearchTest, HeroAimsAtTheNearestHeSeesOfTheHighestPriority) {
  const Ref<Entity> hidden = At(4, 5), open = At(7, 8), farther = At(0, 8);
  struct Case {
    const char* what;
    int hiddenPriority, openPriority, fartherPriority;
    bool openTargetable;
    Ref<Entity> expected;
  };
  // Counted in cells from the hero, hidden is 4 away, open about 7.6 (3 across, 7 up) and farther
  // about 8.1 (4 across, 7 up). Distance alone would therefore choose hidden, then open, then
  // farther.
  const Case cases[] = {
      {"the nearest is behind the wall", 0, 0, 0, true, open},
      {"a higher priority wins though farther", 0, 0, 100, true, farther},
      {"a hidden higher priority loses to one in sight", 100, 0, 0, true, open},
      {"one in sight of a negative priority is passed over", 0, -1, 0, true, farther},
      {"one whose view may not be aimed at is passed over", 0, 0, 0, false, farther},
  };
  // Every row sets all four values, so nothing is left over from the row before.
  for (const Case& c : cases) {
    Params(hidden).SetInt("TargetPriority", c.hiddenPriority);
    Params(open).SetInt("TargetPriority", c.openPriority);
    Params(farther).SetInt("TargetPriority", c.fartherPriority);
    open->GameObjectController.As<EnemyView>()->CanBeTarget = c.openTargetable;
    EXPECT_EQ(HeroTarget(), c.expected) << c.what;
  }
}

TEST_F(TargetSearchTest, WithNoneInSightTheNearestIsTaken) {
  // With both slimes in the open barred by their views, nobody counts as in sight, and the search
  // falls back on plain distance.
  for (const Ref<Entity>& enemy : {At(7, 8), At(0, 8)})
    enemy->GameObjectController.As<EnemyView>()->CanBeTarget = false;
  EXPECT_EQ(HeroTarget(), At(4, 5));
  // One that may not be a target at all is not even the nearest.
  Params(At(4, 5)).SetInt("TargetType", 0);
  // This slime's view still bars it, yet it is taken: the fallback heeds TargetType but not
  // CanBeTarget.
  EXPECT_EQ(HeroTarget(), At(7, 8));
}

TEST_F(TargetSearchTest, OfTwoAsNearAndUnseenTheOneOfHigherPriorityIsTaken) {
  const Ref<Entity> left = At(0, 8), right = At(7, 8);
  // Takes the slime behind the wall out of the fallback too, where it could otherwise be the
  // nearest and settle the matter.
  Params(At(4, 5)).SetInt("TargetType", 0);
  const Vector3 hero = PositionOf(Hero());
  // Offsets of 3 and 4 put both slimes exactly 5 from the hero, on either side of him. The tie
  // must be exact, since the smallest difference in distance would decide before the priority
  // does.
  Place(left, hero + Vector3(-3, 0, 4));
  Place(right, hero + Vector3(3, 0, 4));
  ASSERT_EQ(Vector3::Distance(hero, PositionOf(left)), Vector3::Distance(hero, PositionOf(right)));
  for (const Ref<Entity>& enemy : {left, right}) enemy->GameObjectController.As<EnemyView>()->CanBeTarget = false;
  // Each side wins twice, so the order in which the slimes are searched cannot pass for the rule.
  // A negative priority loses the tie to 0 here.
  for (const auto& [leftPriority, rightPriority, expected] :
       {std::tuple(0, 5, right), std::tuple(5, 0, left), std::tuple(-1, 0, right), std::tuple(0, -1, left)}) {
    Params(left).SetInt("TargetPriority", leftPriority);
    Params(right).SetInt("TargetPriority", rightPriority);
    EXPECT_EQ(HeroTarget(), expected) << leftPriority << " against " << rightPriority;
  }
}

TEST_F(TargetSearchTest, TheHeroKeepsHisTargetUntilItGoesOutOfSightOrReachOrMayNoLongerBeAimedAt) {
  const Ref<TargetSearcher> searcher = Get<TargetSearcher>();
  const Ref<InputManager> input = Get<InputManager>();
  const Ref<Entity> open = At(7, 8);
  const Vector3 hero = PositionOf(Hero());
  // The place to look from is handed in apart from the hero, so reach can be tested without moving
  // him.
  const auto searchesAgain = [&](const Ref<Entity>& target, Vector3 from) {
    return searcher->NextTargetIsNecessary(input, target, from);
  };

  EXPECT_FALSE(searchesAgain(open, hero)) << "one in sight is kept";
  EXPECT_TRUE(searchesAgain(nullptr, hero)) << "no target";
  EXPECT_TRUE(searchesAgain(At(4, 5), hero)) << "one behind the wall";
  // Straight above it, where nothing stands in the way, so that only the distance counts.
  EXPECT_FALSE(searchesAgain(open, PositionOf(open) + Vector3::Up * (TargetSearcher::MaxDistance - 0.1f)))
      << "within his reach";
  EXPECT_TRUE(searchesAgain(open, PositionOf(open) + Vector3::Up * (TargetSearcher::MaxDistance + 0.5f)))
      << "beyond his reach";

  input->SetInputVector(Vector2::Up);
  EXPECT_TRUE(searchesAgain(open, hero)) << "while he runs he looks every frame";
  // Left at Up, the vector would by itself make the checks below come out true.
  input->SetInputVector(Vector2::Zero);

  Params(open).SetInt("TargetType", 0);
  EXPECT_TRUE(searchesAgain(open, hero)) << "one that may no longer be aimed at";
  // Put back, so that the change of sides below is the one reason left to search again.
  Params(open).SetInt("TargetType", 1);

  open->GetComponent<TagComponent>()->data.tag = Tag::Ally;
  EXPECT_TRUE(searchesAgain(open, hero)) << "one that went over to his side";
  open->GetComponent<TagComponent>()->data.tag = Tag::Enemy;
}

TEST_F(TargetSearchTest, AMonsterGoesForTheNearestMonsterWonOverToTheHerosSideThatItSeesAndElseForTheHero) {
  // Nearer and farther are meant from the asker at (4, 5): about 4.2 cells (3 and 3) against 5 (4
  // and 3).
  const Ref<Entity> asker = At(4, 5), nearer = At(7, 8), farther = At(0, 8);
  const auto targetOf = [&] {
    const EntitySet characters = Entities()->QueryEntities<AIComponent>(EntityGroupNames::charactersEntityGroup);
    return Get<TargetSearcher>()->GetTarget(asker->GetComponent<AIComponent>(), asker, characters, Entities());
  };
  const auto winOver = [](const Ref<Entity>& monster, bool won) {
    monster->GetComponent<TagComponent>()->data.tag = won ? Tag::Ally : Tag::Enemy;
  };

  // The wall stands between the asker and the hero as well, so the hero is the answer even when he
  // is out of sight.
  EXPECT_EQ(targetOf(), Hero()->GameObjectController) << "none has changed sides";
  winOver(nearer, true);
  winOver(farther, true);
  EXPECT_EQ(targetOf(), nearer->GameObjectController) << "the nearer of two";
  Params(nearer).SetInt("TargetType", 0);
  EXPECT_EQ(targetOf(), farther->GameObjectController) << "one that may not be aimed at is passed over";
  Params(nearer).SetInt("TargetType", 1);
  // Nearer still, but straight beyond the wall from it.
  Place(nearer, CellCenter(4, 3));
  // At (4, 3) the won-over slime is just 2 cells away against 5 for the other, but the wall at (4,
  // 4) lies between.
  EXPECT_EQ(targetOf(), farther->GameObjectController) << "one behind the wall is passed over";
  winOver(farther, false);
  // The slime behind the wall is still an ally here; being unseen is what rules it out.
  EXPECT_EQ(targetOf(), Hero()->GameObjectController) << "with none in sight, the hero";
}

TEST_F(TargetSearchTest, AShellReachesLessThanItsShareOfItsRangeAndNeverBeyondTheLimit) {
  const AbilitiesActivationConfig& limits = *VantoricCheat::Get()->GetAbilitesActivationConfiguration();
  const Ref<Entity> target = At(7, 8);
  const Vector3 hero = PositionOf(Hero());
  const auto inRangeAt = [&](float distance, float shellRange) {
    // Moves the target straight along z, so the distance asked for is the real one.
    Place(target, hero + Vector3::Forward * distance);
    return TargetSearcher::IsTargetInRange(Hero(), target, 0, shellRange);
  };
  constexpr float kShellRange = 10;
  const float reach = limits.ShellRangeMult * kShellRange;
  // Were the share longer than the limit, the limit would decide the next two checks and the
  // multiplier would go untested.
  ASSERT_LT(reach, limits.MAXDistance);
  EXPECT_TRUE(inRangeAt(reach - 0.1f, kShellRange));
  EXPECT_FALSE(inRangeAt(reach + 0.1f, kShellRange));
  EXPECT_TRUE(inRangeAt(limits.MAXDistance - 0.1f, 0)) << "a shell of no range reaches as far as the limit";
  EXPECT_FALSE(inRangeAt(limits.MAXDistance + 0.1f, 0));
  EXPECT_FALSE(inRangeAt(limits.MAXDistance + 0.1f, 2 * limits.MAXDistance)) << "nor does a long one go beyond it";
}

}  // namespace
}  // namespace torvane
