#include "engine/ui/graphic.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/drawing/painter.h"

namespace engine {
namespace {

/// Grows `shown` to take in `box`.
void Join(std::optional<Rect>& shown, Rect box) { shown = shown ? Rect::Enclosing(*shown, box) : box; }

/// Joins to `shown` the box of every enabled graphic of the object and of its children that are switched on, as
/// `GetComponentsInChildren` finds them, without listing them first: the health bars ask for theirs on every frame.
void JoinShown(const SceneObject& object, std::optional<Rect>& shown) {
  for (const Shared<Component>& component : object.Components()) {
    const Graphic* part = component ? ObjectCast<Graphic>(component.Get()) : nullptr;
    if (!part || !part->Enabled()) continue;
    Join(shown, RectTransform::Of(*part)->ScreenRect());
  }
  for (const Shared<SceneObject>& child : object.GetTransform()->ChildObjects()) {
    if (child->ActiveSelf()) JoinShown(*child, shown);
  }
}

/// `inner` after `outer`.
Affine2 Then(const Affine2& outer, const Affine2& inner) {
  Affine2 both;
  both.xAxis = outer.xAxis * inner.xAxis.x + outer.yAxis * inner.xAxis.y;
  both.yAxis = outer.xAxis * inner.yAxis.x + outer.yAxis * inner.yAxis.y;
  both.origin = outer.Apply(inner.origin);
  return both;
}

/// As `JoinShown`, in the space that `toSpace` maps the object's own into, from the objects' local poses alone.
void JoinShownFromPoses(const SceneObject& object, const Affine2& toSpace, std::optional<Rect>& shown) {
  for (const Shared<Component>& component : object.Components()) {
    const Graphic* part = component ? ObjectCast<Graphic>(component.Get()) : nullptr;
    if (!part || !part->Enabled()) continue;
    Join(shown, toSpace.Apply(RectTransform::Of(*part)->GetRect()));
  }
  for (const Shared<SceneObject>& child : object.GetTransform()->ChildObjects()) {
    if (child->ActiveSelf()) JoinShownFromPoses(*child, Then(toSpace, LocalAffine(*child->GetTransform())), shown);
  }
}

}  // namespace

Affine2 LocalAffine(const Transform& transform) {
  return Affine2(Matrix4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()));
}

std::optional<Rect> ShownRectInParent(const SceneMember& root) {
  if (!root.GetSceneObject()->ActiveInHierarchy()) return std::nullopt;
  std::optional<Rect> shown;
  JoinShownFromPoses(*root.GetSceneObject(), LocalAffine(*root.GetTransform()), shown);
  return shown;
}

std::optional<Rect> ShownScreenRect(const SceneMember& root) {
  if (!root.GetSceneObject()->ActiveInHierarchy()) return std::nullopt;
  std::optional<Rect> shown;
  JoinShown(*root.GetSceneObject(), shown);
  return shown;
}

}  // namespace engine
