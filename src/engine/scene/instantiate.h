#pragma once

#include "engine/base/ref.h"

namespace engine {

class Container;
class SceneObject;
class Transform;
struct Quaternion;
struct Vector3;

namespace detail {

struct Placement {
  Ref<Transform> parent;
  bool worldPositionStays = false;
  const Vector3* position = nullptr;
  const Quaternion* rotation = nullptr;
  Container* container = nullptr;
};

Ref<Object> Instantiate(const Ref<Object>& original, const Placement& placement);

}  // namespace detail

/// A deep copy of a prefab or live object, under `parent` or else in the active scene. Given a component, it copies
/// that one's object and answers the component's copy. Described fields are copied, and references into the tree lead
/// into the copy. Nothing is injected: for that, use `Container::Instantiate`.
template <class T, bool Owning>
Ref<T> Instantiate(const Handle<T, Owning>& original, const Ref<Transform>& parent = nullptr,
                   bool worldPositionStays = false) {
  return detail::Instantiate(original, {parent, worldPositionStays}).template As<T>();
}

/// As above, at a world pose.
template <class T, bool Owning>
Ref<T> Instantiate(const Handle<T, Owning>& original, const Vector3& position, const Quaternion& rotation,
                   const Ref<Transform>& parent = nullptr) {
  return detail::Instantiate(original, {parent, false, &position, &rotation}).template As<T>();
}

/// A deep copy that belongs to no scene, and so sleeps.
Shared<SceneObject> CloneTree(const Ref<SceneObject>& original);

/// Destroys a scene object with its descendants, or one component. It is disabled, leaves its parent and tests false at
/// once; `OnDestroy` follows at the end of the frame. Any other object is only marked. Empty or destroyed: nothing.
void Destroy(const Ref<Object>& object);
/// After some seconds of game time.
void Destroy(const Ref<Object>& object, float delay);

}  // namespace engine
