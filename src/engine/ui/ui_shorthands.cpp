// The keys that prefabs use for UI; docs/engine/ui.md lists them.

#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/assets/prefabs.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events/pointer_events.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

/// Shorthands that make a component run first, then its presets, then what adjusts it.
enum Order { kMake, kPreset, kAdjust };

// Length in canvas units on both axes of a `sprite` that has no `shape` and no length of its own;
// ReadLength hands it out as a fixed one.
constexpr float kDefaultIconSide = 100;

// x runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top, so `top` is
// (0.5, 1).
constexpr std::pair<std::string_view, Vector2> kPlaces[] = {
    {"top-left", {0, 1}},     {"top", {0.5f, 1}},       {"top-right", {1, 1}}, {"left", {0, 0.5f}},
    {"center", {0.5f, 0.5f}}, {"centre", {0.5f, 0.5f}}, {"right", {1, 0.5f}},  {"bottom-left", {0, 0}},
    {"bottom", {0.5f, 0}},    {"bottom-right", {1, 0}}};

// Lets a handler read keys other than its own. Null means that the key is absent, so callers test
// the result before they use it.
const YamlNode* Given(std::string_view key) { return Prefabs::FindShorthand(key); }
// Takes null, so the result of Given can go straight in. A list never matches, as the text is read
// only from a scalar.
bool Is(const YamlNode* node, std::string_view word) { return node && node->IsScalar() && node->Text() == word; }

// Anchors, pivots and alignments all come through here, so they take the same words; `top` and
// [0.5, 1] give the same point.
Vector2 ReadPlace(const YamlNode& value) {
  if (value.IsList()) return value.As<Vector2>();
  for (const auto& [name, place] : kPlaces) {
    if (name == value.Text()) return place;
  }
  // Fail must not return: no value follows it for the caller.
  value.Fail("expected center, top, bottom, left, right, a corner such as top-left, or [x, y] from 0 to 1");
}

/// One number stands for both.
Vector2 ReadPair(const YamlNode& value) {
  // `8` gives (8, 8), while [8, 12] sets the axes apart.
  return value.IsScalar() ? Vector2::One * value.As<float>() : value.As<Vector2>();
}

/// The component that a key adjusts, which another key must have made.
template <class T>
T& Needed(SceneObject& object, const YamlNode& value, std::string_view makers) {
  // T may be a base class: LayoutGroup finds a row, a column or a grid. `makers` only goes into
  // the message, as the keys that would have made the component.
  const Ref<T> component = object.GetComponent<T>();
  if (!component) value.Fail(fmt::format("needs {} on the same object", makers));
  return *component;
}

// Gets the component or adds it, so several keys may ask for the same one in turn. The rectangle
// comes first, so that a UI component never lands on an object without one.
template <class T>
T& Made(SceneObject& object) {
  object.GetOrAddComponent<RectTransform>();
  return *object.GetOrAddComponent<T>();
}

// Placing.

const YamlNode* GivenLength(Axis axis) {
  // The axis's own key wins over `size`: with `size: 50` and `width: 80` the object is 80 wide and
  // 50 high.
  if (const YamlNode* length = Given(axis == kHorizontal ? "width" : "height")) return length;
  const YamlNode* size = Given("size");
  // A single value, be it a number, `fill` or `fit`, serves both axes; without `size` this returns
  // null.
  if (!size || !size->IsList()) return size;
  // Checked before the list is indexed by axis, as a shorter one would be read past its end.
  if (size->Items().size() != 2) size->Fail("expected [width, height]");
  return &size->Items()[axis];
}

// `units` only matters when the sizing is Fixed; it stays 0 for Fit, and Place puts the margins in
// its stead for Fill.
struct Length {
  Sizing sizing = Sizing::Fill;
  float units = 0;
};

// Settles one axis, first match first: `anchor: fill` beats any length, a given length beats what
// the content suggests, and an object with neither fills its parent.
Length ReadLength(Axis axis) {
  const YamlNode* length = GivenLength(axis);
  if (Is(Given("anchor"), "fill") || Is(length, "fill")) return {Sizing::Fill};
  if (Is(length, "fit")) return {Sizing::Fit};
  // The words `fill` and `fit` have to be caught above, since what is left is read as a number.
  if (length) return {Sizing::Fixed, length->As<float>()};
  if (Given("text") || Given("term") || Given("row") || Given("column")) return {Sizing::Fit};
  // A grid takes its width from the parent and its height from its content.
  if (Given("grid")) return {axis == kHorizontal ? Sizing::Fill : Sizing::Fit};
  return Given("sprite") && !Given("shape") ? Length{Sizing::Fixed, kDefaultIconSide} : Length{};
}

/// The placing keys only make sense together, so each of them works out the whole rectangle.
void Place(SceneObject& object, const YamlNode&) {
  // The node passed in goes unused. As the result rests on the given keys alone, Place may run
  // once for each of them, and again from the makers, and sets the same rectangle every time.
  const YamlNode* anchorNode = Given("anchor");
  // `fill` is no place that ReadPlace knows, so it is left out here and the centre stands in;
  // ReadLength deals with the word.
  const Vector2 anchor = anchorNode && !Is(anchorNode, "fill") ? ReadPlace(*anchorNode) : Vector2(0.5f, 0.5f);
  // The pivot follows the anchor, so an object at `top-right` has its own top right corner on that
  // point.
  const Vector2 pivot = Given("pivot") ? ReadPlace(*Given("pivot")) : anchor;
  const RectOffset margin = Given("margin") ? Given("margin")->As<RectOffset>() : RectOffset();
  const Vector2 lowMargin(margin.left, margin.bottom);
  const Vector2 highMargin(margin.right, margin.top);

  Vector2 min = anchor, max = anchor, size;
  Vector2 position = Given("pos") ? Given("pos")->As<Vector2>() : Vector2::Zero;
  const std::array lengths{ReadLength(kHorizontal), ReadLength(kVertical)};
  for (const Axis axis : {kHorizontal, kVertical}) {
    const bool fills = lengths[axis].sizing == Sizing::Fill;
    // The margin pushes inwards from the side that the object is at: with 10 on the left and 30 on
    // the right, an anchor at the left moves it by 10, one at the right by -30 and one in the
    // centre by -10.
    position[axis] += Lerp(lowMargin[axis], -highMargin[axis], fills ? pivot[axis] : anchor[axis]);
    // On an axis that fills, the size is a difference from the parent's. Margins of 10 and 30 give
    // -40, which with the shift of -10 at a central pivot leaves 10 free on the left and 30 on the
    // right.
    size[axis] = fills ? -margin.Total(axis) : lengths[axis].units;
    // Only this axis is stretched: `anchor: top` with a fixed height and a width that fills gives
    // anchors (0, 1) and (1, 1).
    if (fills) std::tie(min[axis], max[axis]) = std::pair(0.0f, 1.0f);
  }

  RectTransform& rect = Made<RectTransform>(object);
  rect.SetAnchors(min, max);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  for (const Axis axis : {kHorizontal, kVertical}) rect.SetSizing(axis, lengths[axis].sizing);
  // Only a written `anchor`, `fill` included, makes the object float; the centre that stands in
  // for a missing one does not.
  if (anchorNode) rect.SetFloats(true);
}

// Gives an object under a parent with a rectangle one of its own, stretched over it, even if it
// has no placing key.
void InheritRectangle(SceneObject& object) {
  if (AsRect(object.GetTransform()->Parent().Get())) Made<RectTransform>(object).Stretch();
}

// The setter and the axis are template arguments, so that each of the four limits is a plain
// function that a shorthand can hold.
template <void (LayoutElement::*Set)(Axis, float), Axis axis>
void SetLimit(SceneObject& object, const YamlNode& value) {
  (Made<LayoutElement>(object).*Set)(axis, value.As<float>());
}

TORVANE_PREFAB_HOOK(InheritRectangle);
// The seven placing keys share Place, so the order in which they run makes no difference.
TORVANE_SHORTHAND({.key = "anchor", .apply = Place});
TORVANE_SHORTHAND({.key = "pivot", .apply = Place});
TORVANE_SHORTHAND({.key = "pos", .apply = Place});
TORVANE_SHORTHAND({.key = "margin", .apply = Place});
TORVANE_SHORTHAND({.key = "size", .apply = Place});
TORVANE_SHORTHAND({.key = "width", .apply = Place});
TORVANE_SHORTHAND({.key = "height", .apply = Place});
TORVANE_SHORTHAND({.key = "minWidth", .apply = SetLimit<&LayoutElement::SetMin, kHorizontal>});
TORVANE_SHORTHAND({.key = "maxWidth", .apply = SetLimit<&LayoutElement::SetMax, kHorizontal>});
TORVANE_SHORTHAND({.key = "minHeight", .apply = SetLimit<&LayoutElement::SetMin, kVertical>});
TORVANE_SHORTHAND({.key = "maxHeight", .apply = SetLimit<&LayoutElement::SetMax, kVertical>});

// Rows, columns and grids.

constexpr std::string_view kGroupKeys = "row, column or grid";

template <class Group>
void MakeGroup(SceneObject& object, const YamlNode& value) {
  // The same kind of group passes, another kind fails: an object lays out its children in one way
  // only.
  const Ref<LayoutGroup> other = object.GetComponent<LayoutGroup>();
  if (other && !other.Is<Group>()) value.Fail("the object is another kind of row, column or grid already");
  if (!value.IsNull()) value.AllowOnly({});
  Made<Group>(object);
  // Needed even without a placing key, because the group itself changes the default lengths in
  // ReadLength.
  Place(object, value);
}

void SetGap(SceneObject& object, const YamlNode& value) {
  // The grid goes first because it takes a gap for each axis; a row or column takes a single
  // number.
  if (const Ref<GridLayoutGroup> grid = object.GetComponent<GridLayoutGroup>())
    return grid->SetSpacing(ReadPair(value));
  Needed<LinearLayoutGroup>(object, value, kGroupKeys).SetSpacing(value.As<float>());
}

void SetPadding(SceneObject& object, const YamlNode& value) {
  Needed<LayoutGroup>(object, value, kGroupKeys).SetPadding(value.As<RectOffset>());
}

void SetCell(SceneObject& object, const YamlNode& value) {
  Needed<GridLayoutGroup>(object, value, "grid").SetCellSize(ReadPair(value));
}

void SetColumns(SceneObject& object, const YamlNode& value) {
  Needed<GridLayoutGroup>(object, value, "grid").SetConstraintCount(value.As<int>());
}

void SetAlignment(SceneObject& object, const YamlNode& value) {
  // On an object that has both, the group is aligned and the text is left alone.
  if (const Ref<LayoutGroup> group = object.GetComponent<LayoutGroup>())
    return group->SetChildAlignment(ReadPlace(value));
  Text& text = Needed<Text>(object, value, "text, term, row, column or grid");
  // Changes a copy and sets it whole, so the rest of the format stays as it was.
  TextFormat format = text.Format();
  format.alignment = ReadPlace(value);
  text.SetFormat(format);
}

TORVANE_SHORTHAND({.key = "row", .apply = MakeGroup<HorizontalLayoutGroup>, .holdsChildren = true});
TORVANE_SHORTHAND({.key = "column", .apply = MakeGroup<VerticalLayoutGroup>, .holdsChildren = true});
TORVANE_SHORTHAND({.key = "grid", .apply = MakeGroup<GridLayoutGroup>, .holdsChildren = true});
// From here on the keys adjust a group, so they must run after the one that makes it, or Needed
// finds nothing and fails.
TORVANE_SHORTHAND({.key = "gap", .apply = SetGap, .order = kAdjust});
TORVANE_SHORTHAND({.key = "padding", .apply = SetPadding, .order = kAdjust});
TORVANE_SHORTHAND({.key = "cell", .apply = SetCell, .order = kAdjust});
TORVANE_SHORTHAND({.key = "columns", .apply = SetColumns, .order = kAdjust});
TORVANE_SHORTHAND({.key = "align", .apply = SetAlignment, .order = kAdjust});

// Graphics.

template <class T>
T& MadeGraphic(SceneObject& object, const YamlNode& value) {
  // A graphic of the same type is taken up again, which lets `shape` and `sprite` share one Image,
  // and `text` and `term` one Text.
  const Ref<Graphic> other = object.GetComponent<Graphic>();
  if (other && !other.Is<T>()) value.Fail("an object has one graphic: put this on a child");
  Place(object, value);
  return Made<T>(object);
}

// Returns a copy, as the node it is found in is local. An unknown name fails with the list of
// those that exist.
YamlNode Preset(std::string_view kind, const YamlNode& name) {
  const YamlNode presets = Content::Definition("ui_styles").At(kind);
  if (const YamlNode* preset = presets.Find(name.Text())) return *preset;
  std::string known;
  for (const YamlNode::Entry& entry : presets.Entries()) known += (known.empty() ? "" : ", ") + entry.key;
  name.Fail(fmt::format("expected one of {}", known));
}

// Runs for `text` and for `term`. It looks both up rather than trust the node passed in, so an
// object with both ends up the same whichever runs last.
void MakeText(SceneObject& object, const YamlNode& value) {
  Text& text = MadeGraphic<Text>(object, value);
  // Left out when `style` is given, since SetTextStyle then reads the preset.
  if (!Given("style")) text.SetStyle("label");
  const YamlNode* term = Given("term");
  // An empty term counts as none and falls back to `text`, or to an empty string.
  if (!term || term->Text().empty()) return text.SetText(Given("text") ? Given("text")->Text() : "");
  ContentCheck::ExpectKey("term", term->Text(), term->Where());
  text.SetTerm(term->Text());
}

void SetTextStyle(SceneObject& object, const YamlNode& value) {
  Preset("text", value).Read(Needed<Text>(object, value, "text or term"));
}

void SetFontSize(SceneObject& object, const YamlNode& value) {
  Needed<Text>(object, value, "text or term").SetFontSize(value.As<float>());
}

void MakeShape(SceneObject& object, const YamlNode& value) {
  Image& image = MadeGraphic<Image>(object, value);
  // The preset is read into the whole Image, not just its shape.
  Preset("shape", value).Read(image);
}

void MakeSprite(SceneObject& object, const YamlNode& value) {
  Image& image = MadeGraphic<Image>(object, value);
  const Shared<Sprite> sprite = Sprite::Find(value.Text());
  // An empty name is allowed and sets no sprite; only a name that is not found fails.
  if (!sprite && !value.Text().empty()) value.Fail(fmt::format("there is no sprite \"{}\"", value.Text()));
  image.SetSprite(sprite);
  // Beside a `shape`, the image keeps what the preset gave it.
  if (Given("shape")) return;
  image.shape.reset();
  // A bare icon catches the pointer only if a component already on the object handles events;
  // `touchable` runs later and can overrule this.
  image.raycastTarget = object.GetComponent<IEventHandler>() != nullptr;
}

template <float Shape::* Field>
void SetShapeField(SceneObject& object, const YamlNode& value) {
  Image& image = Needed<Image>(object, value, "shape");
  // The Image of a `sprite` alone has had its shape reset, so finding an Image is not enough.
  if (!image.shape) value.Fail("needs shape on the same object");
  (*image.shape).*Field = value.As<float>();
}

void SetColor(SceneObject& object, const YamlNode& value) {
  Graphic& graphic = Needed<Graphic>(object, value, "shape, sprite, text or term");
  // Just a list of exactly two items means two colours; anything else is read whole as one.
  if (!value.IsList() || value.Items().size() != 2) return value.Read(graphic.color);
  value.Items()[0].Read(graphic.color);
  Needed<Image>(object, value, "shape").bottomColor = value.Items()[1].As<Color>();
}

void SetFill(SceneObject& object, const YamlNode& value) {
  value.Read(Needed<Image>(object, value, "shape or sprite").fillAmount);
}

void SetTouchable(SceneObject& object, const YamlNode& value) {
  const bool touchable = value.As<bool>();
  if (const Ref<Graphic> graphic = object.GetComponent<Graphic>()) graphic->raycastTarget = touchable;
  // False also adds a CanvasGroup that lets raycasts through; true never adds one.
  if (!touchable) Made<CanvasGroup>(object).blocksRaycasts = false;
}

/// For the optional parts of kit prefabs: `unlessEmpty: $icon`.
void HideIfEmpty(SceneObject& object, const YamlNode& value) {
  if (value.Text().empty()) object.SetActive(false);
}

void SetAlpha(SceneObject& object, const YamlNode& value) { value.Read(Made<CanvasGroup>(object).alpha); }
// `mask: false` still adds the component, but disabled.
void SetMask(SceneObject& object, const YamlNode& value) { Made<RectMask>(object).SetEnabled(value.As<bool>()); }

TORVANE_RAW_CONTENT("ui_styles");
TORVANE_SHORTHAND({.key = "text", .apply = MakeText});
TORVANE_SHORTHAND({.key = "term", .apply = MakeText});
// Between making and adjusting, so that `fontSize`, `align` and `colour` win over the style.
TORVANE_SHORTHAND({.key = "style", .apply = SetTextStyle, .order = kPreset});
TORVANE_SHORTHAND({.key = "fontSize", .apply = SetFontSize, .order = kAdjust});
TORVANE_SHORTHAND({.key = "shape", .apply = MakeShape});
// Later than `shape`, so both work on the Image that the preset has already filled.
TORVANE_SHORTHAND({.key = "sprite", .apply = MakeSprite, .order = kPreset});
TORVANE_SHORTHAND({.key = "radius", .apply = SetShapeField<&Shape::radius>, .order = kAdjust});
TORVANE_SHORTHAND({.key = "outline", .apply = SetShapeField<&Shape::outline>, .order = kAdjust});
TORVANE_SHORTHAND({.key = "lip", .apply = SetShapeField<&Shape::lip>, .order = kAdjust});
TORVANE_SHORTHAND({.key = "colour", .apply = SetColor, .order = kAdjust});
TORVANE_SHORTHAND({.key = "filled", .apply = SetFill, .order = kAdjust});
TORVANE_SHORTHAND({.key = "touchable", .apply = SetTouchable, .order = kAdjust});
TORVANE_SHORTHAND({.key = "unlessEmpty", .apply = HideIfEmpty, .late = true});
TORVANE_SHORTHAND({.key = "alpha", .apply = SetAlpha});
TORVANE_SHORTHAND({.key = "mask", .apply = SetMask});

}  // namespace
}  // namespace engine
