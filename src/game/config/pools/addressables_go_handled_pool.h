#pragma once

#include "game/config/pools/addressables_go_pool.h"

namespace torvane {

/// A pool that also takes an element back from code that holds only its scene object.
template <class T, class TKey>
class TAddressablesGOHandledPool : public TAddressablesGOPool<T, TKey> {
 public:
  using TAddressablesGOPool<T, TKey>::TAddressablesGOPool;
  ~TAddressablesGOHandledPool() override;

  /// Tells whether the object is one of this pool's.
  bool TryDespawnByGameObject(const Ref<SceneObject>& go) {
    const std::optional<Element> element = FindElement(go);
    if (element) this->Despawn(element->key, element->component);
    return element.has_value();
  }

  /// The delay is in real seconds, or in the room's own, which a pause stops, where `realTime` is false.
  void DespawnByGameObjectAsync(const Ref<SceneObject>& go, float delay, bool realTime = true) {
    constexpr double kShortestDelay = 0.01;
    if (delay < kShortestDelay) {
      TryDespawnByGameObject(go);
    } else if (const std::optional<Element> element = FindElement(go)) {
      this->DespawnAsync(element->key, element->component, delay, realTime).Forget();
    }
  }

 protected:
  struct Element {
    TKey key;
    Ref<T> component;
  };

  void AddedGameObject(const TKey& key, const Ref<T>& component) override;
  void ReleasedGameObject(const Ref<SceneObject>& elem, const TKey&) override;

  std::optional<Element> FindElement(const Ref<SceneObject>& go) const {
    const Element* element = _goComponentKeys.Find(go.InstanceId());
    return element ? std::optional(*element) : std::nullopt;
  }

 private:
  OrderedMap<uint64_t, Element> _goComponentKeys;
};

// Out of the class, as in TAddressablesGOPool.
template <class T, class TKey>
TAddressablesGOHandledPool<T, TKey>::~TAddressablesGOHandledPool() = default;

template <class T, class TKey>
void TAddressablesGOHandledPool<T, TKey>::AddedGameObject(const TKey& key, const Ref<T>& component) {
  _goComponentKeys.try_emplace(component->GetSceneObject().InstanceId(), Element{key, component});
}

template <class T, class TKey>
void TAddressablesGOHandledPool<T, TKey>::ReleasedGameObject(const Ref<SceneObject>& elem, const TKey&) {
  _goComponentKeys.erase(elem.InstanceId());
}

}  // namespace torvane
