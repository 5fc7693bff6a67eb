/*
 * Places glyph fields in the shared atlas and reads the texture back to check that each lies where
 * its returned rect says, with a clear border round it. It then overfills the atlas to check that
 * a refusal leaves the earlier entries in place.
 */
#include "engine/ui/drawing/ui_atlas.h"

#include "engine/text/font.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using UiAtlasTest = EngineTest;

/// The pixels that a placed entry covers, from the top left.
Rect PixelsOf(const Rect& placed) {
  // Rects are in shares of the atlas side; rounding takes off the float error of turning them back
  // into pixels.
  const auto whole = [](float share) { return static_cast<float>(RoundToInt(share * UiAtlas::kSide)); };
  // A placed rect has a negative height: y is the bottom edge and y + height the top one. A glyph
  // on rows 1 and 2 has y = 3 and height = -2, which gives top 1 and height 2.
  return {whole(placed.x), whole(placed.y + placed.height), whole(placed.width), whole(-placed.height)};
}

TEST_F(UiAtlasTest, EachGlyphLiesOnceWhereItsRectSaysInAClearBorderUntilTheAtlasIsFull) {
  UiAtlas atlas;
  const GlyphField small{.width = 3, .height = 2, .distances = {10, 20, 30, 40, 50, 60}};
  const GlyphField tall{.width = 5, .height = 9, .distances = std::vector<uint8_t>(45, 200)};
  const Rect first = atlas.Place(small), second = atlas.Place(tall);
  EXPECT_EQ(atlas.Place(small), first) << "placed once";

  const Bitmap& pixels = atlas.GetTexture().Pixels();
  // The distance sits in the pixel's top byte.
  const auto distanceAt = [&](int x, int y) { return pixels.pixels.at(y * pixels.width + x) >> 24; };
  const Rect at = PixelsOf(first);
  ASSERT_EQ(at.width, 3);
  ASSERT_EQ(at.height, 2);
  const int left = ToInt(at.x), top = ToInt(at.y);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(distanceAt(left + x, top + y), small.distances[y * 3 + x]);
  }
  for (const auto& [x, y] : {std::pair(left - 1, top), std::pair(left + 3, top + 1), std::pair(left, top + 2)}) {
    EXPECT_EQ(distanceAt(x, y), 0u) << "the border, which filtering reads";
  }
  EXPECT_FALSE(PixelsOf(second).Overlaps(at));
  EXPECT_FALSE(atlas.HasOverflowed());

  // Below the shelves of those two, a glyph nearly as tall as the atlas finds no room.
  const GlyphField huge{
      .width = 8, .height = UiAtlas::kSide - 8, .distances = std::vector<uint8_t>(8 * (UiAtlas::kSide - 8), 1)};
  // The tall glyph alone takes 9 rows, so the kSide - 8 rows needed are not left below it. An
  // empty rect is the answer for no room.
  EXPECT_EQ(atlas.Place(huge), Rect());
  EXPECT_TRUE(atlas.HasOverflowed());
  EXPECT_EQ(atlas.Place(small), first) << "what it holds stays";
}

}  // namespace
}  // namespace engine
