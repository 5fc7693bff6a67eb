/*
 * Checks how long drawn images live: a sprite goes when its last holder lets go and can be made
 * again from its file, while a texture drawn from an icon stays for later callers. Frames run
 * between the steps, since that is when unheld objects are let go.
 */
#include "engine/ui/sprite.h"

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/render/bitmap.h"
#include "engine/render/texture.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using SpriteTest = EngineTest;

TEST_F(SpriteTest, ASpriteLastsAsLongAsSomeoneHoldsIt) {
  Content::AddFile("sprites/test_dot.svg",
                   R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"><circle cx="4" cy="4" r="3"/></svg>)");
  Shared<Sprite> held = Sprite::Find("test_dot");
  ASSERT_TRUE(held);
  Step();
  EXPECT_EQ(Sprite::Find("test_dot"), held) << "a sprite in use is made only once";

  // A Ref does not keep the sprite alive, so it shows whether the object has gone after the frame.
  const Ref<Sprite> seen = held;
  held = nullptr;
  Step();
  EXPECT_FALSE(seen) << "nobody shows it, so it goes";
  const Shared<Sprite> again = Sprite::Find("test_dot");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Rasterise(8).width, 8);

  EXPECT_FALSE(Sprite::Find("test_no_such_sprite"));
  EXPECT_FALSE(Sprite::Find("test_no_such_sprite"));
}

TEST_F(SpriteTest, AnIconNamedAsATextureIsDrawnOnceForAllThatNameIt) {
  Content::AddFile("sprites/test_ring.svg",
                   R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"><circle cx="4" cy="4" r="3"/></svg>)");
  // Only a Ref is kept here, so something other than this test must hold the texture through the
  // frame.
  Ref<Texture> first = Assets::Load<Texture>("test_ring");
  ASSERT_TRUE(first);
  Step();
  EXPECT_TRUE(first) << "a marker that comes back finds its texture where it left it";
  EXPECT_EQ(Assets::Load<Texture>("test_ring"), first.Get());
  EXPECT_EQ(first->Width(), first->Height());
  EXPECT_FALSE(Assets::TryLoad<Texture>("test_no_such_ring"));
}

}  // namespace
}  // namespace engine
