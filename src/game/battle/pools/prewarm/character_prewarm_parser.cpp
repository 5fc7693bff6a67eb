#include "game/battle/pools/prewarm/character_prewarm_parser.h"

#include "engine/base/find_by.h"
#include "engine/base/ordered_set.h"
#include "game/battle/ai/ai_phase.h"
#include "game/battle/ai/aims/attack_aims.h"
#include "game/battle/ai/attack_types.h"
#include "game/battle/ai/attacks/jump_attack_state.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/core/helpers/parsing_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/effects/attacks/attack_lists.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "game/effects/loadout/helpers_name.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/presentation/vfx/vfx_names.h"
#include "game/ui/run/bars/hp_bar_data.h"

namespace torvane {
namespace {

namespace Names = CharacteristicsNames;

/// The mechanics whose arguments name shells or visual effects, and how many of each they need.
constexpr std::pair<const char*, int> MechCfgParamSpawnVFXCount[] = {
    {Names::MechAddAfterDeathExplosion, 1}, {Names::MechAddDeadShot, 10}, {Names::MechAddPoisonDeath, 1}};
constexpr std::pair<const char*, int> MainParamsWithVFXs[] = {{Names::InWarpVfx, 2}, {Names::OutWarpVfx, 2}};
constexpr int kPeriodicEffectsPerAttack = 3;

void ParseHPBar(GamePoolPrewarmData& prewarmData, const CharacterPrewarmParser::CharacterData& character,
                const Ref<UnitCharacteristics>& unit) {
  const bool isElite = Helpers::EnemyIsElite(unit);
  const char* kind = isElite ? HPBarIds::EnemyElite : HPBarIds::Enemy;
  if (Helpers::EnemyIsBoss(unit)) kind = isElite ? HPBarIds::BossElite : HPBarIds::Boss;
  if (!character.IsEnemy) kind = HPBarIds::Ally;
  IncreaseObjectCount(prewarmData.HPBars, kind, character.ChildCharactersSpawnCount);
}

std::vector<std::string> MechArguments(const UnitCharacteristics& unit, std::string_view name) {
  const std::string mech = unit.MechParams->GetByNamePart(name);
  if (mech.empty()) return {};
  return MechParamsCollection::ParseMechParamsWithBracketsParams(mech);
}

/// The shells that so many attack areas may have in the air together.
int CountShells(const Ref<ParametersDataCollection>& attack, int areas) {
  int total = areas * attack->IntOr(Names::ShellQuantity, 1) + attack->IntOr(Names::DeadShellDelay);
  if (const std::string points = attack->StringOr(Names::DmgAreaSpawnPoints); !points.empty()) {
    total += Count(Helpers::GetVectors3FromStr(points));
  }
  const Ref<ParameterString> type = attack->GetString(Names::AttackType);
  const float speed = attack->FloatOr(Names::ShellSpeed);
  if (type && type->Value == AttackTypes::BallisticBombAtt && speed > 0) {
    total *= CeilToInt(std::max(1.0f, attack->FloatOr(Names::ShellRange) / speed));
  }
  if (type && type->Value != AttackTypes::CarouselAtt) total *= AiPhase::GetRepeatsAttackInPhase(attack);
  return total + attack->IntOr(Names::ShellQuantityInPool);
}

void ParsePeriodicVFX(GamePoolPrewarmData& prewarmData, const ParametersDataCollection& attack, const char* time,
                      const char* frequency, const char* vfx) {
  const float period = attack.FloatOr(frequency);
  if (period <= 0 || !attack.GetFloat(time)) return;
  IncreaseObjectCount(prewarmData.VFXCount, attack.StringOr(vfx), ToInt(attack.FloatOr(time) / period));
}

/// The marks on the ground that so many attack areas show at once: where each shell of a volley aims, and where a
/// jump's landing volley comes down.
void ParseAimMarks(GamePoolPrewarmData& prewarmData, const ParametersDataCollection& attack,
                   const std::string& attackType, int areas) {
  // A volley of lobs marks where each of its shells comes down, and a fan the way that each flies; a homing one the
  // way that each flies now too, while the telegraph of the next volley shows.
  const int shellQuantity = std::max(1, attack.IntOr(Names::ShellQuantity));
  const int marks =
      Contains(AttackTypes::Lobs, attackType)
          ? shellQuantity
          : LineAim::LinesOf(attackType, attack.IntOr(Names::ShellQuantity), attack.FloatOr(Names::ShellDegrees),
                             attack.FloatOr(Names::HaoticAttDegrees)) +
                (Contains(AttackTypes::Homing, attackType) ? shellQuantity : 0);
  IncreaseObjectCount(prewarmData.AimStateView, attack.StringOr(Names::AttackFeedback), areas * marks);
  if (const int volley = JumpAttackState::LandingVolleyOf(attack); volley > 0)
    IncreaseObjectCount(prewarmData.AimStateView, JumpAttackState::LandingVolleyTelegraph, areas * volley);
}

}  // namespace

void CharacterPrewarmParser::Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData) {
  PrewarmCharactersFromLevelData(prewarmData, leveData);
}

void CharacterPrewarmParser::PrewarmCharactersFromLevelData(GamePoolPrewarmData& prewarmData,
                                                            const LevelInfoData& leveData) {
  GamePoolPrewarmData::Counts spawns;
  for (const EnemySpawnConfig& point : leveData.EnemySpawnPointPositions) {
    IncreaseObjectCount(prewarmData.VFXCount, point.SpawnVfxName, 1);
    IncreaseObjectCount(spawns, point.EnemyTypeName, 1);
  }
  // Every kind is counted whole, also when an earlier room left its views in the pools: asked again for what they
  // hold, they load nothing more, while all that goes by the room's monsters (the bars over them and over what they
  // call up, the puffs of their deaths, the coins that they drop) must count each one that this room will see.
  for (const auto& [key, count] : spawns) ParseCharacter(prewarmData, CharacterData::Enemy(key, count));
}

void CharacterPrewarmParser::ParseCharacter(GamePoolPrewarmData& prewarmData, const CharacterData& characterData) {
  const auto& [type, count, attacks, isEnemy] = characterData;
  if (type.empty()) return;
  if (Contains(_summoners, type)) {
    return FirebaseAnalyticsWrapper::LogError(fmt::format("GAME POOL PREWARM {} summons itself", type));
  }
  const auto row = _monsterCharacteristicsContainer->GetById(type);
  if (!row || !row->Characteristics) {
    return FirebaseAnalyticsWrapper::LogError(
        fmt::format("Can't find {0} or {0} in cfg : {1}", type, _monsterCharacteristicsContainer->Name()));
  }
  _summoners.push_back(type);
  const ScopeGuard leave([this] { _summoners.pop_back(); });

  const Ref<UnitCharacteristics> unit = row->Characteristics;
  IncreaseObjectCount(isEnemy ? prewarmData.EnemiesCount : prewarmData.PetsCount,
                      Helpers::GetEnemyKeyWithoutLevelDifficulty(type), count);
  ParseHPBar(prewarmData, characterData, unit);
  ParseDirectSpawnEnemies(prewarmData, *unit->MainParams, count);
  ParseEnemyMech(prewarmData, unit, count);
  ParseEnemyMainParams(prewarmData, *unit->MainParams);
  ParseEnemyAttack(prewarmData, unit->MainParams, attacks);
  for (const Shared<ParametersDataCollection>& phase : unit->PhasesParamsCollection) {
    ParseDirectSpawnEnemies(prewarmData, *phase, count);
    ParseEnemyAttack(prewarmData, phase, attacks);
  }
}

void CharacterPrewarmParser::ParseEnemyMainParams(GamePoolPrewarmData& prewarmData,
                                                  const ParametersDataCollection& parameters) {
  for (const auto& [name, copies] : MainParamsWithVFXs) {
    IncreaseObjectCount(prewarmData.VFXCount, parameters.StringOr(name), copies);
  }
}

void CharacterPrewarmParser::ParseDirectSpawnEnemies(GamePoolPrewarmData& prewarmData,
                                                     const ParametersDataCollection& parameters, int objCount) {
  ParseSummons(prewarmData, Helpers::OneCellMultipleValuesToArray(parameters.StringOr(Names::MonstersToSpawn)),
               parameters, objCount);
}

void CharacterPrewarmParser::ParseSummons(GamePoolPrewarmData& prewarmData, const std::vector<std::string>& keys,
                                          const ParametersDataCollection& summoner, int summonerCount) {
  const int limit = summoner.IntOr(Names::MaxSpawnQuantity);
  const int count = summonerCount * (limit != 0 ? limit : GameConstants::DefaultMaxSpawnQuantity);
  OrderedSet<std::string> distinct;
  for (const std::string& key : keys) distinct.insert(key);
  for (const std::string& key : distinct) {
    ParseCharacter(prewarmData, CharacterData::Enemy(key, count));
    // A brood dies with its summoner, all at once and each in a puff, while the puffs of those felled in the seconds
    // before still hold their place: the room's figure, which counts a brood once, leaves the last deaths unseen.
    IncreaseObjectCount(prewarmData.VFXCount, VfxNames::EnemyDeath, count);
  }
}

void CharacterPrewarmParser::ParseEnemyMech(GamePoolPrewarmData& prewarmData, const Ref<UnitCharacteristics>& unit,
                                            int count) {
  for (const HelpersName::NameEffectPair& row : HelpersName::EnemyMech_EffectName_Pairs) {
    if (unit->MechParams->GetByNamePart(row.Name).empty()) continue;
    Effects().IncreasePrewarmEffect(prewarmData, {_effectsBook->GetConfigByName(row.EffectName), count},
                                    MechArguments(*unit, row.Name));
  }
  ParseSummons(prewarmData, MechArguments(*unit, Names::MechAddShotHitSpawn), *unit->MainParams, count);
  for (const std::string& key : MechArguments(*unit, Names::MechAddDeathSpawn)) {
    ParseCharacter(prewarmData, CharacterData::Enemy(key, count));
    // What bursts out of a corpse rises in a puff of its own, on top of the one that each death leaves.
    IncreaseObjectCount(prewarmData.VFXCount, VfxNames::EnemyDeath, count);
  }
  for (const auto& [name, copies] : MechCfgParamSpawnVFXCount) {
    for (const std::string& key : MechArguments(*unit, name)) Shells().ParseShellOrVFX(prewarmData, key, copies);
  }
  if (Helpers::EnemyIsElite(unit)) IncreaseObjectCount(prewarmData.VFXCount, EnemyView::kEliteAura, count);
}

void CharacterPrewarmParser::ParseEnemyAttack(GamePoolPrewarmData& prewarmData,
                                              const Ref<ParametersDataCollection>& parameters, int count) {
  if (!parameters) return;
  const ParametersDataCollection& attack = *parameters;
  const int areas = count * attack.IntOr(Names::AttAreaQuantity, 1);
  const std::string attackType = attack.StringOr(Names::AttackType);

  // The attack's effect is asked once beforehand for the two hints that it may leave in the counts.
  ParseEnemyAttackVFX(prewarmData, attackType, 1);
  int shells = CountShells(parameters, areas);
  if (std::exchange(prewarmData.IncreaseEnemyIndicatorsWithBulletsCount, false)) {
    IncreaseObjectCount(prewarmData.ZoneIndicators, "EnemyZone", shells);
  }
  shells *= std::max(1, std::exchange(prewarmData.EnemyMultiplyBulletCount, 1));

  ParsePeriodicVFX(prewarmData, attack, Names::PeriodicTime, Names::PeriodicFrequency, Names::PeriodicVFX);
  ParsePeriodicVFX(prewarmData, attack, Names::DeadPeriodicTime, Names::DeadPeriodicFrequency, Names::DeadPeriodicVFX);
  if (const auto shell = attack.GetString(Names::ShellType)) {
    Shells().ParseShellOrVFX(prewarmData, shell->Value, shells, AiPhase::GetAttackTime(parameters));
  }
  ParseEnemyAttackVFX(prewarmData, attackType, areas);
  ParsePetAttack(prewarmData, areas);
  ParseAimMarks(prewarmData, attack, attackType, areas);
  ParseShards(prewarmData, attackType, parameters, shells);
  IncreaseObjectCount(prewarmData.VFXCount, attack.StringOr(Names::PeriodicVFX), kPeriodicEffectsPerAttack * areas);
}

void CharacterPrewarmParser::ParseShards(GamePoolPrewarmData& prewarmData, std::string_view attackKey,
                                         const Ref<ParametersDataCollection>& parameters, int shells) const {
  const auto shards = parameters->GetInt(Names::ShardsQuantity);
  if (!shards) return;
  Shells().ParseShellOrVFX(prewarmData, parameters->StringOr(Names::ShardsType), shards->Value * shells,
                           AiPhase::GetAttackTime(parameters));
  ParseFurtherShardLevels(prewarmData, attackKey, parameters, shards->Value * shells);
}

void CharacterPrewarmParser::ParseFurtherShardLevels(GamePoolPrewarmData& prewarmData, std::string_view attackKey,
                                                     const Ref<ParametersDataCollection>& parameters,
                                                     int firstLevel) const {
  const auto* entry =
      FindBy(_prefabsConfig->EnemyAttackList->EnemyShellLists, &EnemyAttackList::EnemyAttackListElement::Id, attackKey);
  if (!entry || !entry->AttackEffect) return;
  const std::vector<PrewarmShardLevel> levels = entry->AttackEffect->GetGamePoolPrewarmData(1, {}).ShardLevels;
  const ParametersDataCollection& attack = *parameters;
  // Each shard of a level may burst into a volley of the next.
  int count = firstLevel;
  for (size_t level = 1; level < levels.size() && count > 0; ++level) {
    count *= attack.IntOr(levels[level].QuantityParameter);
    Shells().ParseShellOrVFX(prewarmData, attack.StringOr(levels[level].TypeParameter), count,
                             AiPhase::GetAttackTime(parameters));
  }
}

void CharacterPrewarmParser::ParseEnemyAttackVFX(GamePoolPrewarmData& prewarmData, std::string_view attackKey,
                                                 int count) const {
  if (attackKey.empty()) return;
  const auto* attack =
      FindBy(_prefabsConfig->EnemyAttackList->EnemyShellLists, &EnemyAttackList::EnemyAttackListElement::Id, attackKey);
  if (attack) Effects().IncreasePrewarmEffect(prewarmData, {attack->AttackEffect, count});
}

void CharacterPrewarmParser::ParsePetAttack(GamePoolPrewarmData& prewarmData, int count) const {
  const Shared<SerializableItem> pet = _inventoryManager->GetWornItemByType(Names::Pet);
  if (!pet) return;
  const auto* attack =
      FindBy(_prefabsConfig->PetAttackList->PetShellLists, &PetAttackList::PetAttackListElement::Id, pet->Key);
  if (!attack) return;
  const bool isCustom = InventoryManager::UsedAddMech(pet->Rarity);
  Effects().IncreasePrewarmEffect(prewarmData,
                                  {isCustom ? attack->CustomAttackEffect : attack->DefaultAttackEffect, count});
}

}  // namespace torvane
