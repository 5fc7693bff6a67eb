#pragma once

#include <string>
#include <vector>

#include "engine/base/maths/geometry.h"
#include "engine/base/ref.h"
#include "engine/ui/shown_elements.h"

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
  /// Its canvas hears touches: a screen that fades in or out may stop its own for the while.
  bool canvasTakesTouches = true;
};

/// What shows at one moment, gathered in one walk of the UI, for the many questions that a caller asks of it before
/// anything moves on. It holds for the frame in which it was taken, and throws `std::logic_error` if read after another
/// has run: its rectangles point into the tree, which frees nothing before a frame's end, but may by then have freed
/// what they point at.
class VisibleUi {
 public:
  VisibleUi();

  /// From the back to the front.
  const std::vector<VisibleElement>& Elements() const;
  /// What would take a touch on the element's centre in its place. Empty if nothing is in the way.
  engine::Ref<engine::SceneObject> FindCover(const VisibleElement& element) const;
  /// Every rectangle on an enabled canvas, seen or not, as `CollectShownElements` lists them.
  const std::vector<engine::ShownElement>& Shown() const;

 private:
  void ExpectTheSameFrame() const;

  std::vector<engine::ShownElement> _shown;
  std::vector<VisibleElement> _elements;
  int _frame;
};

/// From the back to the front.
std::vector<VisibleElement> VisibleElements();

/// Canvas pixels count from the top left, at the scale at which 1080×1920 just fits the screen.
engine::Vector2 CanvasToScreen(engine::Vector2 point);
engine::Rect ScreenToCanvas(engine::Rect rect);

}  // namespace drive
