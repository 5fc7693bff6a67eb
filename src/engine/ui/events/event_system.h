#pragma once

#include <vector>

#include "engine/ui/events/pointer_events.h"

namespace engine {

struct RaycastResult {
  Ref<SceneObject> object;
  /// Of the canvas that sorts it.
  int sortingOrder = 0;
};

/// Turns touches into the events of pointer_events.h, at the start of each frame.
class EventSystem {
 public:
  /// What takes touches at a screen point, topmost first.
  static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
  /// The topmost of them, or nothing.
  static Ref<SceneObject> Raycast(Vector2 screenPoint);
};

}  // namespace engine
