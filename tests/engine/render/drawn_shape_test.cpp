#include "engine/render/drawn_shape.h"

#include <gmock/gmock.h>

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using DrawnShapeTest = EngineTest;

// A ball of 2 at the origin: a line through its middle meets it, one across its box's corner misses it, and nothing of
// it rises above 1. Moved up the room, it blocks the line there instead.
TEST_F(DrawnShapeTest, ABallBlocksTheLinesThatMeetItsTrianglesNotThoseThatOnlyCrossItsBox) {
  const Ref<SceneObject> ball = Spawn("{model: ball 2}");
  const std::vector<Ref<Renderer>> renderers = ball->GetComponentsInChildren<Renderer>();
  ASSERT_FALSE(DrawnShape::Of(renderers, 1.5f));
  const std::optional<DrawnShape> shape = DrawnShape::Of(renderers);
  ASSERT_TRUE(shape);
  const Vector3 nearCorner{-0.9f, 0, -0.9f};
  ASSERT_TRUE(shape->box.Crosses(nearCorner - Vector3::Up * 5, nearCorner + Vector3::Up * 5));
  EXPECT_FALSE(shape->Blocks(nearCorner - Vector3::Up * 5, nearCorner + Vector3::Up * 5));
  EXPECT_TRUE(shape->Blocks({0, -5, 0}, {0, 5, 0}));
  EXPECT_FALSE(shape->Blocks({0, -5, 0}, {0, -2, 0})) << "short of it";

  const DrawnShape moved = shape->Transformed(Matrix4::Translate({0, 0, 10}));
  EXPECT_FALSE(moved.Blocks({0, -5, 0}, {0, 5, 0}));
  EXPECT_TRUE(moved.Blocks({0, -5, 10}, {0, 5, 10}));
}

}  // namespace
}  // namespace engine
