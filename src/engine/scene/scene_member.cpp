/*
 * One walk serves all the typed lookups of the header: it hands live components to a visitor until
 * that answers true, and the visitor writes its finds through `result`.
 */
#include "engine/scene/scene_member.h"

#include "engine/scene/scene_object.h"

namespace engine {

bool SceneMember::Search(Where where, bool includeInactive, Visitor visit, void* result) const {
  const auto searchOwn = [&](const SceneObject& object) {
    for (const Shared<Component>& component : object.Components()) {
      if (component && visit(*component, result)) return true;
    }
    return false;
  };
  if (searchOwn(*_sceneObject)) return true;

  // Going by each object's own switch makes a search work the same in a sleeping tree.
  if (where == Where::Children) {
    for (const Shared<SceneObject>& child : _transform->ChildObjects()) {
      if ((includeInactive || child->ActiveSelf()) && child->Search(where, includeInactive, visit, result)) return true;
    }
  } else if (where == Where::Parents) {
    for (const Transform* above = _transform->Parent().Get(); above; above = above->Parent().Get()) {
      const SceneObject& ancestor = *above->GetSceneObject();
      // An inactive ancestor is only passed over and the climb goes on above it, while an inactive
      // child cuts off its whole subtree.
      if ((includeInactive || ancestor.ActiveSelf()) && searchOwn(ancestor)) return true;
    }
  }
  return false;
}

}  // namespace engine
