#include "engine/scene/scene_object.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/systems/kill_invisible_enemy_with_timeout_system.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

using KillInvisibleEnemyTest = RoomTest;

// A monster whose view is put away for more than ten seconds on end is taken off the board, so that a room can still be
// won; one that shows again in time starts its count afresh, and those in sight are never counted, also while another
// one's count runs.
TEST_F(KillInvisibleEnemyTest, AMonsterOutOfSightForTenSecondsOnEndIsKilled) {
  PlayRoom(".........\ns.......s");
  HoldFire();
  const std::vector<Ref<Entity>> monsters = Enemies();
  ASSERT_EQ(monsters.size(), 2u);
  for (const Ref<Entity>& monster : monsters) {
    Pacify(monster);
    Toughen(monster);
  }
  const Ref<Entity> hidden = monsters[0], shown = monsters[1];
  const auto show = [&](bool shows) { hidden->GameObjectController->GetSceneObject()->SetActive(shows); };
  const auto alive = [](const Ref<Entity>& monster) { return Contains(Enemies(), monster); };

  show(false);
  StepSeconds(KillInvisibleEnemyWithTimeoutSystem::DisabledEnemyTimeOut - 2);
  show(true);
  StepSeconds(1);
  show(false);
  StepSeconds(KillInvisibleEnemyWithTimeoutSystem::DisabledEnemyTimeOut - 2);
  EXPECT_TRUE(alive(hidden)) << "the count starts again once the monster shows";

  ExpectError("Kill invisible enemy by timeout");
  EXPECT_TRUE(StepUntil([&] { return !alive(hidden); }, 4));
  EXPECT_TRUE(alive(shown));
}

// A monster charmed while out of sight is on the hero's side, and is no longer counted: when the charm wears off, his
// count starts afresh, though he showed only while he was charmed.
TEST_F(KillInvisibleEnemyTest, ACharmEndsTheCountOfAMonsterOutOfSight) {
  PlayRoom(".........\ns........");
  HoldFire();
  const Ref<Entity> hidden = First(Enemies());
  Pacify(hidden);
  Toughen(hidden);
  const auto show = [&](bool shows) { hidden->GameObjectController->GetSceneObject()->SetActive(shows); };
  const auto side = [&](Tag tag) { hidden->GetComponent<TagComponent>()->data.tag = tag; };

  show(false);
  StepSeconds(KillInvisibleEnemyWithTimeoutSystem::DisabledEnemyTimeOut);
  side(Tag::Ally);
  show(true);
  StepSeconds(1);
  show(false);
  side(Tag::Enemy);
  StepSeconds(KillInvisibleEnemyWithTimeoutSystem::DisabledEnemyTimeOut - 2);
  EXPECT_TRUE(Contains(Enemies(), hidden));
}

// While the hero lies fallen the fight stands still, and so does the count: a monster out of sight through the offer to
// raise him is not taken off the board, which could win the room under his body.
TEST_F(KillInvisibleEnemyTest, TheCountStandsStillWhileTheHeroLiesFallen) {
  PlayRoom(".........\ns........");
  HoldFire();
  const Ref<Entity> hidden = First(Enemies());
  Pacify(hidden);
  Toughen(hidden);
  hidden->GameObjectController->GetSceneObject()->SetActive(false);
  // A second short of its count, which starts two seconds into the room: he lies there for two more before the offer,
  // which stops the game.
  StepSeconds(KillInvisibleEnemyWithTimeoutSystem::DisabledEnemyTimeOut + 1);
  Kill(Hero());
  StepSeconds(4);
  EXPECT_TRUE(Contains(Enemies(), hidden));
}

}  // namespace
}  // namespace torvane
