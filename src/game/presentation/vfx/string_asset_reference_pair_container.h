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

/// The prefab of the first pair under that key, as a pool's warm-up looks one up; none where no pair has the key.
std::optional<AssetReferenceGameObject> FindPrefab(const StringAssetReferencePairContainer& container,
                                                   std::string_view key);

}  // namespace torvane
