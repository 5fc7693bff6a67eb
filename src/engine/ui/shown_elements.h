#pragma once

#include <vector>

#include "engine/ui/rect_transform.h"

namespace engine {

/// A rectangle on an enabled canvas, with what it inherits from those around it. It holds until the tree changes.
struct ShownElement {
  bool TakesTouchAt(Vector2 screenPoint) const;

  RectTransform* rect = nullptr;
  /// The nearest control at or above it, which may be pressed in or greyed out.
  Selectable* control = nullptr;
  /// In screen pixels.
  Rect clip;
  float alpha = 1;
  float canvasScale = 1;
  int sortingOrder = 0;
  bool blocksRaycasts = true;
  bool receivesTouches = true;
};

/// Brings the layout up to date, and lists what is shown from the back to the front.
std::vector<ShownElement> CollectShownElements();

}  // namespace engine
