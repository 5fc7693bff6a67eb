/*
 * Walks the objects under each root canvas, parents before children, and hands each child a copy
 * of what its ancestors decided: clip, alpha, sorting order, control and touch flags. The layout
 * is brought up to date first, because clips and touch tests read where rectangles lie. A stable
 * sort by sorting order then keeps the walk's order among equals, so later siblings and
 * descendants come in front.
 */
#include "engine/ui/shown_elements.h"

#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

Rect WholeScreen() { return {Vector2::Zero, Screen::Size().ToVector2()}; }

/// Adds what the components of a rectangle change for it and for its descendants.
void Inherit(ShownElement& element, const RectTransform::Parts& parts) {
  // A nested canvas can only switch touches off, unless it overrides sorting: then it leaves the
  // masks above it and decides about touches afresh. Alpha and `blocksRaycasts` still come from
  // above.
  if (const Canvas* canvas = parts.GetCanvas()) {
    element.receivesTouches &= canvas->receivesTouches;
    if (canvas->overrideSorting) {
      element.sortingOrder = canvas->sortingOrder;
      element.clip = WholeScreen();
      element.receivesTouches = canvas->receivesTouches;
    }
  }
  if (const CanvasGroup* group = IfEnabled(parts.GetGroup())) {
    // A group of 0.5 under an inherited 0.8 gives 0.4, or 0.5 if it ignores its parents.
    element.alpha = Clamp01(group->alpha) * (group->ignoreParentGroups ? 1 : element.alpha);
    element.blocksRaycasts = group->blocksRaycasts && (group->ignoreParentGroups || element.blocksRaycasts);
  }
  if (Selectable* control = IfEnabled(parts.GetSelectable())) element.control = control;
}

void Collect(Transform& transform, ShownElement element, std::vector<ShownElement>& shown) {
  if (RectTransform* rect = AsRect(&transform)) {
    const RectTransform::Parts parts = rect->GetParts();
    if (const Canvas* canvas = parts.GetCanvas(); canvas && !canvas->Enabled()) return;
    element.rect = rect;
    Inherit(element, parts);
    shown.push_back(element);
    // Narrowed after the push, so a mask clips its descendants but not itself.
    if (IfEnabled(parts.GetMask())) element.clip = Rect::Intersection(element.clip, rect->ScreenRect());
  }
  for (const Shared<SceneObject>& child : transform.ChildObjects()) {
    if (child->ActiveSelf()) Collect(*child->GetTransform(), element, shown);
  }
}

}  // namespace

bool ShownElement::TakesTouchAt(Vector2 screenPoint) const {
  if (!blocksRaycasts || !receivesTouches || !clip.Contains(screenPoint)) return false;
  const RectTransform::Parts parts = rect->GetParts();
  Graphic* graphic = parts.GetGraphic();
  // Where there is a graphic, it alone decides: a disabled one lets touches through even if the
  // object has a handler.
  const bool solid =
      graphic ? graphic->Enabled() && graphic->TakesTouches() : IfEnabled(parts.GetEventHandler()) != nullptr;
  return solid && rect->ContainsScreenPoint(screenPoint);
}

std::vector<ShownElement> CollectShownElements() {
  Canvas::ForceUpdateCanvases();
  std::vector<ShownElement> shown;
  for (const Ref<Canvas>& canvas : Canvas::Roots()) {
    Collect(*canvas->GetTransform(),
            {.clip = WholeScreen(), .canvasScale = canvas->ScaleFactor(), .sortingOrder = canvas->sortingOrder}, shown);
  }
  std::ranges::stable_sort(shown, {}, &ShownElement::sortingOrder);
  return shown;
}

}  // namespace engine
