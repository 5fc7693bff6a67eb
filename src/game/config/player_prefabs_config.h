#pragma once

#include "engine/assets/asset.h"
#include "game/config/generic_config_override.h"
#include "game/prelude.h"

namespace torvane {

/// The hero's root prefab in the menu, on the map and in a run, by character type.
class PlayerPrefabsConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  AssetReferenceGameObject GetMenuPlayerRootPrefabRef(const std::string& characterType) const {
    return _menuPlayerPrefabs.GetOverride(characterType);
  }
  AssetReferenceGameObject GetMapMenuPlayerRootPrefabRef(const std::string& characterType) const {
    return _mapMenuPlayerPrefabs.GetOverride(characterType);
  }
  AssetReferenceGameObject GetGamePlayerRootPrefabRef(const std::string& characterType) const {
    return _gamePlayerPrefabs.GetOverride(characterType);
  }

 private:
  AssetReferenceGameObjectOverridesBySingleString _menuPlayerPrefabs;
  AssetReferenceGameObjectOverridesBySingleString _mapMenuPlayerPrefabs;
  AssetReferenceGameObjectOverridesBySingleString _gamePlayerPrefabs;
};

}  // namespace torvane
