#include "engine/ui/layout_faults.h"

#include <regex>

#include "engine/locale/localization.h"
#include "engine/render/screen.h"
#include "engine/scene/transform.h"
#include "engine/text/font.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/image.h"
#include "engine/ui/shown_elements.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

/// Less than this is rounding, in screen pixels.
constexpr float kSlack = 1.5f;
/// A text's size counts as its floor's within this much, in pixels.
constexpr float kSizeRounding = 0.5f;
/// Texts that share less than this part of the smaller one's area only touch.
constexpr float kLeastOverlap = 0.15f;
/// An element, text or shape fainter than this, in opacity, shows nothing that a player would read or touch.
constexpr float kInvisible = 0.05f;
/// How far a glyph may reach past its box, in ems.
constexpr float kOverhang = 0.05f;
/// A control of a screen below that shows through more than this, under a text of one above, reads as part of it.
constexpr float kShowsThrough = 0.1f;

struct ShownText {
  const ShownElement* element;
  Text* text;
  /// Where its glyphs lie, in screen pixels.
  Rect ink;
  /// Its place among the shown elements, from the back.
  size_t order = 0;
};

/// A panel, a button or any other drawn shape, which a text on it should lie wholly on or wholly off.
struct ShownShape {
  const ShownElement* element;
  /// As far as a mask over it lets it show: a cell of a list scrolled half out of its well has its edge at the well's.
  Rect onScreen;
  /// Inside its outline and above its lip, where a text on it can be read, as far as it shows.
  Rect face;
  /// All of it, masked or not, over which its gradient runs.
  Rect whole;
  size_t order = 0;
  /// How much of what lies under it it hides, at its top and at its bottom.
  float topOpacity = 1, bottomOpacity = 1;

  /// At a height on the screen, where a gradient changes it.
  float OpacityAt(float y) const {
    const float t = whole.height > 0 ? std::clamp((y - whole.y) / whole.height, 0.0f, 1.0f) : 0;
    return bottomOpacity + (topOpacity - bottomOpacity) * t;
  }
};

bool IsInside(Rect inner, Rect outer, float slack = kSlack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.XMax() <= outer.XMax() + slack &&
         inner.YMax() <= outer.YMax() + slack;
}

/// Such as `menu/play`, `Normal_2` or `tooltip_TalentPoints`, a key built from a name and maybe a number: what a
/// missing text shows in its place.
bool LooksLikeKey(const std::string& text) {
  static const std::regex key(
      "[a-z][a-z0-9]*([_/][A-Za-z0-9]+)+|[A-Z][A-Za-z]*_[0-9]+|[A-Za-z_][A-Za-z0-9_]*(/[A-Za-z0-9_]+)+");
  return std::regex_match(text, key) || (Localization::HasTerm(text) && Localization::GetTranslation(text) != text);
}

/// Where the glyphs' outlines lie. An inline sprite sits a fifth of its size below the baseline.
Rect InkOf(const TextLayout& layout, Vector2 corner, Vector2 scale) {
  constexpr float kSpriteDrop = 0.2f, kPixel = 1.0f / GlyphField::kEm;
  constexpr float kFar = std::numeric_limits<float>::max();
  Vector2 min(kFar, kFar), max(-kFar, -kFar);
  const auto add = [&](Vector2 low, Vector2 high) {
    min = Vector2::Min(min, low);
    max = Vector2::Max(max, high);
  };
  for (const PlacedGlyph& glyph : layout.glyphs) {
    if (!glyph.typeface) {
      if (glyph.advance > 0) {
        add({glyph.pen.x, glyph.pen.y - kSpriteDrop * glyph.size},
            {glyph.pen.x + glyph.advance, glyph.pen.y + (ShapedText::kSpriteSize - kSpriteDrop) * glyph.size});
      }
      continue;
    }
    const GlyphField& field = glyph.typeface->Field(glyph.id);
    const int spread = GlyphField::kSpread;
    if (field.width <= 2 * spread || field.height <= 2 * spread) continue;
    const float em = glyph.size * kPixel;
    add(glyph.pen + Vector2(field.left + spread, field.top - field.height + spread) * em,
        glyph.pen + Vector2(field.left + field.width - spread, field.top - spread) * em);
  }
  if (min.x > max.x) return Rect(corner, Vector2::Zero);
  return Rect::MinMax(corner + min * scale, corner + max * scale);
}

std::string Describe(const ShownElement& element) { return element.rect->GetTransform()->Path(); }

struct TextFloor {
  /// In canvas pixels.
  float size = 0;
  /// Above 0, the screen pixels of a canvas pixel on a plain screen.
  float leastCanvasScale = 0;
};

void CheckText(ShownText& shown, TextFloor floor, const Rect& screen, std::vector<std::string>& faults) {
  Text& text = *shown.text;
  const RectTransform& rect = *shown.element->rect;
  const Rect box = rect.GetRect(), onScreen = rect.ScreenRect();
  if (box.width <= 0 || box.height <= 0) return;
  const TextLayout& layout = text.Layout();
  const Vector2 scale = onScreen.Size() / box.Size();
  shown.ink = InkOf(layout, onScreen.Min(), scale);

  const std::string words = text.PlainText();
  // A glyph may reach a little past its advance, as the last of "PLAY" does.
  if (!IsInside(shown.ink, onScreen, kSlack + kOverhang * layout.size * scale.y)) {
    faults.push_back(fmt::format("\"{}\" does not fit its box: {}", words, Describe(*shown.element)));
  }
  const float screenSize = layout.size * scale.y, canvasSize = screenSize / shown.element->canvasScale;
  // Shrunk to nothing, as a tween that hides it leaves it, it shows nothing.
  if (screenSize < kSlack) return;
  if (canvasSize < floor.size - kSizeRounding) {
    faults.push_back(fmt::format("\"{}\" is {:.0f} pixels high: {}", words, canvasSize, Describe(*shown.element)));
  } else if (const float least = floor.size * floor.leastCanvasScale; screenSize < least - kSizeRounding) {
    faults.push_back(
        fmt::format("\"{}\" is {:.1f} pixels high on the screen, where a plain screen's least is {:.1f}: {}", words,
                    screenSize, least, Describe(*shown.element)));
  }
  if (LooksLikeKey(words)) faults.push_back(fmt::format("the key \"{}\" shows: {}", words, Describe(*shown.element)));
  if (shown.ink.Overlaps(screen) && !IsInside(shown.ink, screen)) {
    faults.push_back(fmt::format("the screen's edge cuts \"{}\": {}", words, Describe(*shown.element)));
  }
}

/// Whether one of the two lies inside the other.
bool AreNested(const ShownElement& a, const ShownElement& b) {
  return b.rect->GetTransform()->IsChildOf(a.rect->GetTransform()) ||
         a.rect->GetTransform()->IsChildOf(b.rect->GetTransform());
}

/// Reports what is wrong with one element in view, and gives back its text, if it shows one, for the test of texts
/// that lie over each other.
std::optional<ShownText> CheckElement(const ShownElement& element, TextFloor floor, const Rect& screen,
                                      std::vector<std::string>& faults) {
  if (element.alpha < kInvisible) return std::nullopt;
  const RectTransform::Parts parts = element.rect->GetParts();
  const Rect onScreen = element.rect->ScreenRect();
  // Only what lies in view: the pages of a strip wait beside the screen.
  if (!onScreen.Overlaps(element.clip)) return std::nullopt;
  if (IfEnabled(parts.GetSelectable()) && onScreen.Overlaps(screen) && !IsInside(onScreen, screen)) {
    faults.push_back(fmt::format("the screen's edge cuts a control: {}", Describe(element)));
  }
  Text* text = dynamic_cast<Text*>(IfEnabled(parts.GetGraphic()));
  if (!text || text->color.a < kInvisible || text->PlainText().empty()) return std::nullopt;
  ShownText shown{&element, text, {}};
  CheckText(shown, floor, screen, faults);
  return shown;
}

std::optional<ShownShape> ShapeOf(const ShownElement& element, size_t order) {
  const Image* image = dynamic_cast<Image*>(IfEnabled(element.rect->GetParts().GetGraphic()));
  // A glow or a shadow fades out, and has no edge to cut a text.
  if (!image || !image->shape || image->shape->softness > 0 || image->ShowsSprite() ||
      image->MostAlpha() < kInvisible || element.alpha < kInvisible) {
    return std::nullopt;
  }
  const Rect whole = element.rect->ScreenRect();
  // Only what lies in view, as for a text: the cells of a long list wait below its well, under what follows it.
  if (!whole.Overlaps(element.clip)) return std::nullopt;
  const float outline = image->shape->outline * element.canvasScale;
  const float lip = std::max(image->shape->lip, 0.0f) * element.canvasScale;
  const Rect face =
      Rect::MinMax(whole.Min() + Vector2(outline, outline + lip), whole.Max() - Vector2(outline, outline));
  const float alpha = element.alpha;
  return ShownShape{&element,
                    Rect::Intersection(whole, element.clip),
                    Rect::Intersection(face, element.clip),
                    whole,
                    order,
                    image->color.a * alpha,
                    image->bottomColor.value_or(image->color).a * alpha};
}

/// What takes the touches of a drawn element, if anything on its canvas does: a control, or another handler of touches,
/// such as a run's spell button.
const Transform* TouchedThrough(const ShownElement& element) {
  if (element.control) return element.control->GetTransform().Get();
  for (const Transform* at = element.rect->GetTransform().Get(); at; at = at->Parent().Get()) {
    const Ref<RectTransform> rect = RectTransform::Of(*at);
    if (!rect || rect->GetParts().GetCanvas()) break;
    if (IfEnabled(rect->GetParts().GetEventHandler())) return at;
  }
  return nullptr;
}

/// A drawn part of something that takes touches, in view.
bool IsShownControl(const ShownElement& element) {
  const Graphic* graphic = IfEnabled(element.rect->GetParts().GetGraphic());
  return graphic && graphic->MostAlpha() >= kInvisible && element.alpha >= kInvisible &&
         element.rect->ScreenRect().Overlaps(element.clip) && TouchedThrough(element);
}

/// How much of a control of a screen below still shows through what is drawn between it and a text over it, such as
/// the dimmed buttons of a run's bar under a result's "Tap to continue".
float ShowsThroughUnder(const ShownText& text, const ShownElement& control, size_t controlOrder,
                        const std::vector<ShownShape>& shapes) {
  const Rect shared = Rect::Intersection(Rect::Intersection(text.ink, control.rect->ScreenRect()), control.clip);
  if (shared.Area() <= kLeastOverlap * text.ink.Area()) return 0;
  float shows = 1;
  for (const ShownShape& shape : shapes) {
    if (shape.order <= controlOrder || shape.order >= text.order ||
        TouchedThrough(*shape.element) == TouchedThrough(control) || !IsInside(shared, shape.onScreen)) {
      continue;
    }
    shows *= 1 - std::clamp(shape.OpacityAt(shared.Center().y), 0.0f, 1.0f);
  }
  return shows;
}

/// A text that a shape's edge runs through, partly on its face and partly off, as a caption that a panel grew down
/// onto, unless a shape drawn over that one holds the whole text (a ribbon or a button across a dialog's edge), or one
/// that holds that one does (a bar's fill, whose end passes under the label on its track).
bool StraddlesEdge(const ShownText& text, const ShownShape& shape, const std::vector<ShownShape>& shapes) {
  if (shape.order >= text.order || shape.element->sortingOrder != text.element->sortingOrder ||
      AreNested(*shape.element, *text.element)) {
    return false;
  }
  const Rect ink = Rect::Intersection(text.ink, text.element->clip);
  const float area = ink.Area();
  const bool partlyOn = Rect::Intersection(ink, shape.onScreen).Area() > kLeastOverlap * area;
  if (!partlyOn || area - Rect::Intersection(ink, shape.face).Area() <= kLeastOverlap * area) return false;
  const Transform& edge = *shape.element->rect->GetTransform();
  return std::ranges::none_of(shapes, [&](const ShownShape& other) {
    if (other.order == shape.order) return false;
    const bool over = other.order > shape.order && other.order < text.order;
    return (over || edge.IsChildOf(other.element->rect->GetTransform())) && IsInside(ink, other.onScreen);
  });
}

/// Two texts on one layer, neither inside the other, whose glyphs share more than a sliver of what both show.
bool LieOverEachOther(const ShownText& a, const ShownText& b) {
  if (a.element->sortingOrder != b.element->sortingOrder || AreNested(*a.element, *b.element)) return false;
  const Rect shared =
      Rect::Intersection(Rect::Intersection(a.ink, b.ink), Rect::Intersection(a.element->clip, b.element->clip));
  return shared.Area() > kLeastOverlap * std::min(a.ink.Area(), b.ink.Area());
}

/// Each text that a shape's edge runs through, named once.
std::vector<std::string> EdgesThroughTexts(const std::vector<ShownText>& texts, const std::vector<ShownShape>& shapes) {
  std::vector<std::string> faults;
  for (const ShownText& text : texts) {
    const auto edge =
        std::ranges::find_if(shapes, [&](const ShownShape& shape) { return StraddlesEdge(text, shape, shapes); });
    if (edge == shapes.end()) continue;
    faults.push_back(fmt::format("the edge of {} runs through \"{}\": {}", Describe(*edge->element),
                                 text.text->PlainText(), Describe(*text.element)));
  }
  return faults;
}

/// Each text over a control of a layer below that shows through what lies between them, named once.
std::vector<std::string> ControlsShowingThrough(const std::vector<ShownText>& texts,
                                                const std::vector<ShownElement>& elements,
                                                const std::vector<size_t>& controls,
                                                const std::vector<ShownShape>& shapes) {
  std::vector<std::string> faults;
  for (const ShownText& text : texts) {
    const auto shows = std::ranges::find_if(controls, [&](size_t i) {
      return elements[i].sortingOrder < text.element->sortingOrder &&
             ShowsThroughUnder(text, elements[i], i, shapes) > kShowsThrough;
    });
    if (shows == controls.end()) continue;
    faults.push_back(fmt::format("\"{}\" lies over {}, which shows through: {}", text.text->PlainText(),
                                 TouchedThrough(elements[*shows])->Path(), Describe(*text.element)));
  }
  return faults;
}

/// Each pair of texts that lie over each other.
std::vector<std::string> TextsOverEachOther(const std::vector<ShownText>& texts) {
  std::vector<std::string> faults;
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const ShownText &a = texts[i], &b = texts[j];
      if (!LieOverEachOther(a, b)) continue;
      faults.push_back(fmt::format("\"{}\" and \"{}\" lie over each other: {} and {}", a.text->PlainText(),
                                   b.text->PlainText(), Describe(*a.element), Describe(*b.element)));
    }
  }
  return faults;
}

}  // namespace

std::vector<std::string> FindLayoutFaults(float smallestTextSize, float leastCanvasScale) {
  const std::vector<ShownElement> elements = CollectShownElements();
  const Rect screen(Vector2::Zero, Screen::Size().ToVector2());
  std::vector<std::string> faults;
  std::vector<ShownText> texts;
  std::vector<ShownShape> shapes;
  std::vector<size_t> controls;
  for (size_t i = 0; i < elements.size(); ++i) {
    if (IsShownControl(elements[i])) controls.push_back(i);
    if (std::optional<ShownText> shown =
            CheckElement(elements[i], {smallestTextSize, leastCanvasScale}, screen, faults)) {
      shown->order = i;
      texts.push_back(*shown);
    }
    if (std::optional<ShownShape> shape = ShapeOf(elements[i], i)) shapes.push_back(*shape);
  }
  const auto add = [&](std::vector<std::string> found) { std::ranges::move(found, std::back_inserter(faults)); };
  add(EdgesThroughTexts(texts, shapes));
  add(ControlsShowingThrough(texts, elements, controls, shapes));
  add(TextsOverEachOther(texts));
  return faults;
}

}  // namespace engine
