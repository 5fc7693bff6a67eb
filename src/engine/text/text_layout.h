#pragma once

#include <limits>
#include <vector>

#include "engine/base/maths/vector.h"
#include "engine/text/rich_text.h"

namespace engine {

class Font;
class Typeface;

/// How a text is set into a box.
struct TextFormat {
  float size = 40;
  /// The text shrinks until it fits, but not below this. Zero keeps the size.
  float minSize = 0;
  /// Above 0, a text that wraps keeps to one line for as long as it fits there at this size or larger, and one too
  /// long for that wraps at this size: a title in a narrow place then takes two lines rather than shrink to a whisper.
  float oneLineMinSize = 0;
  bool wrap = true;
  /// What still does not fit is cut off with "...".
  bool ellipsis = false;
  /// A wrapped text takes the narrowest lines that keep it to as many, so that no word is left alone on the last.
  bool balance = false;
  float lineHeight = 1.2f;
  /// 0 is left or bottom, 1 right or top.
  Vector2 alignment{0.5f, 0.5f};

  bool operator==(const TextFormat&) const = default;
};

/// A glyph or an inline sprite in its place.
struct PlacedGlyph {
  /// Null for a sprite or a line break.
  const Typeface* typeface = nullptr;
  uint32_t id = 0;
  int character = 0;
  /// On the baseline, from the box's bottom left corner.
  Vector2 pen{};
  float advance = 0;
  float size = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  Vector2 extent{};
  int lineCount = 0;
  /// The size after shrinking.
  float size = 0;
};

/// A rich text turned into glyphs. Shaping is done once; breaking into lines is cheap, for any size and width.
class ShapedText {
 public:
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
  /// The side of an inline sprite, in ems.
  static constexpr float kSpriteSize = 1.1f;

  ShapedText(RichText text, const Font& font);

  const RichText& Source() const { return _text; }
  float CapHeight() const { return _capHeight; }
  /// The room that the text takes at its full size when its lines may be `width` long.
  Vector2 Measure(const TextFormat& format, float width = kUnlimited) const;
  TextLayout Arrange(const TextFormat& format, Vector2 box) const;

 private:
  struct Glyph {
    const Typeface* typeface = nullptr;
    uint32_t id = 0;
    int character = 0;
    float advance = 0;
    Vector2 offset{};
  };
  struct Line {
    size_t begin = 0;
    size_t end = 0;
    float width = 0;
    /// Of its largest glyph.
    float size = 0;
    bool cut = false;
  };
  struct Lines {
    std::vector<Line> lines;
    Vector2 extent{};
    float scale = 1;
    bool splitsWord = false;
  };
  /// Where a line that starts at some glyph ends, and whether that cuts a word that is wider than the line.
  struct LineEnd {
    size_t end;
    bool splitsWord;
  };

  void ShapeRun(size_t begin, size_t end, const Typeface& typeface);
  float SizeOf(const Glyph& glyph, const TextFormat& format, float scale) const;
  bool AllowsBreakAfter(const Glyph& glyph) const;
  Line MakeLine(size_t begin, size_t end, const TextFormat& format, float scale) const;
  LineEnd FindLineEnd(size_t begin, const TextFormat& format, float scale, float width) const;
  Lines Break(const TextFormat& format, float scale, float width) const;
  /// The format that the text is set in when its lines may be `width` long: with a `oneLineMinSize`, one line, or
  /// wrapped lines at that size.
  TextFormat Settled(const TextFormat& format, float width) const;
  Lines BreakToFit(const TextFormat& format, Vector2 box) const;
  Lines Balance(Lines broken, const TextFormat& format, float width) const;
  void Truncate(Lines& broken, const TextFormat& format, Vector2 box) const;

  RichText _text;
  std::vector<Glyph> _glyphs;
  Glyph _dot;
  float _capHeight = 0;
};

}  // namespace engine
