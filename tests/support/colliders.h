#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// A collider on a new object of the active scene.
template <class T>
Ref<T> MakeCollider(Vector3 position, int layer = 0) {
  const Ref<SceneObject> object = SceneObject::Create();
  object->SetLayer(layer);
  object->GetTransform()->SetPosition(position);
  return object->AddComponent<T>();
}

/// A sphere that only notices what comes into it.
inline Ref<SphereCollider> MakeTrigger(Vector3 position, int layer = 0) {
  const Ref<SphereCollider> sphere = MakeCollider<SphereCollider>(position, layer);
  sphere->SetTrigger(true);
  return sphere;
}

inline Ref<BoxCollider> MakeBox(Vector3 center, Vector3 size, int layer = 0) {
  const Ref<BoxCollider> box = MakeCollider<BoxCollider>(center, layer);
  box->SetSize(size);
  return box;
}

}  // namespace engine
