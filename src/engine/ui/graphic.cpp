#include "engine/ui/graphic.h"

#include "engine/scene/scene_object.h"

namespace engine {
namespace {

/// Joins to `shown` the box of every enabled graphic of the object and of its children that are switched on, as
/// `GetComponentsInChildren` finds them, without listing them first: the health bars ask for theirs on every frame.
void JoinShown(const SceneObject& object, std::optional<Rect>& shown) {
  for (const Shared<Component>& component : object.Components()) {
    const Graphic* part = component ? ObjectCast<Graphic>(component.Get()) : nullptr;
    if (!part || !part->Enabled()) continue;
    const Rect box = RectTransform::Of(*part)->ScreenRect();
    shown = shown ? Rect::MinMax(Vector2::Min(shown->Min(), box.Min()), Vector2::Max(shown->Max(), box.Max())) : box;
  }
  for (const Shared<SceneObject>& child : object.GetTransform()->ChildObjects()) {
    if (child->ActiveSelf()) JoinShown(*child, shown);
  }
}

}  // namespace

std::optional<Rect> ShownScreenRect(const SceneMember& root) {
  if (!root.GetSceneObject()->ActiveInHierarchy()) return std::nullopt;
  std::optional<Rect> shown;
  JoinShown(*root.GetSceneObject(), shown);
  return shown;
}

}  // namespace engine
