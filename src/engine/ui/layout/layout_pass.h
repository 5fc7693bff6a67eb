#pragma once

#include "engine/ui/rect_transform.h"

namespace engine {

/// Sizes and places what has changed under a rectangle: all widths first, since the height of a text depends on its
/// width. It enters only branches that are marked dirty, and none that is inactive or behind a disabled canvas.
class LayoutPass {
 public:
  static void Run(RectTransform& root);
  /// The work behind `RectTransform::PreferredSize`.
  static float Measure(RectTransform& rect, Axis axis);

 private:
  static void Arrange(RectTransform& rect, Axis axis);
  static void ArrangeChildren(const Transform& parent, Axis axis);
  static float MeasureContent(RectTransform& rect, Axis axis);
};

}  // namespace engine
