/*
 * Holds the lookups from a key, type or radius to the view or navigation mesh of a character. The
 * configs are filled through their Describe methods and then searched by const methods that leave
 * the tables unchanged. A miss gives a null pointer or an empty result, which callers must check
 * for; AllyList also logs an error when it has no reference to give.
 */
#include "game/battle/characters/character_configs.h"

#include "engine/base/find_by.h"
#include "engine/base/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(AllyList);
TORVANE_TYPE(ClothsList);
TORVANE_TYPE(EnemyConfig);
TORVANE_TYPE(EnemyNavMeshAgentSizeConfig);
TORVANE_TYPE(NeutralsNPCConfig);

void EnemyConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, EnemyOverrideRefs); }

AssetReference EnemyConfig::GetAssetRefByKeyEnv(std::string_view key, EnvironmentType envType) const {
  const auto* entry =
      FindBy(EnemyOverrideRefs, &AssetReferenceGameObjectOverridesByStringWithMultipleEnvironments::Key, key);
  return entry ? entry->GetOverride(envType) : AssetReferenceGameObject();
}

void EnemyNavMeshAgentSizeConfig::RadiusType::Describe(Archive& archive) { TORVANE_FIELDS(archive, Radius, AgentType); }

void EnemyNavMeshAgentSizeConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, _navMeshAgentRadiusTypes); }

void EnemyNavMeshAgentSizeConfig::ApplyNavMeshAgentType(const Ref<NavMeshAgent>& navMeshAgent) const {
  if (!navMeshAgent) return;
  // When no type fits the radius, or the navigation mesh does not know the name, the agent keeps
  // the type it already had.
  if (const std::optional<int> id = NavMesh::FindAgentType(GetAgentTypeWithMinimumRadius(navMeshAgent->radius))) {
    navMeshAgent->agentTypeId = *id;
  }
}

std::string EnemyNavMeshAgentSizeConfig::GetAgentTypeWithMinimumRadius(float navmeshAgentRadius) const {
  const RadiusType* widest = nullptr;
  for (const RadiusType& type : _navMeshAgentRadiusTypes) {
    // The comparison is strict, and the order of the table does not matter. With thresholds 0.5, 1
    // and 2, a radius of 1.5 picks the type of 1, a radius of exactly 1 picks that of 0.5, and 0.5
    // picks none. Of two equal thresholds the one listed first stays.
    if (type.Radius < navmeshAgentRadius && (!widest || type.Radius > widest->Radius)) widest = &type;
  }
  return widest ? widest->AgentType : "";
}

void NeutralsNPCConfig::NeutralRef::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Type, AssetRef);
  TORVANE_KEYS(archive, "vfx", VFXApplyKeys);
}

void NeutralsNPCConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, NeutralRefs); }

const NeutralsNPCConfig::NeutralRef* NeutralsNPCConfig::Find(NeutralNpcEnum type) const {
  return FindBy(NeutralRefs, &NeutralRef::Type, type);
}

void AllyList::AllyForItem::Describe(Archive& archive) {
  // The fields must be read before the fallback below, which copies allyMenuRef; run earlier, it
  // would copy a reference that is not yet filled. While writing, the fallback is skipped and the
  // fields go out as they stand.
  TORVANE_FIELDS(archive, itemName, allyRef, allyMenuRef, allyMenuPreviewRef);
  // A pet mostly stands the same in the hero's preview as beside him.
  if (archive.IsReading() && allyMenuPreviewRef.IsEmpty()) allyMenuPreviewRef = allyMenuRef;
}

void AllyList::Describe(Archive& archive) { TORVANE_FIELDS(archive, AllyItems); }

const AllyList::AllyForItem* AllyList::Find(std::string_view id) const {
  return FindBy(AllyItems, &AllyForItem::itemName, id);
}

AssetReference AllyList::GetAssetReferenceGameObject(std::string_view id, RefType refType) const {
  AssetReference reference;
  if (const AllyForItem* ally = Find(id)) {
    if (refType == RefType::InGame) reference = ally->allyRef;
    if (refType == RefType::MenuInventory) reference = ally->allyMenuRef;
    if (refType == RefType::MenuPreview) reference = ally->allyMenuPreviewRef;
  }
  // An unknown id and an ally whose reference for this view is blank both end here, so the log
  // does not tell them apart.
  if (reference.IsEmpty()) LogError("Need set ref for: {} in {}", id, Name());
  return reference;
}

void ClothsList::Describe(Archive& archive) { TORVANE_FIELDS(archive, Cloths); }

std::vector<AssetReferenceGameObject> ClothsList::GetAssetReferencesGameObjects(
    std::string_view itemKey, const std::string& characterType) const {
  const auto* entry = FindBy(Cloths, &MultipleAssetReferenceGameObjectsOverridesBySingleString::Key, itemKey);
  // Unlike a missing ally, an unknown item key is not logged.
  if (!entry) return {};
  return entry->GetOverride(characterType);
}

}  // namespace torvane
