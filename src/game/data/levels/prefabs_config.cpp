/*
 * Ties the fields of the prefab catalogue and its small records to the names they are stored
 * under, and answers two lookups on the loaded data: the elemental effects as one list, and a menu
 * scene's entry by its name.
 */
#include "game/data/levels/prefabs_config.h"

#include "engine/base/find_by.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(PrefabsConfig);

void FeedbackZone::Describe(Archive& archive) { TORVANE_FIELDS(archive, Key, ZoneIndicatorViewRef); }

void StandartElementalEffects::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, PeriodicElectricDamageActiveEffectDataPrefab, PeriodicFireDamageActiveEffectDataPrefab,
                 PeriodicIceDamageActiveEffectDataPrefab, PeriodicPoisonDamageActiveEffectDataPrefab);
}

// The order is fixed: electric, fire, ice, poison. An effect that was not set stays in the list as
// null, so the size is always four.
std::vector<Shared<BaseEffect>> StandartElementalEffects::GetAllEffects() const {
  return {PeriodicElectricDamageActiveEffectDataPrefab, PeriodicFireDamageActiveEffectDataPrefab,
          PeriodicIceDamageActiveEffectDataPrefab, PeriodicPoisonDamageActiveEffectDataPrefab};
}

void ProjectedSceneConfig::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, SceneName, PlayerPosition, PlayerRotation, PlayerScale, BackgroundOffset);
}

void AllyPosition::Describe(Archive& archive) { TORVANE_FIELDS(archive, Name, Position, EulerAngles, Scale); }

const ProjectedSceneConfig* PrefabsConfig::FindProjectedScene(std::string_view sceneName) const {
  // The result points into `ProjectedSceneConfigs`, so it must not be kept once that list changes.
  return FindBy(ProjectedSceneConfigs, &ProjectedSceneConfig::SceneName, sceneName);
}

void PrefabsConfig::Describe(Archive& archive) {
  // These two are stored under names that differ from the members', so the names are spelled out,
  // in the same order as the members.
  archive.Fields("_allyPositions, _standartElementalEffects", {AllyPositions, StandartElementalEffects});
  TORVANE_FIELDS(archive, SpellGunFeedbackZones, EnemyFeedbackZones, LootItems, ProjectedSceneConfigs, GameSceneRef,
                 BlobShadowForShellRef, NeutralsNpcCfg);
  TORVANE_FIELDS(archive, AllyList, EnemyAttackList, PetAttackList, ObstaclePrefabsConfig, EnemyConfig,
                 ObstacleEffectsConfig, VFXRefsConfig, ShellRefsConfig, VFXAimStateRefsConfig, HPBarsConfig,
                 PlayerPrefabsConfig, ClothsList, CharacterSkins, SpellGunList, WeaponsList);
}

}  // namespace torvane
