/*
 * Keeps a set of root canvases and, in the layout step of each frame, fits the enabled ones to the
 * screen before laying out what is under them. FindPlace decides from the parents whether a canvas
 * is a root; it runs on waking, on enabling and on a change of parent, and keeps the set and the
 * saved pose in step with the answer. Scale is a matter for the root alone.
 */
#include "engine/ui/canvas.h"

#include "engine/app/frame.h"
#include "engine/base/per_app.h"
#include "engine/render/screen.h"
#include "engine/serial/archive.h"
#include "engine/ui/layout/layout_pass.h"

namespace engine {
namespace {

/// The root canvases, enabled or not, by age.
PerApp<std::set<Ref<Canvas>>> roots;

// The smaller ratio leaves at least the reference size on both axes: a 1080 by 2400 screen against
// 1080 by 1920 gives ratios 1 and 1.25, so the scale is 1 and the canvas is 2400 units high.
float ExpandScale(Vector2 ratio) { return std::min(ratio.x, ratio.y); }

}  // namespace

TORVANE_TYPE(Canvas);
TORVANE_TYPE(CanvasScaler);
TORVANE_TYPE(CanvasGroup);
TORVANE_TYPE(RectMask);
TORVANE_TYPE(GraphicRaycaster);
TORVANE_FRAME_STEP(FramePhase::Layout, 0, Canvas::ForceUpdateCanvases);

void CanvasScaler::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, referenceResolution, screenMatchMode, matchWidthOrHeight);
}

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
  // A reference below 1 on either axis counts as 1, which keeps the division away from zero.
  const Vector2 ratio = screenSize / Vector2::Max(referenceResolution, Vector2::One);
  if (screenMatchMode == ScreenMatchMode::Expand) return ExpandScale(ratio);
  if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(ratio.x, ratio.y);
  // A geometric blend: 0 takes the width's ratio, 1 the height's. At 0.5, ratios of 2 and 0.5
  // cancel out to a scale of 1.
  return std::pow(ratio.x, 1 - matchWidthOrHeight) * std::pow(ratio.y, matchWidthOrHeight);
}

float CanvasScaler::DefaultScaleFor(Vector2 screenSize) { return ExpandScale(screenSize / kDefaultResolution); }

std::vector<Ref<Canvas>> Canvas::Roots() {
  std::vector<Ref<Canvas>> shown;
  std::ranges::copy_if(*roots, std::back_inserter(shown),
                       [](const Ref<Canvas>& canvas) { return canvas && canvas->IsActiveAndEnabled(); });
  return shown;
}

void Canvas::ForceUpdateCanvases() {
  // Destroyed canvases are dropped here; until then Roots() passes over them.
  std::erase_if(*roots, [](const Ref<Canvas>& canvas) { return !canvas; });
  for (const Ref<Canvas>& canvas : Roots()) {
    // The size must be right first, since the layout works within it.
    canvas->CoverScreen();
    LayoutPass::Run(*canvas->GetRectTransform());
  }
}

void Canvas::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, sortingOrder, overrideSorting, receivesTouches);
}

Ref<Canvas> Canvas::RootCanvas() { return _parentCanvas ? _parentCanvas->RootCanvas() : Ref<Canvas>(this); }

float Canvas::ScaleFactor() {
  const CanvasScaler* scaler = IfEnabled(RootCanvas()->_scaler);
  const Vector2 screen = Screen::Size().ToVector2();
  return scaler ? scaler->ScaleFor(screen) : CanvasScaler::DefaultScaleFor(screen);
}

bool Canvas::IsShown() const { return IsActiveAndEnabled() && (!_parentCanvas || _parentCanvas->IsShown()); }

void Canvas::Awake() { FindPlace(); }

void Canvas::OnEnable() {
  FindPlace();
  MarkLayoutDirty();
  Shown.Raise();
}

void Canvas::FindPlace() {
  const Ref<RectTransform> rect = GetRectTransform();
  // The search starts at the parent, or the canvas would find itself.
  _parentCanvas = rect->Parent() ? rect->Parent()->GetComponentInParent<Canvas>(true) : nullptr;
  _scaler = GetComponent<CanvasScaler>();
  if (IsRootCanvas()) {
    // Saved only once: FindPlace runs again on each enabling, when the rectangle already has the
    // values that cover the screen.
    if (!_ownPose) _ownPose = {rect->AnchoredPosition(), rect->SizeDelta(), rect->LocalScale()};
    roots->insert(this);
    CoverScreen();
    return;
  }
  roots->erase(this);
  // Taking the pose out leaves the field empty, so a canvas that becomes a root again saves a
  // fresh one.
  if (const std::optional<OwnPose> pose = std::exchange(_ownPose, std::nullopt)) {
    rect->SetSizeDelta(pose->sizeDelta);
    rect->SetAnchoredPosition(pose->anchoredPosition);
    rect->SetLocalScale(pose->scale);
  }
}

void Canvas::CoverScreen() {
  const Ref<RectTransform> rect = GetRectTransform();
  const Vector2 screen = Screen::Size().ToVector2();
  const float scale = ScaleFactor();
  // Sizes are in canvas units: 1080 pixels at a scale of 2 make 540 units, which the local scale
  // below brings back to 1080.
  for (const Axis axis : {kHorizontal, kVertical}) rect->SetSizeWithCurrentAnchors(axis, screen[axis] / scale);
  if (rect->LocalScale() != Vector3::One * scale) rect->SetLocalScale(Vector3::One * scale);
  // The position is that of the pivot: a central pivot on a 1080 by 1920 screen lies at 540, 960.
  const Vector3 position(screen * rect->Pivot());
  if (rect->Position() != position) rect->SetPosition(position);
}

void CanvasGroup::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, alpha, interactable, blocksRaycasts, ignoreParentGroups);
}

void GraphicRaycaster::Apply(bool receivesTouches) {
  if (const Ref<Canvas> canvas = GetComponent<Canvas>()) canvas->receivesTouches = receivesTouches;
}

}  // namespace engine
