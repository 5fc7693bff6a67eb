#pragma once

#include "engine/ui/canvas.h"
#include "game/config/pools/addressables_go_handled_pool.h"

namespace torvane {

enum class HideCanvasType { HideGameObject = 0, HideCanvas = 1, NonHide = 2 };
TORVANE_ENUM(HideCanvasType, HideGameObject, HideCanvas, NonHide);

struct DespawnCanvasParams {
  bool KeepCurrentParent = false;
  HideCanvasType HideType = HideCanvasType::HideGameObject;
};

/// A pool of interface elements with a canvas each, which can be hidden without being deactivated.
template <class T, class TKey>
class TAddressablesCanvasPool : public TAddressablesGOHandledPool<T, TKey> {
 public:
  using TAddressablesGOHandledPool<T, TKey>::TAddressablesGOHandledPool;

  Ref<T> TrySpawn(const TKey& key) override;

  void DespawnCanvas(const Ref<SceneObject>& go, DespawnCanvasParams despawnParams = {}) {
    const auto element = this->FindElement(go);
    if (!element || !go) return;
    // Its local place is kept, so that an element laid out once (a fixed bar) comes back where it was.
    if (!despawnParams.KeepCurrentParent) go->GetTransform()->SetParent(this->_root, /*worldPositionStays=*/false);
    if (despawnParams.HideType == HideCanvasType::HideCanvas) SetCanvasEnabled(go, false);
    if (despawnParams.HideType == HideCanvasType::HideGameObject) go->SetActive(false);
    Despawn(element->key, element->component);
  }

  /// Only frees the element: hiding and moving it are for `DespawnCanvas`.
  void Despawn(const TKey& key, const Ref<T>& poolElement) override;

 private:
  static void SetCanvasEnabled(const Ref<SceneObject>& go, bool enabled) {
    if (const Ref<Canvas> canvas = go->GetComponent<Canvas>()) canvas->SetEnabled(enabled);
  }
};

// Out of the class, as in TAddressablesGOPool.
template <class T, class TKey>
Ref<T> TAddressablesCanvasPool<T, TKey>::TrySpawn(const TKey& key) {
  Ref<T> poolElement = TAddressablesGOHandledPool<T, TKey>::TrySpawn(key);
  if (poolElement) SetCanvasEnabled(poolElement->GetSceneObject(), true);
  return poolElement;
}

template <class T, class TKey>
void TAddressablesCanvasPool<T, TKey>::Despawn(const TKey& key, const Ref<T>& poolElement) {
  auto* entry = this->_preloadedPools.Find(key);
  if (!poolElement || !entry) return;
  if (entry->free.Contains(poolElement)) LogError("Despawn active element in pool: {}", key);
  entry->free.Push(poolElement);
}

}  // namespace torvane
