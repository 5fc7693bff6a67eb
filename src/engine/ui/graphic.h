#pragma once

#include "engine/base/maths/color.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Painter;
struct Affine2;

/// Something that a canvas draws in a rectangle. An object has at most one. Graphics are painted anew for each picture,
/// so their plain fields may be changed at any time.
class Graphic : public LayoutComponent {
 public:
  void Describe(Archive& archive) override;

  /// `rect` is in the object's own space, and the painter is set up for that.
  virtual void Paint(Painter& painter, Rect rect) = 0;
  /// The length that its content needs, if it has a natural one.
  virtual std::optional<float> Measure(Axis axis) { return std::nullopt; }
  virtual bool TakesTouches() { return raycastTarget; }
  /// How opaque its most opaque part is: nothing is drawn at 0.
  virtual float MostAlpha() const { return color.a; }

  Color color;
  /// Whether a touch stops here.
  bool raycastTarget = true;
  bool greyscale = false;
  /// Adds light instead of covering.
  bool additive = false;
};

/// The box round every graphic that shows at or under `root`, in screen pixels; empty when none does.
std::optional<Rect> ShownScreenRect(const SceneMember& root);
/// The same box in the space of `root`'s parent, worked out from the local poses of `root` and its parts alone: a
/// caller that moves `root` every frame and asks for its box then leaves the parts' world poses unread, and the next
/// move need not mark them out of date again.
std::optional<Rect> ShownRectInParent(const SceneMember& root);
/// The plane part of the transform's local pose.
Affine2 LocalAffine(const Transform& transform);

}  // namespace engine
