#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "engine/base/maths.h"
#include "engine/base/ordered_map.h"
#include "game/data/run_enums.h"
#include "game/run/loot/loot_item_type.h"

namespace torvane {

class AllyList;
class BaseEffect;
class CharacterSkins;
class ClothsList;
class EnemyAttackList;
class EnemyConfig;
class HPBarsConfig;
class ObstacleEffectsConfig;
class ObstaclePrefabsConfig;
class PetAttackList;
class PlayerPrefabsConfig;
class ShellRefsConfig;
class SpellGunList;
class VFXAimStateRefsConfig;
class VFXRefsConfig;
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

/// The prefab of each neutral character.
class NeutralsNPCConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  OrderedMap<NeutralNpcEnum, AssetReferenceGameObject> NeutralRefs;
};

/// Leads to every catalogue of prefabs and effects that a battle needs.
class PrefabsConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  /// Where allies stand around the hero.
  std::vector<Vector3> AllyPositions;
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
  Shared<torvane::ObstacleEffectsConfig> ObstacleEffectsConfig;
  Shared<torvane::VFXRefsConfig> VFXRefsConfig;
  Shared<torvane::ShellRefsConfig> ShellRefsConfig;
  Shared<torvane::VFXAimStateRefsConfig> VFXAimStateRefsConfig;
  Shared<torvane::HPBarsConfig> HPBarsConfig;
  Shared<torvane::PlayerPrefabsConfig> PlayerPrefabsConfig;
  Shared<torvane::ClothsList> ClothsList;
  Shared<torvane::CharacterSkins> CharacterSkins;
  Shared<torvane::SpellGunList> SpellGunList;
  Shared<torvane::WeaponsList> WeaponsList;
};

}  // namespace torvane
