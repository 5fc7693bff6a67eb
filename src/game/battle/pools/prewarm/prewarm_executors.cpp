/*
 * Each executor reads one source of needs, such as the level, the worn equipment or the run's
 * progress, and adds to the same counts. Effects, characters and weapons are handed to the shared
 * parsers, which work out what those need in turn; bars, aims, loot and neutral characters are
 * counted here directly. Amounts that depend on the enemies come from GetEnemyCount, so the
 * monsters must have been counted before. The counts only grow by addition, apart from the damage
 * numbers, which are set.
 */
#include "game/battle/pools/prewarm/prewarm_executors.h"

#include "engine/base/ordered_set.h"
#include "game/battle/characters/character_configs.h"
#include "game/battle/pools/prewarm/character_prewarm_parser.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/core/logging/log_facade.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/effects/abilities/abilities_pool_data.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "game/effects/hazards/obstacle_effect_config.h"
#include "game/effects/loadout/helpers_name.h"
#include "game/inventory/equip_set_manager.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/skins/character_skin_manager.h"
#include "game/inventory/skins/character_skins_config.h"
#include "game/presentation/vfx/string_asset_reference_pair_container.h"
#include "game/run/loot/loot_item_type_extensions.h"
#include "game/run/player_progress.h"
#include "game/ui/run/bars/hp_bar_data.h"

namespace torvane {
namespace {

namespace Names = CharacteristicsNames;
using CharacterData = CharacterPrewarmParser::CharacterData;
using enum LootItemType;

// Applies to each obstacle in the level's list, not to each type: three of one type ask for its
// effect three times, 2 at a time.
constexpr int kEffectsPerObstacle = 2;
// Given once to the default bar, and once to the pet's bar if a pet is worn; it does not grow with
// the enemies.
constexpr int kBarsPerKind = 2;
constexpr int kDamageNumbers = 10;
// The kinds whose amount grows with the number of enemies. Those of kEventLoot get a fixed amount
// instead.
constexpr LootItemType kLootPerEnemy[] = {Gold, Aid, OreCommon, OreUncommon, OreRare, OreEpic, OreLegend, Gem};
constexpr LootItemType kEventLoot[] = {EventTournamentScore_battle_pass, EventTournamentScore_boss,
                                       EventTournamentScore_equip, BossLairPoints};
constexpr int kEventLootCount = 5;

}  // namespace

void TrapsPrewarmParser::Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData) {
  ParseTraps(prewarmData, leveData.Traps);
}

void TrapsPrewarmParser::ParseTraps(GamePoolPrewarmData& prewarmData, const std::vector<TrapConfig>& traps) const {
  for (const TrapConfig& trap : traps) {
    const auto name = EffectPrewarmParser::EffectNameOf(HelpersName::TrapType_EffectName_Pairs, trap.TrapTypeName);
    // A trap type that the table does not pair with an effect has nothing to prewarm here.
    if (name.empty()) continue;
    // The amount follows the cells that the trap covers, so one over 6 cells asks for 6 effects.
    Effects().IncreasePrewarmEffect(prewarmData, {_effectsBook->GetConfigByName(name), Count(trap.Cells)});
  }
}

void ObstaclePrewarmParser::Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData) {
  ParseObstacles(prewarmData, leveData.ObstacleElements);
}

void ObstaclePrewarmParser::ParseObstacles(GamePoolPrewarmData& prewarmData,
                                           const std::vector<ObstacleSpawnConfig>& obstacles) const {
  for (const ObstacleSpawnConfig& obstacle : obstacles) {
    // Obstacles find their effect in a config of their own by type name, where traps go through a
    // table of names and the effects book.
    const Ref<BaseEffect> effect = _prefabsConfig->ObstacleEffectsConfig->TryGetEffect(obstacle.ObstacleTypeName);
    Effects().IncreasePrewarmEffect(prewarmData, {effect, kEffectsPerObstacle});
  }
}

void EquipSetPrewarmParser::Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData&) {
  // Only the ids of the worn sets matter here, so the keys are enough.
  ParseEquipSets(prewarmData, _equipSetManager->WornEquipSets().Keys());
  ParseCharacterSkins(prewarmData);
  ParseMechs(prewarmData);
}

void EquipSetPrewarmParser::ParseMechs(GamePoolPrewarmData& prewarmData) const {
  Effects().ParseVFXByStringCfgName(prewarmData, _equipSetManager->GetWornedAddMech(),
                                    HelpersName::WearMechName_EffectName_Pairs, "WEAR MECH");
}

void EquipSetPrewarmParser::ParseEquipSets(GamePoolPrewarmData& prewarmData,
                                           const std::vector<std::string>& setIds) const {
  for (const std::string& setId : setIds) {
    // A set may summon several allies or none. Each is parsed as a character, so that what the
    // ally itself needs is counted too.
    for (const std::string& summon : EquipSetManager::GetSummonIdByEquipSetId(setId)) {
      Characters().ParseCharacter(prewarmData, CharacterData::Ally(summon, 1));
    }
  }
  // The effects of the sets are looked up in one call for all ids, after the loop over their
  // summons.
  Effects().ParseVFXByStringCfgName(prewarmData, setIds, HelpersName::EquipSetName_EffectName_Pairs, "EQUIP SET");
}

void EquipSetPrewarmParser::ParseCharacterSkins(GamePoolPrewarmData& prewarmData) const {
  const auto skin = _characterSkinManager->CharacterSkinsConfig->GetItemConfigByKey(
      _characterSkinManager->SelectedCharacterSkinKey());
  // The count is tested before Get(0) below, so a skin without mechanics adds nothing.
  if (!skin || skin->MechParams->Count() == 0) return;
  // Only the first mechanic of the skin is read, and its text serves as the name of the effect.
  const Ref<BaseEffect> effect = _effectsBook->GetConfigByName(skin->MechParams->Get(0).Mech);
  Effects().IncreasePrewarmEffect(prewarmData, {effect, 1, prewarmData.GetEnemyCount()});
}

void NPCPrewarmParser::Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData) {
  ParseNPCsFromLevel(prewarmData, leveData.NeutralNpc);
}

void NPCPrewarmParser::ParseNPCsFromLevel(GamePoolPrewarmData& prewarmData,
                                          const std::vector<NeutralNpcConfig>& neutrals) const {
  for (const NeutralNpcConfig& neutral : neutrals) ParseNpc(prewarmData, neutral);
}

void NPCPrewarmParser::ParseNpc(GamePoolPrewarmData& prewarmData, const NeutralNpcConfig& neutral) const {
  // Each neutral counts by itself, so two of one type give 2, and 2 of each effect that the type
  // lists.
  IncreaseObjectCount(prewarmData.NPCCount, neutral.NeutralNpcType, 1);
  const auto* entry = _prefabsConfig->NeutralsNpcCfg->Find(neutral.NeutralNpcType);
  // The type stays counted even without an entry. The loader searches the same catalogue and skips
  // it there.
  if (!entry) return;
  for (const std::string& key : entry->VFXApplyKeys) IncreaseObjectCount(prewarmData.VFXCount, key, 1);
}

void PlayerAbilitiesPrewarmParser::Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData&) {
  ParsePlayerAbilities(prewarmData);
}

void PlayerAbilitiesPrewarmParser::ParsePlayerAbilities(GamePoolPrewarmData& prewarmData) const {
  const PlayerProgress& progress = *_localDataBase->PlayerProgress;
  // One ability may stand in several of these lists, and the set keeps its name once, so its
  // effect is not counted twice.
  OrderedSet<std::string> names;
  for (const std::string& name : progress.PlayerEffects) names.insert(name);
  // The ability pool may be absent, and then only PlayerEffects is used.
  if (const auto& pool = progress.AbilitiesPoolData) {
    for (const auto& ability : pool->PickedAbilities) names.insert(ability.AbilityName);
    // Abilities that were offered count as well as those picked, so the effect of one that is
    // picked later is already in the counts.
    for (const auto& ability : pool->ShownAbilities) names.insert(ability.AbilityName);
  }

  std::string log = "GAME POOL Player abilities:";
  for (const std::string& name : names) {
    log += "\n" + name;
    if (const Ref<BaseEffect> effect = _effectsBook->GetConfigByName(name)) {
      Effects().IncreasePrewarmEffect(prewarmData, {effect, 0, prewarmData.GetEnemyCount()});
    } else {
      // An unknown name is reported and passed over, and the other abilities are still counted.
      FirebaseAnalyticsWrapper::LogError("GAME POOL PREWARM Cant find player effect from progress:" + name);
    }
  }
  FirebaseAnalyticsWrapper::Log(log);
}

void PlayerInventoryPrewarmParser::Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData&) {
  PrewarmWeaponsFromInventory(prewarmData);
  PrewarmPetFromInventory(prewarmData);
}

void PlayerInventoryPrewarmParser::PrewarmWeaponsFromInventory(GamePoolPrewarmData& prewarmData) const {
  // Only what is worn in these slots is counted; the rest of the inventory adds nothing.
  for (const char* slot : {Names::WeaponBasic, Names::WeaponFast, Names::WeaponHeavy, Names::WeaponMagic}) {
    Weapons().ParseWeapon(_inventoryManager->GetWornItemByType(slot), prewarmData);
  }
}

void PlayerInventoryPrewarmParser::PrewarmPetFromInventory(GamePoolPrewarmData& prewarmData) const {
  if (const auto pet = _inventoryManager->GetWornItemByType(Names::Pet)) {
    // The pet's bars are asked for only when a pet is worn. The pet itself is counted by the
    // character parser, as one ally.
    IncreaseObjectCount(prewarmData.HPBars, HPBarIds::Pet, kBarsPerKind);
    Characters().ParseCharacter(prewarmData, CharacterData::Ally(pet->Key, 1));
  }
}

void FixedEffectsPrewarmParser::Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData&) {
  // One reading serves the aims, the statuses and the damage in range, so all three are sized for
  // the same number of enemies.
  const int enemies = prewarmData.GetEnemyCount();
  PrewarmVFXAims(prewarmData, enemies);
  IncreaseObjectCount(prewarmData.HPBars, HPBarIds::Default, kBarsPerKind);
  // Set and not added, so a second run would leave it at 10, while the counts around it would
  // grow.
  prewarmData.DamageScreensCount = kDamageNumbers;
  for (const auto& status : _prefabsConfig->StandartElementalEffects.GetAllEffects()) {
    // Every enemy may carry the same status at once, so each status is asked for once per enemy.
    Effects().IncreasePrewarmEffect(prewarmData, {status, enemies});
  }
  ParseDamageInRangeForAllEnemies(prewarmData, enemies);
}

void FixedEffectsPrewarmParser::PrewarmVFXAims(GamePoolPrewarmData& prewarmData, int enemies) const {
  // Takes every aim in the catalogue, whether or not a monster of this room uses it. With 20 aims
  // and 4 monsters that makes 5 of each, or 100 views, so each new entry in the catalogue adds to
  // the cost of every room.
  for (const auto& [key, view] : _prefabsConfig->VFXAimStateRefsConfig->AseetRefPairs) {
    IncreaseObjectCount(prewarmData.AimStateView, key, enemies);
  }
}

void FixedEffectsPrewarmParser::ParseDamageInRangeForAllEnemies(GamePoolPrewarmData& prewarmData, int enemies) const {
  // This need has no effect config to look up: a helper builds it from the number of enemies, and
  // it goes to IncreasePrewarm directly.
  Effects().IncreasePrewarm(prewarmData, HelpersName::GetGamePoolPrewarmData(enemies, {}));
}

void LootItemPrewarmParser::Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData&) {
  PrewarmLootItems(prewarmData);
}

void LootItemPrewarmParser::PrewarmLootItems(GamePoolPrewarmData& prewarmData) {
  for (const LootItemType type : kLootPerEnemy) {
    // A kill scatters coins by the handful, and they lie in the room until it is cleared.
    const int perKill = type == Gold ? LootItemTypeExtensions::GetMaxViewDropCount(type) : 1;
    // With 4 monsters GetEnemyCount gives 5. If a kill shows at most 8 coins, Gold gets 40 and
    // each other kind in the list gets 5.
    IncreaseObjectCount(prewarmData.LootItems, type, prewarmData.GetEnemyCount() * perKill);
  }
  // Event loot does not depend on the enemies: each kind gets 5, even in a room without monsters.
  for (const LootItemType type : kEventLoot) IncreaseObjectCount(prewarmData.LootItems, type, kEventLootCount);
}

}  // namespace torvane
