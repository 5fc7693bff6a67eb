/*
 * Turns the counts into load tasks. Each keyed category joins a map of counts, the pool to fill
 * and a lookup that finds the asset for a key. The helpers bring catalogues of different shapes to
 * one form of lookup, in which an empty reference means that there is nothing to load. The tasks
 * come back grouped under a label, for the caller to await. Sprites, damage numbers and shell
 * shadows have no map of counts and so go to their pools directly.
 */
#include "game/battle/pools/prewarm/game_pool_prewarm_loader.h"

#include "engine/base/find_by.h"
#include "game/battle/characters/character_configs.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/game_sprite_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/local_data_base.h"
#include "game/effects/shells/shells_config.h"
#include "game/presentation/vfx/string_asset_reference_pair_container.h"
#include "game/run/room_model.h"
#include "game/ui/run/damage/damage_view_manager.h"

namespace torvane {
namespace {

// A fixed number, whatever ShellsCount holds.
constexpr int kShellShadows = 50;

// The counts and the pool must share a key type, while the lookup may be any callable that takes a
// key and returns an asset reference.
template <class Key, class Lookup>
std::vector<Task<>> GetPrewarmTasks(const OrderedMap<Key, int>& counts, IPrewarmPool<Key>& pool, Lookup assetOf) {
  std::vector<Task<>> tasks;
  for (const auto& [key, count] : counts) {
    // The lookups report a missing key by an empty reference, so this one test serves them all.
    // With three keys of which one has no asset, two tasks come back.
    const AssetReference asset = assetOf(key);
    if (!asset.IsEmpty()) tasks.push_back(pool.Prewarm(key, asset, count, true));
  }
  return tasks;
}

/// That field of a record that may be missing.
template <class Record, class Field>
AssetReference AssetOf(const Record* record, Field Record::* field) {
  // A failed search gives null, which becomes an empty reference here, so the lookups can pass on
  // a search result without a test of their own.
  if (!record) return {};
  return record->*field;
}

// The lambda holds its own Ref, since it outlives this call. The catalogue itself must not be
// null, as it is dereferenced for each key.
auto InPairs(const Ref<StringAssetReferencePairContainer>& catalogue) {
  return [catalogue](const std::string& key) -> AssetReference {
    return FindPrefab(*catalogue, key).value_or(AssetReferenceGameObject());
  };
}

// Unlike InPairs, this captures the list by reference, so the list must outlive the lambda. Pass a
// member of the config, as below, and never a temporary.
auto InZones(const std::vector<FeedbackZone>& zones) {
  return [&zones](const std::string& key) {
    return AssetOf(FindBy(zones, &FeedbackZone::Key, key), &FeedbackZone::ZoneIndicatorViewRef);
  };
}

}  // namespace

std::vector<AddressablesUtils::TaskGroup> GamePoolPrewarmLoader::StartPrewarm(
    const GamePoolPrewarmData& prewarmData) const {
  const PrefabsConfig& prefabs = *_prefabsConfig;
  const GamePool& pools = *_gamePool;
  // The view of a monster depends on the room's environment as well as on its key. RoomModel must
  // therefore describe the coming room before the loads are started.
  const auto enemy = [&](const std::string& key) {
    return prefabs.EnemyConfig->GetAssetRefByKeyEnv(key, _localDb->RoomModel->EnvironmentData.EnvironmentType);
  };
  const auto neutral = [&](NeutralNpcEnum type) {
    return AssetOf(prefabs.NeutralsNpcCfg->Find(type), &NeutralsNPCConfig::NeutralRef::AssetRef);
  };
  const auto ally = [&](const std::string& key) {
    return AssetOf(prefabs.AllyList->Find(key), &AllyList::AllyForItem::allyRef);
  };
  const auto shell = [&](const std::string& key) {
    return AssetOf(prefabs.ShellRefsConfig->TryGetShellData(key), &ShellRefData::ShellRef);
  };
  const auto loot = [&](LootItemType type) { return prefabs.LootItems.GetOr(type); };
  // Sprites are a plain list without counts: each entry gives one task, and a reference listed
  // twice is asked for twice.
  const auto sprites = [&] {
    std::vector<Task<>> tasks;
    for (const AssetReference& sprite : prewarmData.GameSpriteRefs)
      tasks.push_back(pools.GameSpritePool->Prewarm(sprite));
    return tasks;
  };

  const GamePoolPrewarmData& need = prewarmData;
  // ZoneIndicators is read twice into the same pool, once for each list of zones. A key found only
  // among the enemy zones gives no task in the first group and one in the second; a key in both
  // lists would give a task in each.
  return {
      {"ENEMY", GetPrewarmTasks(need.EnemiesCount, *pools.EnemyViewPool, enemy)},
      {"NPC", GetPrewarmTasks(need.NPCCount, *pools.NeutralNpcViewPool, neutral)},
      {"ALLY", GetPrewarmTasks(need.PetsCount, *pools.AllyViewPool, ally)},
      {"SHELL", GetPrewarmTasks(need.ShellsCount, *pools.ShellViewPool, shell)},
      {"VFX", GetPrewarmTasks(need.VFXCount, *pools.VFXPool, InPairs(prefabs.VFXRefsConfig))},
      {"INDCATORS",
       GetPrewarmTasks(need.ZoneIndicators, *pools.IndicatorZonePool, InZones(prefabs.SpellGunFeedbackZones))},
      {"ENEMY INDCATORS",
       GetPrewarmTasks(need.ZoneIndicators, *pools.IndicatorZonePool, InZones(prefabs.EnemyFeedbackZones))},
      {"AIM STATE",
       GetPrewarmTasks(need.AimStateView, *pools.AimStateViewPool, InPairs(prefabs.VFXAimStateRefsConfig))},
      {"LOOT ITEM", GetPrewarmTasks(need.LootItems, *pools.LootItemPool, loot)},
      {"HPBARS", GetPrewarmTasks(need.HPBars, *pools.HpBarPool, InPairs(prefabs.HPBarsConfig))},
      {"Damage", {pools.DamageScreenPool->Prewarm(_damageContainer->DamagePrefabRef(), need.DamageScreensCount)}},
      {"Shell blob shadows", {pools.BlobShadowForShellsPool->Prewarm(prefabs.BlobShadowForShellRef, kShellShadows)}},
      {"Game Sprites", sprites()},
  };
}

}  // namespace torvane
