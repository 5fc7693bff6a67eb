/*
 * Holds one screenshot of two UI prefabs, instantiated together, to a budget of 30 draw calls.
 */
#include "engine/assets/prefabs.h"
#include "engine/render/gpu/gpu.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using KitTest = EngineTest;

// The count is a difference, its baseline read after the second of stepping: from 500, 530 passes
// and 531 fails.
TEST_F(KitTest, AFullScreenWithADialogTakesFewDrawCalls) {
  Instantiate(Prefabs::Get("ui/samples/controls"));
  Instantiate(Prefabs::Get("ui/samples/reward_dialog"));
  StepSeconds(1);
  const int64_t before = Gpu::DrawCallCount();
  Graphics::Screenshot();
  EXPECT_LE(Gpu::DrawCallCount() - before, 30);
}

}  // namespace
}  // namespace engine
