/*
 * Turns a rich text into glyphs once, then breaks those glyphs into lines as often as needed.
 * Advances are kept in ems and multiplied by a size only when a line is measured, so another scale
 * or width needs no new shaping. `Arrange` settles the format, breaks at falling scales until the
 * text fits, balances and truncates where the format asks for it, then places glyphs from the top
 * line down. Lines hold index ranges into `_glyphs`, so that list must stay as the constructor
 * left it.
 */
#include "engine/text/text_layout.h"

#include "engine/text/font.h"

namespace engine {
namespace {

/// A box made to a text's measure must hold it in spite of rounding.
constexpr float kSlack = 0.05f;
// Each try is 5% smaller than the one before: 40 becomes 38, then 36.1.
constexpr float kShrinkStep = 0.95f;
/// How close a balanced text comes to its narrowest width.
constexpr float kBalancePrecision = 1;
// In ems, like a glyph's advance: 1.1 for the sprite and 0.1 of space, so 48 at size 40.
constexpr float kSpriteAdvance = ShapedText::kSpriteSize + 0.1f;
constexpr int kEllipsisDots = 3;

}  // namespace

// Shapes each stretch of one style and one typeface as a whole. The glyphs keep bare pointers to
// the font's typefaces, which must outlive whoever reads them.
ShapedText::ShapedText(RichText text, const Font& font)
    : _text(std::move(text)), _capHeight(font.Primary().CapHeight()) {
  const auto typefaceAt = [&](size_t index) -> const Typeface* {
    const TextStyle& style = _text.StyleAt(index);
    const char32_t character = _text.characters[index];
    if (style.sprite >= 0 || character < ' ') return nullptr;
    return &(style.bold ? font.Bold() : font).TypefaceFor(character);
  };
  const size_t count = _text.characters.size();
  for (size_t begin = 0, end = 0; begin < count; begin = end) {
    end = begin + 1;
    const Typeface* typeface = typefaceAt(begin);
    if (!typeface) {
      // A line break takes no room but still gets a glyph, since `FindLineEnd` ends a line on
      // meeting one.
      const float advance = _text.StyleAt(begin).sprite >= 0 ? kSpriteAdvance : 0;
      _glyphs.push_back({.character = static_cast<int>(begin), .advance = advance});
      continue;
    }
    while (end < count && _text.styleIndices[end] == _text.styleIndices[begin] && typefaceAt(end) == typeface) ++end;
    ShapeRun(begin, end, *typeface);
  }
  const Typeface::Glyph dot = font.Primary().Shape(U".").at(0);
  _dot = {.typeface = &font.Primary(), .id = dot.id, .advance = dot.advance};
}

void ShapedText::ShapeRun(size_t begin, size_t end, const Typeface& typeface) {
  for (const Typeface::Glyph& glyph :
       typeface.Shape(std::u32string_view(_text.characters).substr(begin, end - begin))) {
    // The shaped glyph counts characters from the start of its run; adding `begin` makes that an
    // index into the whole text. In a run from 10, character 2 is the text's 12.
    _glyphs.push_back({&typeface,
                       glyph.id,
                       static_cast<int>(begin) + glyph.character,
                       glyph.advance,
                       {glyph.offsetX, glyph.offsetY}});
  }
}

float ShapedText::SizeOf(const Glyph& glyph, const TextFormat& format, float scale) const {
  // A negative `sizeOffset` can take a size below zero: -50 on a label of 40 gives -10, which
  // becomes 0.
  return std::max(0.0f, _text.StyleAt(glyph.character).Size(format.size) * scale);
}

bool ShapedText::AllowsBreakAfter(const Glyph& glyph) const {
  if (_text.StyleAt(glyph.character).noBreak) return false;
  const char32_t character = _text.characters[glyph.character];
  // A hyphen that starts a word is a minus sign.
  return character == ' ' || (character == '-' && glyph.character > 0 && _text.characters[glyph.character - 1] != ' ');
}

ShapedText::Line ShapedText::MakeLine(size_t begin, size_t end, const TextFormat& format, float scale) const {
  Line line{begin, end, 0, begin == end ? format.size * scale : 0};
  float pen = 0;
  for (size_t i = begin; i < end; ++i) {
    const float size = SizeOf(_glyphs[i], format, scale);
    pen += _glyphs[i].advance * size;
    // The pen moves over spaces too, but the width grows only at a visible character, so trailing
    // spaces do not push an aligned line aside.
    if (_text.characters[_glyphs[i].character] > ' ') line.width = pen;
    line.size = std::max(line.size, size);
  }
  return line;
}

ShapedText::LineEnd ShapedText::FindLineEnd(size_t begin, const TextFormat& format, float scale, float width) const {
  size_t end = begin, lastBreak = begin;
  for (float pen = 0; end < _glyphs.size();) {
    const Glyph& glyph = _glyphs[end];
    const char32_t character = _text.characters[glyph.character];
    pen += glyph.advance * SizeOf(glyph, format, scale);
    // Spaces and line breaks may hang over the edge. The first glyph is taken however wide it is,
    // so a line is never empty and the loop in `Break` moves on.
    if (format.wrap && pen > width + kSlack && character > ' ' && end > begin) {
      // With no break since the line began, the word is cut where it overflows.
      return lastBreak > begin ? LineEnd{lastBreak, false} : LineEnd{end, true};
    }
    ++end;
    // The line break belongs to the line that it ends, so a text that ends in one gets no empty
    // line after it.
    if (character == '\n') break;
    if (AllowsBreakAfter(glyph)) lastBreak = end;
  }
  return {end, false};
}

ShapedText::Lines ShapedText::Break(const TextFormat& format, float scale, float width) const {
  Lines result{.scale = scale};
  for (size_t begin = 0; begin < _glyphs.size();) {
    const auto [end, splitsWord] = FindLineEnd(begin, format, scale, width);
    result.splitsWord |= splitsWord;
    const Line& line = result.lines.emplace_back(MakeLine(begin, end, format, scale));
    result.extent.x = std::max(result.extent.x, line.width);
    result.extent.y += line.size * format.lineHeight;
    begin = end;
  }
  return result;
}

TextFormat ShapedText::Settled(const TextFormat& format, float width) const {
  if (!format.wrap || format.oneLineMinSize <= 0 || format.oneLineMinSize >= format.size) return format;
  TextFormat oneLine = format;
  oneLine.oneLineMinSize = 0;
  TextFormat wrapped = oneLine;
  oneLine.wrap = false;
  oneLine.minSize = format.oneLineMinSize;
  // Tried at the smallest size allowed for one line: 30 out of 40 is a scale of 0.75. If it fits
  // there, `BreakToFit` looks for the largest fit between the two; otherwise the text wraps at 30,
  // and may shrink further only if `minSize` is lower still.
  if (Break(oneLine, format.oneLineMinSize / format.size, kUnlimited).extent.x <= width + kSlack) return oneLine;
  wrapped.size = format.oneLineMinSize;
  return wrapped;
}

ShapedText::Lines ShapedText::BreakToFit(const TextFormat& format, Vector2 box) const {
  const float smallest = format.minSize > 0 && format.minSize < format.size ? format.minSize / format.size : 1;
  // The last try lands on `smallest` itself: for 35 out of 40 the scales are 1, 0.95, 0.9025 and
  // 0.875.
  for (float scale = 1;; scale = std::max(smallest, scale * kShrinkStep)) {
    Lines broken = Break(format, scale, box.x);
    // A single line needs room for its letters only, not for the gap to the next line.
    const float height = broken.lines.size() == 1 ? broken.lines[0].size : broken.extent.y;
    const bool fits = !broken.splitsWord && broken.extent.x <= box.x + kSlack && height <= box.y + kSlack;
    // At the smallest scale the lines are taken whether they fit or not; `Truncate` then cuts them
    // if the format has an ellipsis.
    if (fits || scale <= smallest) return format.balance ? Balance(std::move(broken), format, box.x) : broken;
  }
}

ShapedText::Lines ShapedText::Balance(Lines broken, const TextFormat& format, float width) const {
  const size_t count = broken.lines.size();
  if (!format.wrap || count < 2 || broken.splitsWord) return broken;
  // Halving the gap between a width that gives more lines and one that does not; a pixel's precision is plenty.
  float tooNarrow = broken.extent.x / static_cast<float>(count);
  // Three lines, the widest 300, are searched between 100 and 300, with 200 tried first. A
  // narrower break is kept only if it needs no more lines and cuts no word.
  for (float wide = std::min(width, broken.extent.x); wide - tooNarrow > kBalancePrecision;) {
    const float middle = (tooNarrow + wide) / 2;
    Lines narrower = Break(format, broken.scale, middle);
    if (narrower.lines.size() > count || narrower.splitsWord) {
      tooNarrow = middle;
    } else {
      wide = middle;
      broken = std::move(narrower);
    }
  }
  return broken;
}

void ShapedText::Truncate(Lines& broken, const TextFormat& format, Vector2 box) const {
  bool dropped = false;
  // One line stays, even if it is taller than the box.
  while (broken.lines.size() > 1 && broken.extent.y > box.y + kSlack) {
    broken.extent.y -= broken.lines.back().size * format.lineHeight;
    broken.lines.pop_back();
    dropped = true;
  }
  for (Line& line : broken.lines) {
    // After lines were dropped, the last one left gets dots even if it is short enough, to show
    // that text is missing.
    if (line.width <= box.x + kSlack && !(dropped && &line == &broken.lines.back())) continue;
    const float dots = kEllipsisDots * _dot.advance * line.size;
    // Glyphs go until the dots fit and follow no space. The first glyph stays, even where the dots
    // then overflow.
    while (line.end > line.begin + 1 &&
           (line.width + dots > box.x || _text.characters[_glyphs[line.end - 1].character] <= ' ')) {
      line = MakeLine(line.begin, line.end - 1, format, broken.scale);
    }
    line.width += dots;
    line.cut = true;
  }
  broken.extent.x = std::min(broken.extent.x, box.x);
}

// At full size, a text that `Settled` keeps to one line can measure wider than `width`, since only
// `Arrange` shrinks it.
Vector2 ShapedText::Measure(const TextFormat& format, float width) const {
  return Break(Settled(format, width), 1, width).extent;
}

TextLayout ShapedText::Arrange(const TextFormat& given, Vector2 box) const {
  const TextFormat format = Settled(given, box.x);
  Lines broken = BreakToFit(format, box);
  if (format.ellipsis) Truncate(broken, format, box);

  TextLayout layout{
      .extent = broken.extent, .lineCount = static_cast<int>(broken.lines.size()), .size = format.size * broken.scale};
  // Heights run up from the box's bottom. In a box 100 high, a text of 48 aligned at 0.5 has its
  // top at 26 + 48 = 74.
  float top = (box.y - broken.extent.y) * format.alignment.y + broken.extent.y;
  for (const Line& line : broken.lines) {
    const float height = line.size * format.lineHeight;
    // Capitals are centred in their line, which is what makes a word look centred on a button.
    Vector2 pen{(box.x - line.width) * format.alignment.x, top - (height + _capHeight * line.size) / 2};
    const auto place = [&](const Glyph& glyph, int character, float size) {
      layout.glyphs.push_back(
          {glyph.typeface, glyph.id, character, pen + glyph.offset * size, glyph.advance * size, size});
      pen.x += glyph.advance * size;
    };
    for (size_t i = line.begin; i < line.end; ++i) {
      place(_glyphs[i], _glyphs[i].character, SizeOf(_glyphs[i], format, broken.scale));
    }
    // The dots stand for no character of their own, so they carry the index of the last one kept.
    for (int i = 0; line.cut && i < kEllipsisDots; ++i) place(_dot, _glyphs[line.end - 1].character, line.size);
    top -= height;
  }
  return layout;
}

}  // namespace engine
