#include "engine/ui/rect_transform.h"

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
  _anchoredPosition = position.XY() - AnchorPoint(ParentRect());
  Transform::SetLocalPosition(position);
}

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

Vector2 RectTransform::AnchorPoint(const Rect& parent) const {
  return parent.Min() + parent.Size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void RectTransform::Refresh() {
  const Rect parent = ParentRect();
  const Vector3 position(AnchorPoint(parent) + _anchoredPosition, LocalPosition().z);
  if (position != LocalPosition()) Transform::SetLocalPosition(position);

  const Vector2 size = parent.Size() * (_anchorMax - _anchorMin) + _sizeDelta;
  const Rect previous = std::exchange(_rect, Rect(-size * _pivot, size));
  if (previous == _rect) return;
  for (int i = 0; i < ChildCount(); ++i) {
    if (RectTransform* child = AsRect(GetChild(i).Get())) child->Refresh();
  }
  if (previous.Size() == size) return;
  MarkLayoutDirty();
  SizeChanged.Raise();
}

void RectTransform::OnParentChanged() {
  Refresh();
  MarkLayoutDirty();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  return {TransformPoint({_rect.x, _rect.y, 0}), TransformPoint({_rect.x, _rect.YMax(), 0}),
          TransformPoint({_rect.XMax(), _rect.YMax(), 0}), TransformPoint({_rect.XMax(), _rect.y, 0})};
}

Rect RectTransform::ScreenRect() const { return Affine2(LocalToWorldMatrix()).Apply(_rect); }

bool RectTransform::ContainsScreenPoint(Vector2 point) const {
  const std::optional<Vector2> local = Affine2(LocalToWorldMatrix()).Unapply(point);
  return local && _rect.Contains(*local);
}

Vector2 RectTransform::ScreenPointToLocal(Vector2 point) const {
  return Affine2(LocalToWorldMatrix()).Unapply(point).value_or(Vector2::Zero);
}

Rect RectTransform::ScreenRectToLocal(Rect screen) const {
  const Vector2 a = ScreenPointToLocal(screen.Min()), b = ScreenPointToLocal(screen.Max());
  return Rect::MinMax(Vector2::Min(a, b), Vector2::Max(a, b));
}

Sizing RectTransform::GetSizing(Axis axis) const {
  const ContentSizeFitter* fitter = IfEnabled(GetParts().fitter);
  return fitter && fitter->Fits(axis) ? Sizing::Fit : _sizing[axis];
}

void RectTransform::SetSizing(Axis axis, Sizing sizing) {
  if (std::exchange(_sizing[axis], sizing) != sizing) MarkLayoutDirty();
}

void RectTransform::SetFloats(bool value) {
  if (std::exchange(_floats, value) != value) MarkLayoutDirty();
}

float RectTransform::PreferredSize(Axis axis) {
  if (!_preferred[axis]) _preferred[axis] = LayoutPass::Measure(*this, axis);
  return *_preferred[axis];
}

void RectTransform::MarkLayoutDirty() {
  for (Transform* transform = this; transform; transform = transform->Parent().Get()) {
    if (RectTransform* rect = AsRect(transform)) {
      rect->_layoutDirty = true;
      rect->_preferred = {};
    }
  }
}

void RectTransform::ForceRebuildLayout() {
  MarkLayoutDirty();
  LayoutPass::Run(*this);
}

const RectTransform::Parts& RectTransform::GetParts() const {
  const SceneObject* object = GetSceneObject().Get();
  if (!object || object->Components().empty()) return _parts;
  const uint64_t newest = object->Components().back().InstanceId();
  if (std::exchange(_newestPart, newest) != newest) {
    _parts = {GetComponent<Canvas>(),   GetComponent<CanvasGroup>(),   GetComponent<ContentSizeFitter>(),
              GetComponent<Graphic>(),  GetComponent<LayoutElement>(), GetComponent<LayoutGroup>(),
              GetComponent<RectMask>(), GetComponent<Selectable>(),    GetComponent<IEventHandler>().As<Component>()};
  }
  return _parts;
}

Ref<RectTransform> UiComponent::GetRectTransform() const {
  if (RectTransform* rect = AsRect(GetTransform().Get())) return rect;
  return GetSceneObject()->AddComponent<RectTransform>();
}

void UiComponent::MarkLayoutDirty() const {
  if (RectTransform* rect = AsRect(GetTransform().Get())) rect->MarkLayoutDirty();
}

}  // namespace engine
