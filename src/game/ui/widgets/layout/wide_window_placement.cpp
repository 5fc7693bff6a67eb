#include "engine/render/screen.h"
#include "engine/serial/archive.h"
#include "game/ui/settings/ui_side_control_component.h"
#include "game/ui/widgets/layout/square_screen_resizer.h"

namespace torvane {
namespace {

/// Puts its element elsewhere in a window at least `_aspect` times as wide as it is tall, where the room stands in a
/// column in the middle and leaves its sides bare: words that run across the top of a tall window would hide there
/// the gate or the angel at the room's far end that they send the hero to. The canvas's resizer moves it as the
/// window changes its shape, and it finds its place again each time it shows. An element can have a place of its own
/// for a window nearly square too, whose room stands in a column as well but whose top row leaves no room beside it.
class WideWindowPlacement : public UiComponent, public virtual ISquareResize {
 public:
  void Describe(Archive& archive) override {
    UiComponent::Describe(archive);
    TORVANE_FIELDS(archive, _aspect, _wide);
    TORVANE_OPTIONAL_FIELDS(archive, _squareAspect, _square, _narrowAspect, _narrow);
  }

  void ResizeToSquareLayout(float scaleCoefficient) override { Place(); }
  void ResizeSquareLayoutToDefault() override { Place(); }

 private:
  void Awake() override {
    const Ref<RectTransform> rect = GetRectTransform();
    _tall = {rect->AnchoredPosition(), rect->AnchorMin(), rect->AnchorMax(), rect->SizeDelta()};
  }

  void OnEnable() override { Place(); }

  void Place() {
    const Vector2 screen = Screen::Size().ToVector2();
    const bool square = _square.AnchorMax != Vector2::Zero && screen.x >= screen.y * _squareAspect;
    const bool narrow = _narrow.AnchorMax != Vector2::Zero && screen.x < screen.y * _narrowAspect;
    const ButtonCoordinates& place = screen.x >= screen.y * _aspect ? _wide
                                     : square                       ? _square
                                     : narrow                       ? _narrow
                                                                    : _tall;
    const Ref<RectTransform> rect = GetRectTransform();
    rect->SetAnchors(place.AnchorMin, place.AnchorMax);
    rect->SetAnchoredPosition(place.Position);
    // A zero length leaves that side as it is: a column that fits its words keeps its height, where the prefab's own,
    // taken before it was fitted, had folded it to nothing and its words, centred on its top, rose under the bar.
    const Vector2 size = rect->SizeDelta();
    rect->SetSizeDelta({place.Size.x != 0 ? place.Size.x : size.x, place.Size.y != 0 ? place.Size.y : size.y});
  }

  float _aspect = 1.7f;
  /// A zero length keeps the element's own, as that of a row that fits its words.
  ButtonCoordinates _wide;
  /// From this shape up to `_aspect`, the place in `_square`, where one is given.
  float _squareAspect = 1;
  ButtonCoordinates _square;
  /// Below this shape, the place in `_narrow`, where one is given.
  float _narrowAspect = 0;
  ButtonCoordinates _narrow;
  /// Where the prefab puts it.
  ButtonCoordinates _tall;
};

TORVANE_TYPE(WideWindowPlacement);

}  // namespace
}  // namespace torvane
