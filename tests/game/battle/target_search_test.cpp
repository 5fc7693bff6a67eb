#include <tuple>

#include "game/battle/characters/enemy_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/movement_component.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/systems/target_searcher.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// Three still slimes before the hero: one near him behind a wall, and two far off in the open, one nearer than the
/// other.
class TargetSearchTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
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
    for (const Ref<Entity>& enemy : Enemies()) {
      if (Vector3::Distance(PositionOf(enemy).WithY(0), CellCenter(x, z).WithY(0)) < 0.5f) return enemy;
    }
    throw std::logic_error("No slime stands there");
  }

  Ref<Entity> HeroTarget() {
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
  const Case cases[] = {
      {"the nearest is behind the wall", 0, 0, 0, true, open},
      {"a higher priority wins though farther", 0, 0, 100, true, farther},
      {"a hidden higher priority loses to one in sight", 100, 0, 0, true, open},
      {"one in sight of a negative priority is passed over", 0, -1, 0, true, farther},
      {"one whose view may not be aimed at is passed over", 0, 0, 0, false, farther},
  };
  for (const Case& c : cases) {
    Params(hidden).SetInt("TargetPriority", c.hiddenPriority);
    Params(open).SetInt("TargetPriority", c.openPriority);
    Params(farther).SetInt("TargetPriority", c.fartherPriority);
    open->GameObjectController.As<EnemyView>()->CanBeTarget = c.openTargetable;
    EXPECT_EQ(HeroTarget(), c.expected) << c.what;
  }
}

TEST_F(TargetSearchTest, WithNoneInSightTheNearestIsTaken) {
  for (const Ref<Entity>& enemy : {At(7, 8), At(0, 8)})
    enemy->GameObjectController.As<EnemyView>()->CanBeTarget = false;
  EXPECT_EQ(HeroTarget(), At(4, 5));
  // One that may not be a target at all is not even the nearest.
  Params(At(4, 5)).SetInt("TargetType", 0);
  EXPECT_EQ(HeroTarget(), At(7, 8));
}

TEST_F(TargetSearchTest, OfTwoAsNearAndUnseenTheOneOfHigherPriorityIsTaken) {
  const Ref<Entity> left = At(0, 8), right = At(7, 8);
  Params(At(4, 5)).SetInt("TargetType", 0);
  const Vector3 hero = PositionOf(Hero());
  Place(left, hero + Vector3(-3, 0, 4));
  Place(right, hero + Vector3(3, 0, 4));
  ASSERT_EQ(Vector3::Distance(hero, PositionOf(left)), Vector3::Distance(hero, PositionOf(right)));
  for (const Ref<Entity>& enemy : {left, right}) enemy->GameObjectController.As<EnemyView>()->CanBeTarget = false;
  for (const auto& [leftPriority, rightPriority, expected] :
       {std::tuple(0, 5, right), std::tuple(5, 0, left), std::tuple(-1, 0, right), std::tuple(0, -1, left)}) {
    Params(left).SetInt("TargetPriority", leftPriority);
    Params(right).SetInt("TargetPriority", rightPriority);
    EXPECT_EQ(HeroTarget(), expected) << leftPriority << " against " << rightPriority;
  }
}

}  // namespace
}  // namespace torvane
