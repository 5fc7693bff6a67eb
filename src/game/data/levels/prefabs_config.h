#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "engine/base/maths.h"
#include "engine/base/ordered_map.h"
#include "game/run/loot/loot_item_type.h"

namespace torvane {

class AllyList;
class BaseEffect;
class CharacterSkins;
class ClothsList;
class EnemyAttackList;
class EnemyConfig;
class NeutralsNPCConfig;
class ObstacleEffectConfig;
class ObstaclePrefabsConfig;
class PetAttackList;
class PlayerPrefabsConfig;
class ShellsConfig;
class SpellGunList;
class StringAssetReferencePairContainer;
class WeaponsList;

/// The prefab that marks an attack's area on the ground.
struct FeedbackZone {
  void Describe(Archive& archive);

  std::string Key;
  AssetReferenceGameObject ZoneIndicatorViewRef;
};

/// The periodic damage of each element.
struct StandartElementalEffects {
  void Describe(Archive& archive);
  std::vector<Shared<BaseEffect>> GetAllEffects() const;

  Shared<BaseEffect> PeriodicElectricDamageActiveEffectDataPrefab;
  Shared<BaseEffect> PeriodicFireDamageActiveEffectDataPrefab;
  Shared<BaseEffect> PeriodicIceDamageActiveEffectDataPrefab;
  Shared<BaseEffect> PeriodicPoisonDamageActiveEffectDataPrefab;
};

/// Where the hero stands in a scene that is shown inside a menu.
struct ProjectedSceneConfig {
  void Describe(Archive& archive);

  std::string SceneName;
  Vector3 PlayerPosition;
  float PlayerRotation = 0;
  Vector3 PlayerScale = Vector3::One;
  Vector3 BackgroundOffset;
};

/// Where a pet sits beside the hero in the menu.
struct AllyPosition {
  void Describe(Archive& archive);

  /// The pet's item id.
  std::string Name;
  Vector3 Position;
  Vector3 EulerAngles;
  Vector3 Scale = Vector3::One;
};

/// Leads to every catalogue of prefabs and effects that a battle needs.
class PrefabsConfig : public Asset {
 public:
  static constexpr char kKey[] = "config/prefabs";

  void Describe(Archive& archive) override;
  /// Null for a scene without an entry.
  const ProjectedSceneConfig* FindProjectedScene(std::string_view sceneName) const;

  std::vector<AllyPosition> AllyPositions;
  std::vector<FeedbackZone> SpellGunFeedbackZones;
  std::vector<FeedbackZone> EnemyFeedbackZones;
  torvane::StandartElementalEffects StandartElementalEffects;
  OrderedMap<LootItemType, AssetReferenceGameObject> LootItems;
  std::vector<ProjectedSceneConfig> ProjectedSceneConfigs;
  AssetReference GameSceneRef;
  AssetReferenceGameObject BlobShadowForShellRef;
  Shared<NeutralsNPCConfig> NeutralsNpcCfg;
  Shared<torvane::AllyList> AllyList;
  Shared<torvane::EnemyAttackList> EnemyAttackList;
  Shared<torvane::PetAttackList> PetAttackList;
  Shared<torvane::ObstaclePrefabsConfig> ObstaclePrefabsConfig;
  Shared<torvane::EnemyConfig> EnemyConfig;
  Shared<ObstacleEffectConfig> ObstacleEffectsConfig;
  Shared<StringAssetReferencePairContainer> VFXRefsConfig;
  Shared<ShellsConfig> ShellRefsConfig;
  Shared<StringAssetReferencePairContainer> VFXAimStateRefsConfig;
  Shared<StringAssetReferencePairContainer> HPBarsConfig;
  Shared<torvane::PlayerPrefabsConfig> PlayerPrefabsConfig;
  Shared<torvane::ClothsList> ClothsList;
  Shared<torvane::CharacterSkins> CharacterSkins;
  Shared<torvane::SpellGunList> SpellGunList;
  Shared<torvane::WeaponsList> WeaponsList;
};

}  // namespace torvane
