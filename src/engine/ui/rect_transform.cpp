/*
 * Derives a rectangle and its local position from the parent's rectangle and the stored anchors,
 * pivot, offset and size delta. Setters store their values and lead to `Refresh`, which passes a
 * changed rectangle on to the children and, if the size changed, marks the layout dirty up to the
 * root. Marking also drops the cached preferred sizes, which `LayoutPass` then measures again on
 * demand. The layout pass writes its results back through `Resize`, which leaves the sizing mode
 * alone.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <span>

#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/drawing/painter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/layout/layout_pass.h"

namespace engine {

TORVANE_TYPE(RectTransform);

void RectTransform::Describe(Archive& archive) {
  Transform::Describe(archive);
  TORVANE_FIELDS(archive, _anchorMin, _anchorMax, _pivot, _anchoredPosition, _sizeDelta, _sizing, _floats);
  // The rectangle itself is not among the fields, so it has to be derived again from what was
  // read.
  if (archive.IsReading()) Refresh();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  _anchorMin = min;
  _anchorMax = max;
  Refresh();
}

void RectTransform::SetPivot(Vector2 pivot) {
  _pivot = pivot;
  Refresh();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  _anchoredPosition = position;
  Refresh();
}

// An axis whose delta really changes becomes `Fixed`, or the next layout pass could size a `Fit`
// one over it. An axis given the value it already has keeps its mode.
void RectTransform::SetSizeDelta(Vector2 size) {
  for (const Axis axis : {kHorizontal, kVertical}) {
    if (!Approximately(size[axis], _sizeDelta[axis])) _sizing[axis] = Sizing::Fixed;
  }
  _sizeDelta = size;
  Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float length) {
  SetSizing(axis, Sizing::Fixed);
  Resize(axis, length);
}

void RectTransform::Resize(Axis axis, float length) {
  _sizeDelta[axis] = length - ParentRect().Size()[axis] * (_anchorMax[axis] - _anchorMin[axis]);
  Refresh();
}

void RectTransform::SetLocalPosition(Vector3 position) {
  // Keeps the offset in step with the position, or the next `Refresh` would move the rectangle
  // back.
  _anchoredPosition = position.XY() - AnchorPoint(ParentRect());
  Transform::SetLocalPosition(position);
  CountMoveAbove();
}

// A move alters no size, so the rectangles above only count a change: they are not marked dirty
// and keep their preferred sizes.
void RectTransform::CountMoveAbove() const {
  for (Transform* above = Parent().Get(); above; above = above->Parent().Get()) {
    if (RectTransform* rect = AsRect(above)) ++rect->_layoutChanges;
  }
}

// `min` is the lower left corner's distance from the lower anchor, and `max` the upper right
// corner's from the upper one. From 10 to 110 with a pivot of 0.5, the position is 60 and the
// delta 100. The position is stored first because `SetSizeDelta` does the refresh for both.
void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
  _anchoredPosition = min + (max - min) * _pivot;
  SetSizeDelta(max - min);
}

void RectTransform::Stretch() {
  _anchorMin = _anchoredPosition = _sizeDelta = Vector2::Zero;
  _anchorMax = Vector2::One;
  _sizing = {Sizing::Fill, Sizing::Fill};
  Refresh();
}

// `start` runs from the left edge, or downwards from the top one, while y grows upwards. A
// vertical start of 10 and length of 40 with a pivot of 0.5 give -10 - 40 + 20 = -30, the centre
// of a box from 10 to 50 below the top. The sizing mode is kept.
void RectTransform::PlaceInParent(Axis axis, float start, float length) {
  _anchorMin[axis] = _anchorMax[axis] = axis == kHorizontal ? 0 : 1;
  _sizeDelta[axis] = length;
  _anchoredPosition[axis] = (axis == kHorizontal ? start : -start - length) + length * _pivot[axis];
  Refresh();
}

Rect RectTransform::ParentRect() const {
  const RectTransform* parent = AsRect(Parent().Get());
  return parent ? parent->_rect : Rect();
}

// Local coordinates have their origin at the parent's pivot, hence the parent's `Min`. In a parent
// from -100 to 100, anchors at 0 and 1 with a pivot of 0.25 give -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorPoint(const Rect& parent) const {
  return parent.Min() + parent.Size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void RectTransform::Refresh() {
  const Rect parent = ParentRect();
  const Vector3 position(AnchorPoint(parent) + _anchoredPosition, LocalPosition().z);
  if (position != LocalPosition()) {
    Transform::SetLocalPosition(position);
    CountMoveAbove();
  }

  const Vector2 size = parent.Size() * (_anchorMax - _anchorMin) + _sizeDelta;
  // Stored before the children refresh, since they read it through `ParentRect`. If it is
  // unchanged, they can stay as they are: a mere move carries them along.
  const Rect previous = std::exchange(_rect, Rect(-size * _pivot, size));
  if (previous == _rect) return;
  for (int i = 0; i < ChildCount(); ++i) {
    if (RectTransform* child = AsRect(GetChild(i).Get())) child->Refresh();
  }
  // A new pivot shifts the rectangle around its origin, which moves the children but leaves the
  // layout valid.
  if (previous.Size() == size) return;
  MarkLayoutDirty();
  // Raised last, so that handlers find the children refreshed and the layout already marked.
  SizeChanged.Raise();
}

void RectTransform::OnParentChanged() {
  Refresh();
  // `Refresh` marks only when the size changes, but the new parents must take this child into
  // account even if it keeps its size.
  MarkLayoutDirty();
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  return {TransformPoint({_rect.x, _rect.y, 0}), TransformPoint({_rect.x, _rect.YMax(), 0}),
          TransformPoint({_rect.XMax(), _rect.YMax(), 0}), TransformPoint({_rect.XMax(), _rect.y, 0})};
}

// World units serve as screen pixels here, so the world matrix is all that is needed.
Rect RectTransform::ScreenRect() const { return Affine2(LocalToWorldMatrix()).Apply(_rect); }

bool RectTransform::ContainsScreenPoint(Vector2 point) const {
  const std::optional<Vector2> local = Affine2(LocalToWorldMatrix()).Unapply(point);
  return local && _rect.Contains(*local);
}

Vector2 RectTransform::ScreenPointToLocal(Vector2 point) const {
  return Affine2(LocalToWorldMatrix()).Unapply(point).value_or(Vector2::Zero);
}

Rect RectTransform::ScreenRectToLocal(Rect screen) const {
  // A negative scale swaps the two corners, so they are sorted again below.
  const Vector2 a = ScreenPointToLocal(screen.Min()), b = ScreenPointToLocal(screen.Max());
  return Rect::MinMax(Vector2::Min(a, b), Vector2::Max(a, b));
}

// An enabled fitter that fits the axis overrules the stored mode, even one that `SetSizeDelta` has
// just made `Fixed`.
Sizing RectTransform::GetSizing(Axis axis) const {
  const ContentSizeFitter* fitter = IfEnabled(GetParts().GetFitter());
  return fitter && fitter->Fits(axis) ? Sizing::Fit : _sizing[axis];
}

void RectTransform::SetSizing(Axis axis, Sizing sizing) {
  if (std::exchange(_sizing[axis], sizing) != sizing) MarkLayoutDirty();
}

void RectTransform::SetFloats(bool value) {
  if (std::exchange(_floats, value) != value) MarkLayoutDirty();
}

// Measuring asks the children in turn, so the cache spares repeated walks down the tree. It holds
// until `MarkLayoutDirty`, which therefore has to follow whatever alters a measured length.
float RectTransform::PreferredSize(Axis axis) {
  if (!_preferred[axis]) _preferred[axis] = LayoutPass::Measure(*this, axis);
  return *_preferred[axis];
}

void RectTransform::MarkLayoutDirty() {
  // Does not stop at a parent that is already dirty: it may have been measured since it was
  // marked, and would keep an outdated preferred size.
  for (Transform* transform = this; transform; transform = transform->Parent().Get()) {
    if (RectTransform* rect = AsRect(transform)) {
      rect->_layoutDirty = true;
      ++rect->_layoutChanges;
      rect->_preferred = {};
    }
  }
}

void RectTransform::ForceRebuildLayout() {
  // Without the mark, `Run` would return at once on a clean rectangle. It reaches the parents too,
  // which matters when `Run` turns to the group's rectangle instead.
  MarkLayoutDirty();
  LayoutPass::Run(*this);
}

// Remembers where in the object's list each kind of component stands, and searches again only when
// the list's version has changed. The result reads the places through a pointer, so use it at once
// and do not keep it across changes to the components.
RectTransform::Parts RectTransform::GetParts() const {
  const SceneObject* object = GetSceneObject().Get();
  if (!object) return {nullptr, _partPlaces};
  if (std::exchange(_partsVersion, object->ComponentsVersion()) != object->ComponentsVersion()) {
    _partPlaces = FilledPlaces();
    const std::span<const Shared<Component>> components = object->Components();
    const auto place = [&](Parts::Part part, const auto& found) {
      if (!found) return;
      const auto at = std::ranges::find(components, found.Get(), &Shared<Component>::Get);
      _partPlaces[part] = static_cast<uint16_t>(at - components.begin());
    };
    place(Parts::kCanvas, GetComponent<Canvas>());
    place(Parts::kGroup, GetComponent<CanvasGroup>());
    place(Parts::kFitter, GetComponent<ContentSizeFitter>());
    place(Parts::kGraphic, GetComponent<Graphic>());
    place(Parts::kElement, GetComponent<LayoutElement>());
    place(Parts::kLayout, GetComponent<LayoutGroup>());
    place(Parts::kMask, GetComponent<RectMask>());
    place(Parts::kSelectable, GetComponent<Selectable>());
    place(Parts::kEventHandler, GetComponent<IEventHandler>().As<Component>());
  }
  return {object, _partPlaces};
}

// The list can hold an empty entry, which counts as absent, like a kind that was not found.
Component* RectTransform::Parts::Find(Part part) const {
  const uint16_t place = (*_places)[part];
  if (!_object || place == kAbsent) return nullptr;
  const Shared<Component>& component = _object->Components()[place];
  return component ? component.Get() : nullptr;
}

// These casts hold because `GetParts` fills each place from a search for that same type.
Canvas* RectTransform::Parts::GetCanvas() const { return static_cast<Canvas*>(Find(kCanvas)); }
CanvasGroup* RectTransform::Parts::GetGroup() const { return static_cast<CanvasGroup*>(Find(kGroup)); }
ContentSizeFitter* RectTransform::Parts::GetFitter() const { return static_cast<ContentSizeFitter*>(Find(kFitter)); }
Graphic* RectTransform::Parts::GetGraphic() const { return static_cast<Graphic*>(Find(kGraphic)); }
LayoutElement* RectTransform::Parts::GetElement() const { return static_cast<LayoutElement*>(Find(kElement)); }
LayoutGroup* RectTransform::Parts::GetLayout() const { return static_cast<LayoutGroup*>(Find(kLayout)); }
RectMask* RectTransform::Parts::GetMask() const { return static_cast<RectMask*>(Find(kMask)); }
Selectable* RectTransform::Parts::GetSelectable() const { return static_cast<Selectable*>(Find(kSelectable)); }
Component* RectTransform::Parts::GetEventHandler() const { return Find(kEventHandler); }

// Not a mere lookup: an object with a plain transform is given a `RectTransform` here.
// `MarkLayoutDirty` below leaves such an object alone.
Ref<RectTransform> UiComponent::GetRectTransform() const {
  if (RectTransform* rect = AsRect(GetTransform().Get())) return rect;
  return GetSceneObject()->AddComponent<RectTransform>();
}

void UiComponent::MarkLayoutDirty() const {
  if (RectTransform* rect = AsRect(GetTransform().Get())) rect->MarkLayoutDirty();
}

}  // namespace engine
