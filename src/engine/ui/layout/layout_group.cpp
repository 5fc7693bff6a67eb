/*
 * Measures and places the children of rows, columns and grids, one axis at a time. Measuring adds
 * up what the children or cells need, with gaps and padding; arranging reads the rectangle's
 * present size, works out lengths and a start, and hands both to each child that takes part. Rows
 * and columns honour the children's sizing and limits, while grids give every child the same cell.
 * A grid's height depends on its columns and so on its width, which must be settled first.
 */
#include "engine/ui/layout/layout_group.h"

#include "engine/scene/scene_object.h"
#include "engine/serial/yaml.h"

namespace engine {
namespace {

/// Lengths closer than this, in canvas units, are taken as the same: what a layout's sums round away.
constexpr float kSlack = 0.01f;

/// The rows that a grid of so many columns needs for its cells.
int RowsFor(int cells, int columns) { return (cells + columns - 1) / columns; }

// The floor of zero is needed because an unset minimum is -1 and would let a negative length
// through.
float Limited(const RectTransform& child, Axis axis, float length) {
  const LayoutElement* element = IfEnabled(child.GetParts().GetElement());
  return std::max(0.0f, element ? element->Limit(axis, length) : length);
}

/// Nothing for a share of nothing or less, which takes none of the room that is left.
float ShareOf(const RectTransform& child) {
  const LayoutElement* element = IfEnabled(child.GetParts().GetElement());
  return std::max(0.0f, element ? element->Flexible() : 1);
}

}  // namespace

TORVANE_TYPE(LayoutElement);
TORVANE_TYPE(ContentSizeFitter);
TORVANE_TYPE(HorizontalLayoutGroup);
TORVANE_TYPE(VerticalLayoutGroup);
TORVANE_TYPE(GridLayoutGroup);

void RectOffset::Describe(Archive& archive) {
  const YamlNode* node = archive.Node();
  if (node && node->IsScalar()) {
    left = top = right = bottom = node->As<float>();
  } else if (node && node->IsList() && node->Items().size() == 2) {
    left = right = node->Items()[0].As<float>();
    top = bottom = node->Items()[1].As<float>();
  } else {
    TORVANE_FIELDS(archive, left, top, right, bottom);
  }
}

void LayoutElement::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _ignoreLayout, _preferredSize, _minSize, _maxSize, _flexible);
}

// An unset maximum has to become infinite, or its -1 would cap everything. With a minimum of 50
// and no maximum, 30 becomes 50 and 400 stays.
float LayoutElement::Limit(Axis axis, float length) const {
  return Clamp(length, _minSize[axis], _maxSize[axis] < 0 ? Infinity : _maxSize[axis]);
}

void ContentSizeFitter::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _horizontal, _vertical);
}

bool LayoutGroup::TakesPart(const RectTransform& child) {
  const LayoutElement* element = IfEnabled(child.GetParts().GetElement());
  // Asks only for the child's own switch, so children are still counted while an ancestor is
  // switched off.
  return child.GetSceneObject()->ActiveSelf() && !child.Floats() && !(element && element->IgnoreLayout());
}

std::vector<RectTransform*> LayoutGroup::ChildrenOf(const RectTransform& parent) {
  std::vector<RectTransform*> children;
  for (const Shared<SceneObject>& object : parent.ChildObjects()) {
    RectTransform* child = AsRect(object->GetTransform().Get());
    if (child && TakesPart(*child)) children.push_back(child);
  }
  return children;
}

void LayoutGroup::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _padding, _childAlignment);
}

float LayoutGroup::InnerLength(Axis axis) const { return GetRectTransform()->Size()[axis] - _padding.Total(axis); }

// Alignment counts from the bottom but places count from the top, hence the flip for the vertical
// axis. With 100 of inner height and a length of 60, an alignment of 1 starts right at the padding
// and 0 starts 40 further down. A length greater than the room makes the spare negative, and the
// content then sticks out by the same shares.
float LayoutGroup::AlignedStart(Axis axis, float length) const {
  const float share = axis == kHorizontal ? _childAlignment.x : 1 - _childAlignment.y;
  return _padding.Start(axis) + (InnerLength(axis) - length) * share;
}

void LinearLayoutGroup::Describe(Archive& archive) {
  LayoutGroup::Describe(archive);
  TORVANE_FIELDS(archive, _spacing);
}

float LinearLayoutGroup::Measure(Axis axis) {
  const std::vector<RectTransform*> children = ChildrenOf(*GetRectTransform());
  // The size is unsigned, so without the check for an empty list the subtraction would wrap round
  // to a huge number.
  float length = axis == _direction && !children.empty() ? _spacing * (children.size() - 1) : 0;
  for (RectTransform* child : children) {
    length = axis == _direction ? length + child->PreferredSize(axis) : std::max(length, child->PreferredSize(axis));
  }
  return length + Padding().Total(axis);
}

void LinearLayoutGroup::Arrange(Axis axis) {
  const std::vector<RectTransform*> children = ChildrenOf(*GetRectTransform());
  // Also keeps `ArrangeAlong` from counting gaps for no children.
  if (children.empty()) return;
  axis == _direction ? ArrangeAlong(children) : ArrangeAcross(children, axis);
}

void LinearLayoutGroup::ArrangeAlong(const std::vector<RectTransform*>& children) {
  const Axis axis = _direction;
  const float gaps = _spacing * (children.size() - 1);
  const float room = InnerLength(axis) - gaps;
  // A filling child with no share keeps its own length, as a fitted one does, out of what the others share.
  float fixed = 0, fitted = 0, filling = 0, unshared = 0;
  float shares = 0;
  for (RectTransform* child : children) {
    const Sizing sizing = child->GetSizing(axis);
    (sizing == Sizing::Fixed ? fixed : sizing == Sizing::Fit ? fitted : filling) += child->PreferredSize(axis);
    if (sizing != Sizing::Fill) continue;
    shares += ShareOf(*child);
    if (ShareOf(*child) == 0) unshared += child->PreferredSize(axis);
  }
  // When the preferred lengths add up to the room, as in a rectangle sized by `Measure`, they are
  // used as they are. Sharing would spoil them: children of 100 and 200 would get 150 each.
  const bool madeToMeasure = std::abs(fixed + fitted + filling - room) < kSlack;
  // Fitted children shrink by one common factor, and only in width. With room for 300, 100 of it
  // fixed and 250 fitted, the factor is 0.8; filling children do not count here, as they take only
  // what is left.
  const float squeeze = axis == kHorizontal && fitted > 0 && !madeToMeasure ? Clamp01((room - fixed) / fitted) : 1;

  std::vector<float> lengths;
  for (RectTransform* child : children) {
    float length = child->PreferredSize(axis);
    if (child->GetSizing(axis) == Sizing::Fit) length *= squeeze;
    // With 200 left, shares of 1 and 3 give 50 and 150. The check for a share above zero also
    // rules out a division by zero. When the fitted children have been squeezed the remainder is
    // negative, and `Limited` raises it to zero or to the child's minimum.
    if (child->GetSizing(axis) == Sizing::Fill && !madeToMeasure && ShareOf(*child) > 0)
      length = (room - fixed - fitted - unshared) * ShareOf(*child) / shares;
    lengths.push_back(Limited(*child, axis, length));
  }
  // Summed afresh, starting from the gaps, because limits may have changed the lengths. What a
  // limit adds or takes is not shared out again; it only moves the start.
  float start = AlignedStart(axis, std::accumulate(lengths.begin(), lengths.end(), gaps));
  for (size_t i = 0; i < children.size(); ++i) {
    children[i]->PlaceInParent(axis, start, lengths[i]);
    start += lengths[i] + _spacing;
  }
}

void LinearLayoutGroup::ArrangeAcross(const std::vector<RectTransform*>& children, Axis axis) {
  const float room = InnerLength(axis);
  for (RectTransform* child : children) {
    const Sizing sizing = child->GetSizing(axis);
    float length = sizing == Sizing::Fill ? room : child->PreferredSize(axis);
    // Only width is capped: in a room of 300, a fitted child of 400 becomes 300 wide but would
    // stay 400 high.
    if (sizing == Sizing::Fit && axis == kHorizontal) length = std::min(length, room);
    length = Limited(*child, axis, length);
    child->PlaceInParent(axis, AlignedStart(axis, length), length);
  }
}

void GridLayoutGroup::Describe(Archive& archive) {
  LayoutGroup::Describe(archive);
  TORVANE_FIELDS(archive, _cellSize, _spacing, _constraintCount);
}

int GridLayoutGroup::Columns(int cellCount) const {
  // A row has one gap fewer than cells, so one gap is added to the room before dividing: 580 with
  // cells of 180 and gaps of 20 gives 600 / 200 = 3. The slack saves the last column when rounding
  // leaves the width a hair short.
  const int fitting = FloorToInt((InnerLength(kHorizontal) + _spacing.x + kSlack) / (_cellSize.x + _spacing.x));
  // At least one column, since the callers divide by the result, and no more than there are cells,
  // so that a short single row is aligned by its real width.
  return Clamp(_constraintCount > 0 ? _constraintCount : fitting, 1, std::max(cellCount, 1));
}

float GridLayoutGroup::Span(Axis axis, int cells) const {
  return cells > 0 ? cells * (_cellSize[axis] + _spacing[axis]) - _spacing[axis] : 0;
}

float GridLayoutGroup::Measure(Axis axis) {
  const int count = static_cast<int>(ChildrenOf(*GetRectTransform()).size());
  // Without a set number of columns, the width asked for is that of all cells in one row.
  const int widest = _constraintCount > 0 ? std::min(_constraintCount, count) : count;
  const int cells = axis == kHorizontal ? widest : RowsFor(count, Columns(count));
  return Span(axis, cells) + Padding().Total(axis);
}

void GridLayoutGroup::Arrange(Axis axis) {
  const std::vector<RectTransform*> children = ChildrenOf(*GetRectTransform());
  const int count = static_cast<int>(children.size());
  const int columns = Columns(count);
  // The whole block is aligned, not each row, so an incomplete last row begins under the first
  // column.
  const float start = AlignedStart(axis, Span(axis, axis == kHorizontal ? columns : RowsFor(count, columns)));
  for (int i = 0; i < count; ++i) {
    const int cell = axis == kHorizontal ? i % columns : i / columns;
    children[i]->PlaceInParent(axis, start + cell * (_cellSize[axis] + _spacing[axis]), _cellSize[axis]);
  }
}

}  // namespace engine
