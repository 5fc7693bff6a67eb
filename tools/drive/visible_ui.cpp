/*
 * Takes a snapshot of the UI and answers questions about what shows and what covers it. The
 * constructor collects every shown rectangle, filters them once into elements, and notes the frame
 * number. Each member that reads the snapshot checks that number first. The free functions at the
 * end convert between screen pixels, which count up from the bottom, and canvas pixels, which
 * count down from the top.
 */
#include "drive/visible_ui.h"

#include "engine/async/time.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/shown_elements.h"
#include "engine/ui/text.h"

namespace drive {

using namespace engine;

namespace {

constexpr float kFaintestAlpha = 0.01f;

float CanvasScale() {
  // The tighter side decides: 1080×2400 gives ratios 1 and 1.25, so the scale is 1.
  const Vector2 ratio = Screen::Size().ToVector2() / CanvasScaler::kDefaultResolution;
  return std::min(ratio.x, ratio.y);
}

bool ReactsToTouches(const ShownElement& element) {
  const RectTransform::Parts parts = element.rect->GetParts();
  if (!element.blocksRaycasts || !element.receivesTouches) return false;
  const Selectable* control = parts.GetSelectable();
  // A control's own state settles it; an enabled event handler counts only where there is no
  // control.
  return control ? control->IsInteractable() : IfEnabled(parts.GetEventHandler()) != nullptr;
}

}  // namespace

VisibleUi::VisibleUi() : _shown(CollectShownElements()), _frame(Time::FrameCount()) {
  for (const ShownElement& element : _shown) {
    const Rect rect = Rect::Intersection(element.rect->ScreenRect(), element.clip);
    if (element.alpha < kFaintestAlpha || rect.width <= 0 || rect.height <= 0) continue;
    const RectTransform::Parts parts = element.rect->GetParts();
    Graphic* graphic = IfEnabled(parts.GetGraphic());
    // A label too faint to read stays listed, but with empty text.
    Text* label = graphic && graphic->color.a >= kFaintestAlpha ? dynamic_cast<Text*>(graphic) : nullptr;
    _elements.push_back({.object = element.rect->GetSceneObject(),
                         .name = element.rect->Name(),
                         .text = label ? label->PlainText() : "",
                         .screenRect = rect,
                         .interactable = ReactsToTouches(element),
                         .substantial = graphic || parts.GetEventHandler(),
                         .canvasTakesTouches = element.receivesTouches});
  }
}

const std::vector<VisibleElement>& VisibleUi::Elements() const {
  ExpectTheSameFrame();
  return _elements;
}

const std::vector<ShownElement>& VisibleUi::Shown() const {
  ExpectTheSameFrame();
  return _shown;
}

void VisibleUi::ExpectTheSameFrame() const {
  if (Time::FrameCount() != _frame) throw std::logic_error("A look at the UI was read after another frame had run");
}

Ref<SceneObject> VisibleUi::FindCover(const VisibleElement& element) const {
  ExpectTheSameFrame();
  const Ref<Transform> target = element.object->GetTransform();
  const Ref<Selectable> control = target->GetComponentInParent<Selectable>();
  for (const ShownElement& shown : _shown | std::views::reverse) {
    // Going front to back, reaching the target means nothing before it was in the way.
    if (target == shown.rect) break;
    if (!shown.TakesTouchAt(element.screenRect.Center())) continue;
    // A touch on the target's descendant or on its own control still reaches it, so that is no
    // cover.
    if (shown.rect->IsChildOf(target) || (control && control == shown.control)) break;
    return shown.rect->GetSceneObject();
  }
  return nullptr;
}

std::vector<VisibleElement> VisibleElements() { return VisibleUi().Elements(); }

Vector2 CanvasToScreen(Vector2 point) { return {point.x * CanvasScale(), Screen::Height() - point.y * CanvasScale()}; }

Rect ScreenToCanvas(Rect rect) {
  // The top edge becomes the origin: at 1080×1920, y 100 with height 50 gives 1920 - 150 = 1770.
  return {Vector2(rect.x, Screen::Height() - rect.YMax()) / CanvasScale(), rect.Size() / CanvasScale()};
}

}  // namespace drive
