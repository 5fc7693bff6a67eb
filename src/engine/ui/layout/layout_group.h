#pragma once

#include <vector>

#include "engine/ui/rect_transform.h"

namespace engine {

/// Room kept at the four edges. Content writes `20`, `[horizontal, vertical]` or `[left, top, right, bottom]`.
struct RectOffset {
  float left = 0, top = 0, right = 0, bottom = 0;

  /// At the left or the top.
  float Start(Axis axis) const { return axis == kHorizontal ? left : top; }
  float Total(Axis axis) const { return axis == kHorizontal ? left + right : top + bottom; }
  bool operator==(const RectOffset&) const = default;
  void Describe(Archive& archive);
};

/// Overrides what a rectangle asks of a layout. A negative length is not set.
class LayoutElement : public LayoutComponent {
 public:
  void Describe(Archive& archive) override;

  /// The group around it leaves it where its anchors put it.
  bool IgnoreLayout() const { return _ignoreLayout; }

  float Preferred(Axis axis) const { return _preferredSize[axis]; }
  void SetMin(Axis axis, float length) { SetLayoutField(_minSize[axis], length); }
  void SetMax(Axis axis, float length) { SetLayoutField(_maxSize[axis], length); }
  /// Its share, against its neighbours', of the room that a row or column has left to fill.
  float Flexible() const { return _flexible; }
  void SetFlexible(float share) { SetLayoutField(_flexible, share); }
  float Limit(Axis axis, float length) const;

 private:
  bool _ignoreLayout = false;
  Vector2 _preferredSize{-1, -1};
  Vector2 _minSize{-1, -1};
  Vector2 _maxSize{-1, -1};
  float _flexible = 1;
};

/// Makes its rectangle `Sizing::Fit` while it is enabled, for code that switches the fitting on and off.
class ContentSizeFitter : public LayoutComponent {
 public:
  void Describe(Archive& archive) override;

  bool Fits(Axis axis) const { return axis == kHorizontal ? _horizontal : _vertical; }

 private:
  bool _horizontal = false;
  bool _vertical = true;
};

/// Places its active children.
class LayoutGroup : public LayoutComponent {
 public:
  static bool TakesPart(const RectTransform& child);
  /// The children that take part in a layout.
  static std::vector<RectTransform*> ChildrenOf(const RectTransform& parent);

  void Describe(Archive& archive) override;

  const RectOffset& Padding() const { return _padding; }
  void SetPadding(const RectOffset& padding) { SetLayoutField(_padding, padding); }
  /// Where the children gather when there is room to spare: (0, 0) is the bottom left, (1, 1) the top right.
  void SetChildAlignment(Vector2 alignment) { SetLayoutField(_childAlignment, alignment); }

  /// The length that holds all the children, with the padding.
  virtual float Measure(Axis axis) = 0;
  virtual void Arrange(Axis axis) = 0;

 protected:
  float InnerLength(Axis axis) const;
  /// Where something of this length begins, from the left or top edge.
  float AlignedStart(Axis axis, float length) const;

 private:
  RectOffset _padding;
  Vector2 _childAlignment{0.5f, 0.5f};
};

/// A row or a column. `Fill` children share what the others leave along it, and span it across. `Fit` children give up
/// width when there is too little.
class LinearLayoutGroup : public LayoutGroup {
 public:
  void Describe(Archive& archive) override;

  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing) { SetLayoutField(_spacing, spacing); }

  float Measure(Axis axis) override;
  void Arrange(Axis axis) override;

 protected:
  explicit LinearLayoutGroup(Axis direction) : _direction(direction) {}

 private:
  void ArrangeAlong(const std::vector<RectTransform*>& children);
  void ArrangeAcross(const std::vector<RectTransform*>& children, Axis axis);

  Axis _direction;
  float _spacing = 20;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(kHorizontal) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(kVertical) {}
};

/// Cells of one size, row by row.
class GridLayoutGroup : public LayoutGroup {
 public:
  GridLayoutGroup() { SetChildAlignment({0.5f, 1}); }
  void Describe(Archive& archive) override;

  Vector2 CellSize() const { return _cellSize; }
  void SetCellSize(Vector2 size) { SetLayoutField(_cellSize, size); }
  Vector2 Spacing() const { return _spacing; }
  void SetSpacing(Vector2 spacing) { SetLayoutField(_spacing, spacing); }
  /// The number of columns; with zero, as many as fit.
  int ConstraintCount() const { return _constraintCount; }
  void SetConstraintCount(int columns) { SetLayoutField(_constraintCount, columns); }

  float Measure(Axis axis) override;
  void Arrange(Axis axis) override;

 private:
  int Columns(int cellCount) const;
  float Span(Axis axis, int cells) const;

  Vector2 _cellSize{180, 180};
  Vector2 _spacing{20, 20};
  int _constraintCount = 0;
};

}  // namespace engine
