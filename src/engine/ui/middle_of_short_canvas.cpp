#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"

namespace engine {

/// Keeps the place that the prefab gives its object on a canvas at least `_tallCanvas` high, and on a shorter one, a
/// squat or wide window's, stands it in the middle of its parent instead: for a dialog that hangs high on a phone's
/// canvas, where the dialogs opened from it cover its ribbon, but that a short canvas has no room to hang from there.
/// One too tall for the middle comes down only as far as keeps what its children reach above it, its ribbon, `_margin`
/// inside the top. It reads the sizes that the last layout gave.
class MiddleOfShortCanvas : public UiComponent {
 public:
  void Describe(Archive& archive) override {
    UiComponent::Describe(archive);
    TORVANE_FIELDS(archive, _tallCanvas, _margin);
  }

 protected:
  void Awake() override {
    const Ref<RectTransform> rect = GetRectTransform();
    _tall = {rect->AnchorMin(), rect->AnchorMax(), rect->Pivot(), rect->AnchoredPosition()};
  }
  void OnEnable() override { Place(); }
  void LateUpdate() override { Place(); }

 private:
  struct Spot {
    Vector2 anchorMin, anchorMax, pivot, position;
    bool operator==(const Spot&) const = default;
  };

  void Place() {
    const Ref<RectTransform> rect = GetRectTransform();
    const Ref<Canvas> canvas = GetComponentInParent<Canvas>(true);
    const RectTransform* parent = AsRect(rect->Parent().Get());
    if (!canvas || !parent) return;
    const Spot spot = canvas->GetRectTransform()->Size().y >= _tallCanvas ? _tall : Middle(*rect, *parent);
    if (spot == Spot{rect->AnchorMin(), rect->AnchorMax(), rect->Pivot(), rect->AnchoredPosition()}) return;
    rect->SetAnchors(spot.anchorMin, spot.anchorMax);
    rect->SetPivot(spot.pivot);
    rect->SetAnchoredPosition(spot.position);
  }

  Spot Middle(const RectTransform& rect, const RectTransform& parent) const {
    const Vector2 middle(0.5f, 0.5f);
    // What it and its children reach above its middle.
    float reach = rect.Size().y / 2;
    const float pivotToMiddle = (rect.Pivot().y - 0.5f) * rect.Size().y;
    for (const Ref<Transform>& child : rect.Children()) {
      const RectTransform* childRect = AsRect(child.Get());
      if (!childRect || !child->GetSceneObject()->ActiveSelf()) continue;
      reach = std::max(reach, child->LocalPosition().y + childRect->GetRect().YMax() + pivotToMiddle);
    }
    const float room = parent.Size().y / 2 - _margin - reach;
    return {middle, middle, middle, {_tall.position.x, std::min(room, 0.0f)}};
  }

  float _tallCanvas = 1920;
  float _margin = 24;
  Spot _tall;
};

TORVANE_TYPE(MiddleOfShortCanvas);

}  // namespace engine
