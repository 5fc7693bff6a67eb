/*
 * Destruction takes two steps here. `Destroy` switches an object or component off at once, marks
 * it destroyed and puts it in a graveyard of shared handles, which keeps it in memory for the rest
 * of the frame. `FinishFrame` then calls `OnDestroy` and lets go of those handles.
 */
#include "engine/scene/scene_lifecycle.h"

#include "engine/base/checked.h"
#include "engine/base/per_app.h"
#include "engine/scene/component_loop.h"

namespace engine {
namespace {

/// What was destroyed in this frame.
struct Graveyard {
  std::vector<Shared<SceneObject>> objects;
  std::vector<Shared<Component>> components;
};

PerApp<Graveyard> graveyard;

}  // namespace

void SceneLifecycle::PlaceAsleep(SceneObject& object, const Ref<Transform>& parent, const Ref<Scene>& scene,
                                 bool worldPositionStays) {
  object.GetTransform()->Relink(parent, scene, worldPositionStays);
}

void SceneLifecycle::Wake(SceneObject& object) { object.RefreshActive(); }

void SceneLifecycle::MoveToScene(SceneObject& object, const Ref<Scene>& scene) {
  object.GetTransform()->MoveTo(nullptr, scene, true);
}

void SceneLifecycle::Destroy(SceneObject& object) {
  if (std::exchange(object._doomed, true)) return;
  graveyard->objects.emplace_back(&object);
  // The tree is switched off before it is marked, so the callbacks of this refresh still meet
  // handles that test true.
  object.RefreshActive();
  // It remembers its parent, so that its world pose still reads the same for the rest of the frame.
  Transform& transform = *object.GetTransform();
  transform.Unlink();
  MarkTreeDestroyed(object);
}

void SceneLifecycle::Destroy(Component& component) {
  if (component.GetTransform() == &component) throw std::logic_error("A transform is destroyed only with its object");
  if (std::exchange(component._doomed, true)) return;
  component.Refresh();
  Retire(&component);
}

void SceneLifecycle::MarkTreeDestroyed(SceneObject& object) {
  object._doomed = true;
  object.MarkDestroyed();
  for (const Shared<Component>& component : object._components) Retire(component);
  for (const Shared<SceneObject>& child : object.GetTransform()->_children) MarkTreeDestroyed(*child);
}

void SceneLifecycle::Retire(const Shared<Component>& component) {
  // A component destroyed earlier in the frame tests false and lies in the graveyard already.
  if (!component) return;
  component->_doomed = true;
  component->MarkDestroyed();
  graveyard->components.push_back(component);
}

void SceneLifecycle::FinishFrame() {
  // An `OnDestroy` may destroy more. That lands in the emptied list, not in the one being walked,
  // and gets a round of its own.
  do {
    detail::TaskState::CancelOrphans();
    for (const Shared<Component>& component : std::exchange(graveyard->components, {})) {
      if (component->_awake) ComponentLoop::Call(*component, &Component::OnDestroy);
      const Ref<SceneObject>& object = component->GetSceneObject();
      // When the whole object was destroyed its handle tests false, and its list is left alone.
      if (object && RemoveFirst(object->_components, component)) object->ComponentsChanged();
    }
  } while (!graveyard->components.empty());
  graveyard->objects.clear();
  Object::FreeUnowned();
}

}  // namespace engine
