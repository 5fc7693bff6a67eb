#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/maths/color.h"

namespace engine {

/// What the open tags ask of a character.
struct TextStyle {
  std::optional<Color> color;
  /// The character's size is `sizeScale` times the label's, plus `sizeOffset`.
  float sizeScale = 1;
  float sizeOffset = 0;
  bool bold = false;
  bool underline = false;
  bool noBreak = false;
  /// Indices into RichText::links and RichText::sprites, or -1.
  int link = -1;
  int sprite = -1;

  float Size(float labelSize) const { return sizeScale * labelSize + sizeOffset; }
};

/// A text with its tags taken out: color, size, b, u, br, nobr, sprite and link. Anything else in angle brackets is
/// ordinary text.
struct RichText {
  /// Stands in the text for an inline sprite.
  static constexpr char32_t kSpriteCharacter = 0xFFFC;

  /// The sheet that `<sprite index=3>` means.
  static std::string& DefaultSpriteSheet();

  static RichText Parse(std::string_view markup);
  /// Reads no tags: for what other players wrote.
  static RichText Literal(std::string_view text);

  const TextStyle& StyleAt(size_t character) const { return styles[styleIndices[character]]; }
  /// What a reader sees, without the sprites.
  std::string Plain() const;

  std::u32string characters;
  std::vector<int> styleIndices;
  std::vector<TextStyle> styles;
  std::vector<std::string> links;
  /// Sprite keys. `<sprite="sheet" index=3>` has the key "sheet/3", and `<sprite=coin>` the key "coin".
  std::vector<std::string> sprites;
};

}  // namespace engine
