#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/base/maths/geometry.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite;
struct GlyphField;

/// Packs the glyphs and sprites in use into one texture, so that the UI needs no other.
class UiAtlas {
 public:
  static constexpr int kSide = 2048;
  /// The side of the largest picture that a sprite is rasterised into.
  static constexpr int kLargestSprite = 512;

  /// No sprite is rasterised larger than `largestSprite`.
  explicit UiAtlas(int largestSprite = kLargestSprite);

  /// Texture coordinates, from the picture's bottom left to its top right; so the height is negative.
  Rect Place(const GlyphField& glyph);
  /// The sprite is rasterised near the size at which it is shown, but no larger than the atlas allows.
  Rect Place(const Sprite& sprite, float shownPixels);

  Texture& GetTexture() const { return *_texture; }
  /// A picture begins: what found no room before stays blank, placed where nothing shows, and overflows no more.
  void BeginPicture() { _overflowed = false; }
  /// Something new found no room in this picture: start a new atlas, and paint again.
  bool HasOverflowed() const { return _overflowed; }

 private:
  struct Shelf {
    int top = 0;
    int height = 0;
    int used = 0;
  };

  Rect Add(const Bitmap& picture);
  std::optional<Vector2Int> Allocate(Vector2Int size);

  std::unordered_map<const GlyphField*, Rect> _glyphs;
  std::map<std::pair<uint64_t, int>, Rect> _sprites;
  std::vector<Shelf> _shelves;
  Shared<Texture> _texture;
  int _largestSprite;
  bool _overflowed = false;
};

}  // namespace engine
