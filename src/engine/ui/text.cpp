/*
 * Takes a label from string to glyphs in three steps, each kept until what it depends on changes:
 * the string, looked up if there is a term, the shaped glyphs, and their layout in a box.
 * Measuring, painting and finding links ask for the step they need, which makes the earlier ones
 * first. `Invalidate` drops all three, a new format drops only the layout, and `Layout` itself
 * notices a new box.
 */
#include "engine/ui/text.h"

#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/locale/localization.h"
#include "engine/text/font.h"
#include "engine/ui/drawing/painter.h"
#include "engine/ui/sprite.h"

namespace engine {
namespace {

/// In ems.
constexpr float kUnderlineDepth = 0.16f;
constexpr float kUnderlineThickness = 0.07f;

TORVANE_KEY_KIND("font", [](std::string_view name) { return Font::Find(name) != nullptr; });

}  // namespace

TORVANE_TYPE(Text);

void Text::Describe(Archive& archive) {
  Graphic::Describe(archive);
  TORVANE_FIELDS(archive, _text, _richText, outline, shadow, outlineColor);
  TORVANE_KEYS(archive, "term", _term);
  TORVANE_KEYS(archive, "font", _font);
  // The names refer to the members of `_format` itself, so reading writes straight into it. They
  // bind by position and must keep to the order and number of the members.
  auto& [size, minSize, oneLineMinSize, wrap, ellipsis, balance, lineHeight, alignment] = _format;
  TORVANE_FIELDS(archive, size, minSize, oneLineMinSize, wrap, ellipsis, balance, lineHeight, alignment);
  // Reading fills the fields without the setters, so whatever was made from the old ones must go.
  if (archive.IsReading()) Invalidate();
}

void Text::Awake() {
  // A term that was read from an archive has not been through `SetTerm`, so it starts listening
  // here.
  if (!_term.empty()) FollowLanguage();
}

// Only a term changes with the language, so only a text that has shown one listens for it: the many that show
// numbers and names keep no subscription.
void Text::FollowLanguage() {
  // Subscribes once at most. `SetText` does not end the subscription, which is why the handler
  // checks for a term.
  if (std::exchange(_followsLanguage, true)) return;
  Localization::LanguageChanged().Subscribe(this, [this] {
    if (!_term.empty()) Invalidate();
  });
}

void Text::Invalidate() {
  _translated = false;
  if (_shaping) {
    _shaping->shaped.reset();
    _shaping->layout.reset();
  }
  MarkLayoutDirty();
}

const std::string& Text::GetText() {
  // The exchange marks the term as looked up, so later calls reuse `_text` until `Invalidate`. A
  // term without a translation shows as itself.
  if (!_term.empty() && !std::exchange(_translated, true)) _text = Localization::GetTranslation(_term).value_or(_term);
  return _text;
}

void Text::SetText(std::string text) {
  // With a term set, even an equal text goes on, since it must still end the following of the
  // language.
  if (_term.empty() && text == _text) return;
  _term.clear();
  _text = std::move(text);
  Invalidate();
}

void Text::SetTerm(std::string term) {
  _term = std::move(term);
  _text.clear();
  Invalidate();
  if (!_term.empty()) FollowLanguage();
}

void Text::SetRichText(bool rich) {
  if (std::exchange(_richText, rich) != rich) Invalidate();
}

void Text::SetFontSize(float size) {
  TextFormat format = _format;
  format.size = size;
  SetFormat(format);
}

void Text::SetFormat(const TextFormat& format) {
  // Compared before the format is stored, after which the two would be equal. The shaped glyphs do
  // not depend on the format and stay.
  if (format != _format && _shaping) _shaping->layout.reset();
  SetLayoutField(_format, format);
}

void Text::SetStyle(std::string_view name) { Content::Definition("ui_styles").At("text").At(name).Read(*this); }

// An unknown font falls back to the default one. The reference holds until the next `Invalidate`.
const ShapedText& Text::Shaped() {
  if (!_shaping) _shaping = std::make_unique<Shaping>();
  if (!_shaping->shaped) {
    const Font* font = Font::Find(_font);
    _shaping->shaped.emplace(_richText ? RichText::Parse(GetText()) : RichText::Literal(GetText()),
                             font ? *font : Font::Default());
  }
  return *_shaping->shaped;
}

const TextLayout& Text::Layout() {
  const Vector2 box = GetRectTransform()->Size();
  // Comes before the test below, because it is what creates `_shaping`.
  const ShapedText& shaped = Shaped();
  if (!_shaping->layout || box != _shaping->layoutBox) {
    _shaping->layout = shaped.Arrange(_format, box);
    _shaping->layoutBox = box;
  }
  return *_shaping->layout;
}

std::optional<float> Text::Measure(Axis axis) {
  // A height depends on where lines wrap, so the width must be settled before it is asked for.
  const float width = axis == kHorizontal ? ShapedText::kUnlimited : GetRectTransform()->Size().x;
  return Shaped().Measure(_format, width)[axis];
}

std::optional<std::string> Text::LinkAt(Vector2 screenPoint) {
  const Ref<RectTransform> rect = GetRectTransform();
  // Measured from the lower left corner, as the glyphs' pens are.
  const Vector2 point = rect->ScreenPointToLocal(screenPoint) - rect->GetRect().Min();
  const RichText& source = Shaped().Source();
  for (const PlacedGlyph& glyph : Layout().glyphs) {
    const int link = source.StyleAt(glyph.character).link;
    const float height = glyph.size * _format.lineHeight;
    // Centres a box of one line's height on the capitals. At size 40, line height 1.2 and cap
    // height 0.7, it is 48 high and reaches from 10 below the pen to 38 above.
    const float bottom = glyph.pen.y - (height - Shaped().CapHeight() * glyph.size) / 2;
    if (link >= 0 && Rect(glyph.pen.x, bottom, glyph.advance, height).Contains(point)) return source.links[link];
  }
  return std::nullopt;
}

void Text::Paint(Painter& painter, Rect rect) {
  const TextLayout& layout = Layout();
  // All the outlines go first, so that none covers a neighbouring letter. Sunk a little, they are the shadow too.
  if (outline > 0 || shadow > 0) {
    const Color backing = outlineColor.WithAlpha(outlineColor.a * color.a);
    for (const PlacedGlyph& glyph : layout.glyphs) {
      // With outline 0.1 and shadow 0.06, the backing is 0.13 thick and sinks by 0.03: it still
      // shows 0.10 above, but 0.16 below.
      painter.PaintGlyph(glyph, rect.Min() + Vector2::Down * (shadow / 2 * glyph.size), outline + shadow / 2, backing);
    }
  }
  for (const PlacedGlyph& glyph : layout.glyphs) PaintFace(painter, glyph, rect.Min());
}

// Reads `_shaping` directly, so `Layout` must have run, as it has in `Paint`. A glyph without a
// typeface stands for a sprite; if that is not found, its room stays empty, though an underline
// still runs through.
void Text::PaintFace(Painter& painter, const PlacedGlyph& glyph, Vector2 origin) {
  const RichText& source = _shaping->shaped->Source();
  const TextStyle& style = source.StyleAt(glyph.character);
  const Color face = style.color ? style.color->WithAlpha(style.color->a * color.a) : color;
  const Vector2 pen = origin + glyph.pen;
  if (glyph.typeface) {
    painter.PaintGlyph(glyph, origin, 0, face);
  } else if (const Shared<Sprite> sprite = style.sprite >= 0 ? Sprite::Find(source.sprites[style.sprite]) : nullptr) {
    const Vector2 size = Vector2::One * (ShapedText::kSpriteSize * glyph.size);
    const Vector2 centre = pen + Vector2(glyph.advance, _shaping->shaped->CapHeight() * glyph.size) / 2;
    painter.PaintSprite({centre - size / 2, size}, *sprite, Color::White.WithAlpha(color.a));
  }
  if (style.underline) {
    // At size 40 the line lies from 6.4 to 3.6 below the pen. Each glyph draws its own stretch, as
    // wide as its advance.
    painter.PaintShape({pen.x, pen.y - kUnderlineDepth * glyph.size, glyph.advance, kUnderlineThickness * glyph.size},
                       {}, face, face);
  }
}

}  // namespace engine
