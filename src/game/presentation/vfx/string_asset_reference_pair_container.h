#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "game/core/records/serializable_pair.h"
#include "game/prelude.h"

namespace torvane {

/// Prefabs by key.
class StringAssetReferencePairContainer : public Asset {
 public:
  void Describe(Archive& archive) override;
  void OnLoaded() override;

  std::vector<SerializablePair<std::string, AssetReferenceGameObject>> AseetRefPairs;

 private:
  /// Every prefab under it is listed too, by its name.
  std::string _folder;
};

}  // namespace torvane
