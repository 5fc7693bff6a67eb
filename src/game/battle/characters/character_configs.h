#pragma once

#include "engine/assets/asset.h"
#include "game/config/generic_config_override.h"
#include "game/data/run_enums.h"
#include "game/prelude.h"

namespace engine {
class NavMeshAgent;
}

namespace torvane {

/// The view of each monster, with variants by environment. Keys carry no difficulty or elite word.
class EnemyConfig : public Asset {
 public:
  void Describe(Archive& archive) override;
  /// Empty for an unknown key.
  AssetReference GetAssetRefByKeyEnv(std::string_view key, EnvironmentType envType) const;

  std::vector<AssetReferenceGameObjectOverridesByStringWithMultipleEnvironments> EnemyOverrideRefs;
};

/// Which navigation mesh a walking monster uses, by how wide it is.
class EnemyNavMeshAgentSizeConfig : public Asset {
 public:
  struct RadiusType {
    void Describe(Archive& archive);

    float Radius = 0;
    std::string AgentType;
  };

  void Describe(Archive& archive) override;
  void ApplyNavMeshAgentType(const Ref<NavMeshAgent>& navMeshAgent) const;
  /// The type of the largest threshold that the radius exceeds; empty when it exceeds none.
  std::string GetAgentTypeWithMinimumRadius(float navmeshAgentRadius) const;

 private:
  std::vector<RadiusType> _navMeshAgentRadiusTypes;
};

/// The views of the neutral characters, and the effects that meeting each may play.
class NeutralsNPCConfig : public Asset {
 public:
  /// A neutral's view, and the effects that meeting him may play.
  struct NeutralRef {
    void Describe(Archive& archive);

    NeutralNpcEnum Type = NeutralNpcEnum::Empty;
    AssetReferenceGameObject AssetRef;
    std::vector<std::string> VFXApplyKeys;
  };

  void Describe(Archive& archive) override;
  /// Null for a type without a view.
  const NeutralRef* Find(NeutralNpcEnum type) const;

  std::vector<NeutralRef> NeutralRefs;
};

/// The models of each pet and summoned companion.
class AllyList : public Asset {
 public:
  enum class RefType { InGame = 0, MenuInventory = 1, MenuPreview = 2 };

  /// The views of the ally that an item brings: in battle, in the bag and in the preview.
  struct AllyForItem {
    void Describe(Archive& archive);

    std::string itemName;
    AssetReferenceGameObject allyRef;
    AssetReferenceGameObject allyMenuRef;
    /// The menu's, if a file leaves it out.
    AssetReferenceGameObject allyMenuPreviewRef;
  };

  void Describe(Archive& archive) override;
  /// Null for an unknown id.
  const AllyForItem* Find(std::string_view id) const;
  /// Empty, with an error in the log, when there is none.
  AssetReference GetAssetReferenceGameObject(std::string_view id, RefType refType) const;

  std::vector<AllyForItem> AllyItems;
};

/// The models of each piece of armour, with variants by skin.
class ClothsList : public Asset {
 public:
  void Describe(Archive& archive) override;
  /// Empty for an unknown key.
  std::vector<AssetReferenceGameObject> GetAssetReferencesGameObjects(std::string_view itemKey,
                                                                      const std::string& characterType) const;

  std::vector<MultipleAssetReferenceGameObjectsOverridesBySingleString> Cloths;
};

}  // namespace torvane
