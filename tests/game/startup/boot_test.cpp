#include "game/startup/boot.h"

#include "support/game/game_test.h"

namespace torvane {
namespace {

using BootTest = GameTest;

TEST_F(BootTest, TheLaunchSceneHasItsOwnContainerAndGivesWayToTheRoot) {
  Boot("off");
  Step();
  const Ref<SceneContext> launch = DiResolve::GetSceneContext(kLaunchScene);
  ASSERT_TRUE(launch);
  EXPECT_TRUE(launch->GetContainer());
  EXPECT_FALSE(DiResolve::GetSceneContext(DiResolve::kRootScene));

  ASSERT_TRUE(StepUntil([] { return bool(DiResolve::GetSceneContext(DiResolve::kRootScene)); }, 1));
  EXPECT_FALSE(DiResolve::GetSceneContext(kLaunchScene));
}

}  // namespace
}  // namespace torvane
