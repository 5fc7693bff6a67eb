#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/transform.h"
#include "game/battle/characters/views/character_interfaces.h"
#include "game/battle/components/characteristics_component.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect.h"
#include "game/effects/damage/repulsion_manager.h"
#include "game/effects/helpers/effects_helper.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

class RepulsionTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    PlayQuietRoom();
    slime = Enemies().front();
    StepSeconds(0.5f);
  }

  Ref<NavMeshAgent> Agent() const { return slime->GameObjectController.Cast<INavMeshAgent>()->GetNavMeshAgent(); }

  Ref<Entity> slime;
};

// The push waits a frame, then goes half its way in each of the next two; two pushes in one frame add up.
TEST_F(RepulsionTest, APushTakesHalfItsWayInEachOfTheTwoFramesAfterTheNext) {
  const auto pushes = Get<RepulsionManager>();
  const float start = PositionOf(slime).x;
  pushes->PushNavMeshAgent(Agent(), Vector3::Right, 2);
  pushes->PushNavMeshAgent(Agent(), Vector3::Right, 2);
  std::vector<float> moved;
  for (int frame = 0; frame < 4; ++frame) {
    Step();
    moved.push_back(PositionOf(slime).x - start);
  }
  EXPECT_NEAR(moved[0], 0, 0.01f);
  EXPECT_NEAR(moved[1], 2, 0.01f);
  EXPECT_NEAR(moved[2], 4, 0.01f);
  EXPECT_NEAR(moved[3], 4, 0.01f);
}

// A blow that throws back pushes its target away from the hero by its whole length, as the drake blunderbuss's third
// blast does, unless he is a boss; a plain blast pushes nobody.
TEST_F(RepulsionTest, EveryThirdBlastOfTheBlunderbussThrowsBackWhatStandsInItsCone) {
  Toughen(slime);
  ShootSingly("HeroPellet");
  const Vector3 hero = CellCenter(0, 0), target = CellCenter(2, 0);
  std::vector<float> moved;
  for (const auto& [shot, type] : {std::pair(1, ""), {3, ""}, {3, "EnemyBoss"}}) {
    if (*type) Params(slime).SetString("Type", type);
    Place(Hero(), hero);
    Place(slime, target);
    Step();
    TransformOf(Hero())->LookAt(target);
    Params(Hero()).SetInt("MainWeaponSpellCount", shot);
    const Shared<BaseEffect> blast = CopyOfEffect("ImpulseBlast");
    blast->InitEffect(Hero(), Entities());
    blast->DoAction(Hero(), Entities());
    StepSeconds(1);
    moved.push_back(PositionOf(slime).x - target.x);
  }
  EXPECT_NEAR(moved[0], 0, 0.1f);
  EXPECT_NEAR(moved[1], 6, 0.1f);
  EXPECT_NEAR(moved[2], 0, 0.1f) << "a boss stands his ground";
}

TEST_F(RepulsionTest, NeitherABossNorACharacterWithoutAKindIsPushed) {
  const Ref<UnitCharacteristics> unit = CharacteristicsComponent::Of(slime);
  EXPECT_TRUE(RepulsionManager::IsPushable(unit));
  MakeBoss(slime);
  EXPECT_FALSE(RepulsionManager::IsPushable(unit));
  Params(slime).SetString("Type", "");
  EXPECT_FALSE(RepulsionManager::IsPushable(unit));
}

}  // namespace
}  // namespace torvane
