#pragma once

#include "engine/base/maths/color.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Painter;

/// Something that a canvas draws in a rectangle. An object has at most one. Graphics are painted anew for each picture,
/// so their plain fields may be changed at any time.
class Graphic : public UiComponent {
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

 protected:
  void OnEnable() override { GetRectTransform()->MarkLayoutDirty(); }
  void OnDisable() override { MarkLayoutDirty(); }
};

/// The box round every graphic that shows at or under `root`, in screen pixels; empty when none does.
std::optional<Rect> ShownScreenRect(const SceneMember& root);

}  // namespace engine
