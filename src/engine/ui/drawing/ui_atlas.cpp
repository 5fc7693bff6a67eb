/*
 * Finds a picture's place in the texture, or makes the picture and packs it when it is first asked
 * for. Both Place methods remember the result by key and hand new bitmaps to Add, which gets room
 * from Allocate and pastes. Room is not given back, so a full atlas is replaced as a whole.
 */
#include "engine/ui/drawing/ui_atlas.h"

#include "engine/text/font.h"
#include "engine/ui/sprite.h"

namespace engine {
namespace {

constexpr int kBorder = 1;
constexpr int kShelfStep = 8;
constexpr int kSpriteSides[] = {24, 32, 48, 64, 96, 128, 192, 256, 384, UiAtlas::kLargestSprite};
/// Sampling a larger picture smooths the edges that the rasteriser leaves.
constexpr float kOversampling = 1.25f;

/// The first side that holds the shown size, oversampled, or else the largest up to `largest`.
int SpriteSide(float shownPixels, int largest) {
  // A sprite shown at 40 pixels wants 50 and gets 64. The smallest side is the answer even where
  // `largest` is below it.
  int chosen = kSpriteSides[0];
  for (const int side : kSpriteSides) {
    if (side > largest) break;
    chosen = side;
    if (side >= shownPixels * kOversampling) break;
  }
  return chosen;
}

}  // namespace

UiAtlas::UiAtlas(int largestSprite) : _texture(New<Texture>(kSide, kSide)), _largestSprite(largestSprite) {}

// The key is the field's address, so a field must stay where it is while the atlas lives.
Rect UiAtlas::Place(const GlyphField& glyph) {
  const auto [entry, added] = _glyphs.try_emplace(&glyph);
  if (added) {
    Bitmap picture(glyph.width, glyph.height);
    // The distance goes into the top byte, which the shader reads as alpha.
    std::ranges::transform(glyph.distances, picture.pixels.begin(), [](uint32_t distance) { return distance << 24; });
    entry->second = Add(picture);
  }
  return entry->second;
}

Rect UiAtlas::Place(const Sprite& sprite, float shownPixels) {
  const int side = SpriteSide(shownPixels, _largestSprite);
  const auto [entry, added] = _sprites.try_emplace({sprite.InstanceId(), side});
  if (added) {
    Bitmap picture = sprite.Rasterise(side);
    picture.Premultiply();
    entry->second = Add(picture);
  }
  return entry->second;
}

Rect UiAtlas::Add(const Bitmap& picture) {
  const Vector2Int size(picture.width, picture.height);
  const Vector2Int padded = size + Vector2Int::One * (2 * kBorder);
  const std::optional<Vector2Int> position = Allocate(padded);
  // The caller stores this empty rectangle too, so later requests for the picture do not try
  // again.
  if (!position) {
    _overflowed = true;
    return {};
  }
  // The clear border goes with the picture: the GPU holds only the rows pasted, and filtering reads one pixel beyond.
  Bitmap bordered(padded.x, padded.y);
  bordered.Paste(picture, kBorder, kBorder);
  _texture->Paste(bordered, position->x, position->y);
  // Rows run downwards, so the bottom edge has the larger y.
  const Vector2 bottomLeft = (*position + Vector2Int(kBorder, kBorder + size.y)).ToVector2();
  return {bottomLeft / kSide, Vector2Int(size.x, -size.y).ToVector2() / kSide};
}

std::optional<Vector2Int> UiAtlas::Allocate(Vector2Int size) {
  // Rounded up so that pictures of similar height share a shelf: 34 becomes 40.
  const int height = (size.y + kShelfStep - 1) / kShelfStep * kShelfStep;
  for (Shelf& shelf : _shelves) {
    if (shelf.height != height || shelf.used + size.x > kSide) continue;
    return Vector2Int(std::exchange(shelf.used, shelf.used + size.x), shelf.top);
  }
  const int top = _shelves.empty() ? 0 : _shelves.back().top + _shelves.back().height;
  if (top + height > kSide) return std::nullopt;
  _shelves.push_back({top, height, size.x});
  return Vector2Int(0, top);
}

}  // namespace engine
