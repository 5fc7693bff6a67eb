#pragma once

#include "engine/assets/asset_handle.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// Keeps the assets that its object shows, and releases them when the object is destroyed.
class AddressablesMonoResourceHandler : public Component {
 public:
  /// The object's one handler, added on first use.
  static Ref<AddressablesMonoResourceHandler> GetFromGameObject(const Ref<SceneObject>& go);

  void AddHandle(AssetHandle handle) { _handledResources.push_back(std::move(handle)); }
  bool IsLoadedAsyncContent() const;

 protected:
  void OnDestroy() override;

 private:
  std::vector<AssetHandle> _handledResources;
};

inline Ref<AddressablesMonoResourceHandler> GetResourceHandler(const Ref<SceneObject>& go) {
  return AddressablesMonoResourceHandler::GetFromGameObject(go);
}

}  // namespace torvane
