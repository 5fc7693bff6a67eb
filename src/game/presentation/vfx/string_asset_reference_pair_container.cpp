/*
 * Lists prefabs by key, both from pairs written in the asset and from a content folder, and finds
 * one by a linear search.
 */
#include "game/presentation/vfx/string_asset_reference_pair_container.h"

#include "engine/assets/content.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(StringAssetReferencePairContainer);

void StringAssetReferencePairContainer::Describe(Archive& archive) { TORVANE_FIELDS(archive, AseetRefPairs, _folder); }

void StringAssetReferencePairContainer::OnLoaded() {
  if (_folder.empty()) return;
  // Folder entries go after the written pairs, so FindPrefab, which stops at the first match,
  // prefers a written pair of the same name.
  for (const std::string& key : Content::Keys(_folder)) {
    AseetRefPairs.push_back({std::string(Content::NameOf(key)), AssetReferenceGameObject(key)});
  }
}

std::optional<AssetReferenceGameObject> FindPrefab(const StringAssetReferencePairContainer& container,
                                                   std::string_view key) {
  for (const auto& [name, prefab] : container.AseetRefPairs) {
    if (name == key) return prefab;
  }
  return std::nullopt;
}

}  // namespace torvane
