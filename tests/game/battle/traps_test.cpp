#include "engine/async/time.h"
#include "engine/scene/scene_object.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/room/room_build_system.h"
#include "game/battle/traps/rail_parts.h"
#include "game/battle/traps/trap_chainsaw_controller.h"
#include "game/battle/traps/trap_component.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/run/death/death_factory.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

class TrapsTest : public RoomTest {
 protected:
  /// The room's one monster keeps the battle going, and does nothing else.
  void PlayTraps(const std::string& grid, const std::string& legend = "{s: moss_slime}") {
    PlayRoom(grid, legend);
    HoldFire();
    Toughen(Hero());
    Step(5);
    Pacify(First(Enemies()));
  }

  static std::vector<Ref<Entity>> Traps() {
    return Entities()->QueryEntities<TrapComponent>(EntityGroupNames::Trap).ToList();
  }
};

TEST_F(TrapsTest, EveryTypeIsBuiltAndNoticesTheHero) {
  PlayTraps(R"(
    s........
    .........
    ^.!.|.=.-
    .........
    _.~.%.:.>
    .........
    1.2.3.4.5
    .........
    ....@....)");
  ASSERT_EQ(Count(Traps()), 15);
  for (int index = 0; const Ref<Entity>& trap : Traps()) {
    const Ref<TrapComponent> component = trap->GetComponent<TrapComponent>();
    Place(Hero(), CellCenter(index % 5 * 2, 6 - index / 5 * 2));
    Step(3);
    EXPECT_GT(component->TrappedEntityData.Get(Hero()->Id), 0) << component->TrapTypeName;
    Place(Hero(), CellCenter(4, 0));
    Step(3);
    EXPECT_EQ(component->TrappedEntityData.Get(Hero()->Id), 0) << component->TrapTypeName;
    ++index;
  }
}

TEST_F(TrapsTest, SpikesHurtAndACurrentCarriesTheHeroItsWay) {
  PlayTraps(R"(
    s........
    .........
    ^..>>>>..
    .........
    ....@....)");
  const float health = Health(Hero());
  Place(Hero(), CellCenter(0, 2));
  StepSeconds(1.5f);
  EXPECT_LT(Health(Hero()), health);

  Place(Hero(), CellCenter(3, 2));
  StepSeconds(1);
  EXPECT_GT(PositionOf(Hero()).x, CellCenter(3, 2).x + 1);
  EXPECT_NEAR(PositionOf(Hero()).z, CellCenter(3, 2).z, 0.1f);
}

TEST_F(TrapsTest, ASawStartsOnItsCellAndLeavesAfterTheBattle) {
  PlayTraps("s...@....");
  Helpers::SetMainOffset(Helpers::EnvironmentSceneOffset() + Vector3(0, 0, 2));
  TrapConfig rail{"chainsaw"};
  for (int x = 0; x < 6; ++x) rail.Cells.push_back({{x, 0, 5}, "speed=2", x == 2 ? "there_is_saw=true" : ""});
  const float start = Time::FixedNow();
  Await(Get<RoomBuildSystem>()->AddTrapsInRuntime({rail}));

  const auto& rails = First(Traps())->GameObjectController->GetComponent<TrapChainsawController>()->Rails();
  ASSERT_EQ(Count(rails), 1);
  EXPECT_EQ(rails[0].Distance(), 9);
  const Ref<ChainsawContainer> saw = At(rails[0].Saws, 0);
  EXPECT_LT(Vector3::Distance(saw->GetTransform()->Position(),
                              CellCenter(2, 5) + Vector3::Right * 2 * (Time::FixedNow() - start)),
            0.1f);

  Get<DeathFactory>()->KillEntity(First(Enemies())->Id);
  WaitForStage(GameStage::AfterBattle);
  StepSeconds(1);
  EXPECT_FALSE(saw->GetSceneObject()->ActiveSelf());
}

}  // namespace
}  // namespace torvane
