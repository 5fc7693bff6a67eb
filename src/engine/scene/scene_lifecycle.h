#pragma once

#include "engine/scene/scene.h"

namespace engine {

/// How objects enter and leave scenes, in the steps between which the engine injects them. Only the engine uses it.
class SceneLifecycle {
 public:
  /// Puts a sleeping tree under a parent, or else in a scene, and leaves it asleep until `Wake`.
  static void PlaceAsleep(SceneObject& object, const Ref<Transform>& parent, const Ref<Scene>& scene,
                          bool worldPositionStays);
  static void Wake(SceneObject& object);

  static void AttachAsleep(SceneObject& object, const Shared<Component>& component) { object.AttachAsleep(component); }
  static void Wake(Component& component) { component.Refresh(); }
  /// Room for that many children, for a tree whose size is known before it is built.
  static void ReserveChildren(Transform& transform, size_t count) { transform._children.reserve(count); }

  static void MoveToScene(SceneObject& object, const Ref<Scene>& scene);

  static void Destroy(SceneObject& object);
  static void Destroy(Component& component);

  /// Cancels the tasks of what was destroyed, calls `OnDestroy`, and frees what nobody owns.
  static void FinishFrame();

  /// Unloads every scene, the persistent one too.
  static void UnloadEverything();

 private:
  static void MarkTreeDestroyed(SceneObject& object);
  static void Retire(const Shared<Component>& component);
};

}  // namespace engine
