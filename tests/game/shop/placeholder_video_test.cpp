/*
 * Checks that a placeholder video holds the game's time at zero, and that destroying it midway
 * cancels the wait and lets time run again.
 */
#include "game/shop/ads/placeholder_video.h"

#include "engine/async/time.h"
#include "engine/scene/scene.h"
#include "services/ads/rewarded_ad_network.h"
#include "support/game/services_test.h"

namespace torvane {
namespace {

class PlaceholderVideoTest : public ServicesTest {
 protected:
  PlaceholderVideoTest() { UseRootScene(); }
};

TEST_F(PlaceholderVideoTest, StopsTheGameWhileItPlaysAndNotAfterItsSceneHasGone) {
  const Task<bool> watching = Get<services::LocalRewardedAdNetwork>()->Placeholder();
  Step();
  EXPECT_EQ(Time::TimeScale(), 0);

  Destroy(SceneManager::FindObjectOfType<PlaceholderVideo>()->GetSceneObject());
  // The frame lets the destruction take effect before the task's result is read.
  Step();
  EXPECT_THROW(watching.Result(), Cancelled);
  EXPECT_EQ(Time::TimeScale(), 1);
}

}  // namespace
}  // namespace torvane
