#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/layout/layout_group.h"

namespace engine {

/// Scales its object down about its pivot, never up, so that its active children lie inside its rectangle less
/// `_margin`: for a panel that a short canvas, a wide window's, cannot hold at its full size. Where there is room, it
/// leaves the panel as it is. With `_above`, a sibling under it, its children keep `_margin.bottom` above that one's
/// top instead, as a panel above its "Tap to continue" does wherever a placement of the window's shape puts the line.
/// It reads the sizes that the last layout gave, which a scale does not change.
class ShrinkToFit : public UiComponent {
 public:
  void Describe(Archive& archive) override {
    UiComponent::Describe(archive);
    TORVANE_FIELDS(archive, _margin, _above);
  }

 protected:
  void OnDisable() override { GetTransform()->SetLocalScale(Vector3::One); }
  void LateUpdate() override {
    const float scale = Fit();
    if (GetTransform()->LocalScale().x != scale) GetTransform()->SetLocalScale({scale, scale, 1});
  }

 private:
  float Fit() const {
    const Ref<RectTransform> rect = GetRectTransform();
    const Rect own = rect->GetRect();
    // What the children reach from the pivot, and the room to each side of it.
    Vector2 roomLow(-own.x - _margin.left, -own.y - _margin.bottom);
    const Vector2 roomHigh(own.XMax() - _margin.right, own.YMax() - _margin.top);
    if (_above && _above->GetSceneObject()->ActiveInHierarchy() && _above->Parent() == rect->Parent()) {
      const float top = _above->LocalPosition().y + _above->GetRect().YMax();
      roomLow.y = rect->LocalPosition().y - top - _margin.bottom;
    }
    float scale = 1;
    for (const Ref<Transform>& child : rect->Children()) {
      const RectTransform* childRect = AsRect(child.Get());
      if (!childRect || !child->GetSceneObject()->ActiveSelf()) continue;
      const Vector2 at(child->LocalPosition().x, child->LocalPosition().y);
      const Rect reach = childRect->GetRect();
      const Vector2 low = -(at + reach.Min()), high = at + reach.Max();
      for (const int axis : {0, 1}) {
        if (low[axis] > 0) scale = std::min(scale, std::max(roomLow[axis], 0.0f) / low[axis]);
        if (high[axis] > 0) scale = std::min(scale, std::max(roomHigh[axis], 0.0f) / high[axis]);
      }
    }
    return scale;
  }

  RectOffset _margin;
  Ref<RectTransform> _above;
};

TORVANE_TYPE(ShrinkToFit);

}  // namespace engine
