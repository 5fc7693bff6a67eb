#pragma once

#include "engine/base/ordered_set.h"
#include "engine/inject/container.h"
#include "engine/scene/component.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/prelude.h"

namespace torvane {

/// Injected copies of one template, kept under this object. Unlike the pools of a battle, it grows on demand.
template <class T>
class SceneObjectPool : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _poolPrefab);
  }

  void Prewarm(int prewarmObjectsCount) {
    for (int i = 0; i < prewarmObjectsCount; ++i) {
      _pooledObjects.insert(_container->Instantiate(_poolPrefab, GetTransform()));
    }
  }

  /// The caller places and activates it.
  Ref<T> GetInstance() {
    if (_pooledObjects.empty()) Prewarm(1);
    const Ref<T> instance = *_pooledObjects.begin();
    _pooledObjects.erase(instance);
    return instance;
  }

  void Release(const Ref<T>& instance) {
    if (_pooledObjects.contains(instance)) return;
    instance->GetTransform()->SetParent(GetTransform(), false);
    _pooledObjects.insert(instance);
  }

  int FreeCount() const { return static_cast<int>(_pooledObjects.size()); }

  /// Those that are handed out survive.
  void ReleaseAllElementsInPool() {
    for (const Ref<T>& instance : _pooledObjects) {
      if (instance) Destroy(instance->GetSceneObject());
    }
    _pooledObjects.clear();
  }

 private:
  Ref<T> _poolPrefab;
  Inject<Container> _container;
  OrderedSet<Ref<T>> _pooledObjects;
};

}  // namespace torvane
