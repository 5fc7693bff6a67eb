#pragma once

#include <string>
#include <vector>

#include "engine/base/maths/geometry.h"
#include "engine/base/ref.h"

namespace engine {
class SceneObject;
}

namespace drive {

/// A UI object of which a player can see at least a part.
struct VisibleElement {
  engine::Ref<engine::SceneObject> object;
  std::string name;
  /// Without tags; empty unless it is a label.
  std::string text;
  /// The part that is not masked, in screen pixels.
  engine::Rect screenRect;
  /// It is a control that would react, or has some other use for touches.
  bool interactable = false;
  /// It draws or takes touches, and does not just hold others.
  bool substantial = false;
};

/// From the back to the front.
std::vector<VisibleElement> VisibleElements();

/// What would take a touch on the element's centre in its place. Empty if nothing is in the way.
engine::Ref<engine::SceneObject> FindCover(const VisibleElement& element);

/// Canvas pixels count from the top left, at the scale at which 1080×1920 just fits the screen.
engine::Vector2 CanvasToScreen(engine::Vector2 point);
engine::Rect ScreenToCanvas(engine::Rect rect);

}  // namespace drive
