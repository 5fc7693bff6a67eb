#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect.h"
#include "game/effects/damage/repulsion_manager.h"
#include "support/engine_test.h"
#include "support/game/allocations.h"
#include "support/game/arena_test.h"
#include "support/row_names.h"

namespace torvane {
namespace {

/// A monster's attack, whose shells fly far and slowly enough to be in steady flight for a second.
class ShellAllocationsTest : public ArenaTest, public testing::WithParamInterface<const char*> {};

TEST_P(ShellAllocationsTest, ShellsInSteadyFlightAllocateNothing) {
  if (!kCountsAllocations) GTEST_SKIP() << "allocations are not counted under the thread sanitizer";
  const Ref<Entity> monster = AddMonster({0, 0, 200});
  ArmWithShell(Params(monster), "EnemyOrb", {{"ShellDegrees", 360}, {"ShellSpeed", 10}, {"ShellRange", 100}});
  Params(monster).SetInt("ShellQuantity", 12);
  const auto allocationsInASecond = [this] {
    StepSeconds(0.5f);
    const size_t before = AllocationsSoFar();
    StepSeconds(1);
    return AllocationsSoFar() - before;
  };
  const size_t idle = allocationsInASecond();
  Cast(GetParam(), monster);
  EXPECT_LE(allocationsInASecond(), idle);
  EXPECT_EQ(TickingEffects(), 1);
}

// Area blows that push, as a heavy weapon's do, queue a push in every frame of a fight.
TEST(RepulsionAllocationsTest, APushInEveryFrameAllocatesNothing) {
  if (!kCountsAllocations) GTEST_SKIP() << "allocations are not counted under the thread sanitizer";
  const Shared<RepulsionManager> pushes = New<RepulsionManager>();
  const auto push = [&pushes](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      pushes->PushNavMeshAgent(nullptr, Vector3::Right, 1);
      pushes->PushNavMeshAgent(nullptr, Vector3::Right, 1);
      pushes->Tick();
    }
  };
  push(5);
  const size_t before = AllocationsSoFar();
  push(50);
  EXPECT_EQ(AllocationsSoFar(), before);
}

// Pooled looks and shells switch their renderers on and off all through a fight, and the driver steps its frames
// without drawing them: the list of renderers must not grow with every switching on while no camera walks it.
class RendererListingAllocationsTest : public EngineTest {};

TEST_F(RendererListingAllocationsTest, RenderersSwitchedOnAndOffInFramesNotDrawnTakeNoMoreRoom) {
  if (!kCountsAllocations) GTEST_SKIP() << "allocations are not counted under the thread sanitizer";
  const Ref<MeshRenderer> renderer = Spawn("{model: cube 1}")->GetComponent<MeshRenderer>();
  const auto switchOnAndOff = [this, &renderer](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      for (int i = 0; i < 100; ++i) {
        renderer->SetEnabled(false);
        renderer->SetEnabled(true);
      }
      Step();
    }
  };
  switchOnAndOff(10);
  const size_t before = AllocationsSoFar();
  switchOnAndOff(1000);
  EXPECT_EQ(AllocationsSoFar(), before);
}

INSTANTIATE_TEST_SUITE_P(Families, ShellAllocationsTest,
                         testing::Values("MonsterShot", "MonsterWeavingShot", "MonsterBoomerang", "MonsterBankShot",
                                         "MonsterMudLob", "MonsterLobSpray", "MonsterCrystalShot", "WhelpBombs",
                                         "BoulderSling", "PrismToss", "JokerToss", "BlunderbussBlast",

                                         "MonsterReturningBlade", "MonsterFixedFan", "MonsterSurgingShot",
                                         "MonsterTracingShot", "MonsterSeekingShards", "SteelChakramThrow",
                                         "JadeDiscThrow", "GhostDiscThrow", "ArcThrow", "HexBolts", "ForestSpirits"),
                         RowNamedByItsId());

}  // namespace
}  // namespace torvane
