/*
 * Gathers the player's state into a ParametersDataCollection and runs loot queries on it. The
 * queries each build fresh parameters and a fresh calculator for one request, so what one grants
 * does not count as a duplicate in the next. The parameters are filled in at build time, whereas
 * most of the registered functions look up the inventory, run or save when an expression calls
 * them. A call such as `name{key=value}` reaches its function through AddFunction, which parses
 * the groups, checks that the needed ones are there and passes the result on.
 */
#include "game/loot/calculator/loot_value_calculator_service.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/maths.h"
#include "engine/base/strings.h"
#include "game/analytics/events_helper.h"
#include "game/battle/components/characteristics_component.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/parsing_helpers.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/formulas/force_formulas.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/guild/boss_lair/boss_lair_mode_data.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/equip_force_config.h"
#include "game/loot/calculator/expression_rewriting.h"
#include "game/loot/calculator/loot_constants.h"
#include "game/loot/calculator/loot_value_calculator.h"
#include "game/modes/themed/themed_events_manager.h"
#include "game/run/player_progress.h"
#include "game/save/save_game.h"

namespace torvane {

namespace {

namespace Names = LootConstants;
namespace Pool = PoolConstants;
using Call = CalculatorFunctionResult;

/// How the number of a call's group is read. Keys write rarities from 1, where items count from 0.
struct IntGroup {
  std::string_view key;
  int (*convert)(int ceiling);
};
// Rarity shifts by one after clamping: a written 3 becomes 2, and 1, 0 or less become 0. Level is
// clamped without a shift, and Count passes through with no limits.
constexpr IntGroup CalculatorIntFunctionParams[] = {
    {Names::Rarity, [](int ceiling) { return std::clamp(ceiling, 1, GameConstants::MaxRarityCount + 1) - 1; }},
    {Names::Level, [](int ceiling) { return std::clamp(ceiling, GameConstants::MinLevel, GameConstants::MaxLevel); }},
    {Names::Count, [](int ceiling) { return ceiling; }},
};

/// The groups whose values are taken as they stand.
constexpr std::string_view CalculatorStringFunctionParams[] = {Names::Slot,      Names::Resource, Names::Item,
                                                               Names::View,      Names::Icon,     Names::Tooltip,
                                                               Names::ProductId, Names::Group,    Names::Stage};

/// Nothing for a group that holds no number. A value that does not read as one reads as 0.
std::optional<int> ConvertIntGroup(std::string_view key, std::string_view text) {
  const auto group = std::ranges::find(CalculatorIntFunctionParams, key, &IntGroup::key);
  if (group == std::end(CalculatorIntFunctionParams)) return std::nullopt;
  // A fraction rounds up, with a comma accepted as decimal mark, so a Count of `2,1` gives 3.
  // Unreadable text becomes 0 before the conversion, so a Rarity then ends as 0, the lowest.
  return group->convert(ToInt(std::ceil(TryParseFloat(Replace(text, ",", ".")).value_or(0))));
}

// Joins the words with single spaces. An empty list still sets the parameter, so an expression
// that names it is rewritten instead of being left with an unknown name.
void AddStringArray(ParametersDataCollection& parameters, const std::string& name,
                    const std::vector<std::string>& words) {
  (*parameters.StringArrays)[name] = Join(" ", words);
}

/// The groups that one of the functions below reads.
struct NeededGroups {
  std::string_view function;
  std::vector<const char*> groups;
};

// Lists the groups that AddFunctions reads with `at`, which would otherwise throw without saying
// which function lacks what. A group that may be left out, such as Rarity for ItemCount, is not
// listed; a new function with a required group needs a row here.
const NeededGroups kNeededGroups[] = {
    {Names::IsInCollection, {Names::Item}},
    {Names::InventoryEquipForce, {Names::Slot}},
    {Names::EquipForce, {Names::Rarity, Names::Level}},
    {Names::SlotItemsCount, {Names::Slot}},
    {Names::EquippedItemLevel, {Names::Slot}},
    {Names::EquippedItemRarity, {Names::Slot}},
    {Names::IsItemEquipped, {Names::Item}},
    {Names::PickedItemsCount, {Names::Item, Names::Rarity, Names::Level}},
    {Names::ItemCount, {Names::Item}},
    {Names::DropForce, {Names::Stage}},
};

void AddFunction(ParametersDataCollection& parameters, const std::string& name,
                 std::function<float(const Call&)> function) {
  // LootValueCalculator takes ParamsPattern out of this key to get the name that it searches for.
  parameters.FunctionArray.Add(name + Names::ParamsPattern, [function = std::move(function)](const std::string& text) {
    const Call call = LootValueCalculatorService::ParseParametrizedFunction(text).value();
    // Checked before the function runs, so that a missing group is reported by function and group
    // name.
    LootValueCalculatorService::ExpectNeededGroups(call);
    return function(call);
  });
}

/// "WalletGold", "WalletWRunes" and so on.
void AddAmounts(ParametersDataCollection& parameters, const std::string& prefix, const ConsumablesInfo& amounts) {
  parameters.SetInt(prefix + "Gold", amounts.Gold());
  parameters.SetInt(prefix + "WRunes", amounts.WeaponRunes());
  parameters.SetInt(prefix + "ARunes", amounts.ArmorRunes());
  parameters.SetInt(prefix + "PRunes", amounts.PetRunes());
  parameters.SetInt(prefix + "Shard", amounts.AbyssCrystals());
}

void AddPlayerParameters(ParametersDataCollection& parameters, const Ref<LocalDataBase>& localDataBase) {
  // Without a player entity the health reads as 100 percent and the force as 0, so expressions can
  // still be evaluated.
  const Ref<UnitCharacteristics> hero =
      localDataBase->PlayerEntity ? CharacteristicsComponent::Of(localDataBase->PlayerEntity) : nullptr;
  const float healthMax = hero ? hero->MainParams->FloatOr(CharacteristicsNames::HealthMax) : 0;
  // 30 of 120 health gives 25. A maximum of 0 or less gives 100 and avoids a division by zero, and
  // health above the maximum is held to 100.
  parameters.SetFloat(
      Names::PlayerHPPercent,
      healthMax > 0 ? 100 * Clamp01(hero->MainParams->FloatOr(CharacteristicsNames::Health) / healthMax) : 100);
  parameters.SetFloat(Names::PlayerForce, hero ? ForceFormulas::PlayerForce(hero) : 0);
}

std::vector<std::string> NamesOf(const std::vector<PickedAbilityInfo>& abilities,
                                 std::optional<AbilitySource> source = {}) {
  std::vector<std::string> names;
  for (const PickedAbilityInfo& ability : abilities) {
    if (!source || ability.AbilitySource == source) names.push_back(ability.AbilityName);
  }
  return names;
}

/// Whether a call has no such group, or one with this value.
bool Allows(const Call& call, const char* group, int value) { return call.IntParams.GetOr(group, value) == value; }

// Rarity must match exactly, but Level is a lower bound: with Level=3, items of level 2, 3 and 5
// count as 2. A group that the call leaves out falls back to the item's own value and so excludes
// nothing. Item has to be given, as `at` throws without it.
int CountOwned(const auto& items, const Call& call) {
  return std::ranges::count_if(items, [&](const auto& item) {
    return item->Key == call.StringParams.at(Names::Item) && Allows(call, Names::Rarity, item->Rarity) &&
           item->Level >= call.IntParams.GetOr(Names::Level, item->Level);
  });
}

std::string ListParameters(const auto& parameters) {
  std::vector<std::string> texts;
  for (const auto& parameter : parameters) texts.push_back(parameter->ToString());
  return Join(",", texts);
}

}  // namespace

LootCounts LootValueCalculatorService::GetLoot(Ref<LocalDataBase> localDataBase, const std::string& chestId,
                                               const ChestSheet& config) {
  return LootValueCalculator(GetCurrentParameters(localDataBase)).GetLoot(chestId, config);
}

std::vector<LootEntry> LootValueCalculatorService::GetLootWithDuplicates(Ref<LocalDataBase> localDataBase,
                                                                         const std::string& chestId,
                                                                         const ChestSheet& config) {
  return LootValueCalculator(GetCurrentParameters(localDataBase)).GetLootWithDuplicates(chestId, config);
}

Shared<LootTreeLeaf> LootValueCalculatorService::GetLootAsTree(Ref<LocalDataBase> localDataBase,
                                                               const std::string& chestId, const ChestSheet& config) {
  return LootValueCalculator(GetCurrentParameters(localDataBase)).GetLootAsTree(chestId, config);
}

std::vector<LootWithProbability> LootValueCalculatorService::GetLootProbabilities(Ref<LocalDataBase> localDataBase,
                                                                                  const std::string& chestId,
                                                                                  const ChestSheet& config) {
  return LootValueCalculator(GetCurrentParameters(localDataBase)).GetLootProbabilities(chestId, config);
}

std::vector<std::string> LootValueCalculatorService::GetAllItemsFromRootLevel(Ref<LocalDataBase> localDataBase,
                                                                              const std::string& chestId,
                                                                              const ChestSheet& config) {
  return LootValueCalculator(GetCurrentParameters(localDataBase)).GetAllItemsFromFirstLevel(chestId, config);
}

RoomDraw LootValueCalculatorService::GetLevelName(Ref<LocalDataBase> localDataBase, const std::string& chestId,
                                                  const ChestSheet& config, int levelIndex, bool useUsedRoomsList) {
  // The calculator writes to the same collection that is returned, so on return its LootString
  // lists the rows that were granted. The caller's level index is used here in place of the
  // current one.
  RoomDraw draw{{}, GetParametersForCalculator(localDataBase, levelIndex, useUsedRoomsList)};
  if (std::optional<LootRows> rows = LootValueCalculator(draw.Parameters).ComputeChest(chestId, config)) {
    draw.Rows = std::move(*rows);
  } else {
    // The parameters are still returned, with Rows left empty, so apart from this log line an
    // unknown chest looks like one that gave nothing.
    LogError("There is no chest with ID {}", chestId);
  }
  return draw;
}

float LootValueCalculatorService::EvaluateExpression(const std::string& expression, Ref<LocalDataBase> localDataBase) {
  // The level index is 0 here, whatever level the run is on.
  return LootValueCalculator(GetParametersForCalculator(localDataBase, 0, true)).EvaluateExpression(expression);
}

void LootValueCalculatorService::LogParameters(Ref<LocalDataBase> localDataBase) {
  // Logs newly built parameters, not those of a query that has run, so no loot is listed as
  // granted. The registered functions are not logged.
  const Shared<ParametersDataCollection> parameters = GetCurrentParameters(localDataBase);
  std::vector<std::string> arrays;
  for (const auto& [name, words] : *parameters->StringArrays) arrays.push_back("[" + name + ", " + words + "]");
  FirebaseAnalyticsWrapper::Log("Floats: " + ListParameters(parameters->Floats()));
  FirebaseAnalyticsWrapper::Log("Integers: " + ListParameters(parameters->Integers()));
  FirebaseAnalyticsWrapper::Log("Strings: " + ListParameters(parameters->Strings()));
  FirebaseAnalyticsWrapper::Log("StringArrays: " + Join(",", arrays));
}

std::optional<CalculatorFunctionResult> LootValueCalculatorService::ParseParametrizedFunction(std::string_view str) {
  if (str.find('{') == str.npos) return std::nullopt;
  const ExpressionRewriting::Groups groups(str);
  CalculatorFunctionResult result{groups.Name};
  for (const auto& [key, value] : groups.Values) {
    // `x{Rarity=3}{Count=2.1}` gives a Rarity of 2 and a Count of 3, both as integers. The number
    // table is tried first, so a key listed in both would never reach the strings.
    if (const std::optional<int> number = ConvertIntGroup(key, value)) {
      result.IntParams.Add(key, *number);
    } else if (Contains(CalculatorStringFunctionParams, key)) {
      result.StringParams.Add(key, value);
    } else {
      // An unknown group throws rather than being dropped, so a misspelt key cannot pass as a
      // group that was left out.
      throw std::out_of_range("Param " + key + " doesn't added to LootValueCalculatorService");
    }
  }
  return result;
}

void LootValueCalculatorService::ExpectNeededGroups(const CalculatorFunctionResult& call) {
  const auto needs = std::ranges::find(kNeededGroups, call.FunctionName, &NeededGroups::function);
  if (needs == std::end(kNeededGroups)) return;
  for (const char* group : needs->groups) {
    // A group lands in one of the two maps by its kind, so both are searched.
    if (!call.IntParams.contains(group) && !call.StringParams.contains(group))
      throw std::out_of_range(fmt::format("{} needs a group {{{}=...}}", call.FunctionName, group));
  }
}

Shared<ParametersDataCollection> LootValueCalculatorService::GetCurrentParameters(
    const Ref<LocalDataBase>& localDataBase) {
  return GetParametersForCalculator(localDataBase, localDataBase->LevelModel()->CurrentLevelIndex, true);
}

Shared<ParametersDataCollection> LootValueCalculatorService::GetParametersForCalculator(
    Ref<LocalDataBase> localDataBase, int levelIndex, bool useUsedRoomsList) {
  Shared<ParametersDataCollection> parameters = New<ParametersDataCollection>();
  AddForceParameters(*parameters, localDataBase);
  AddPlayerParameters(*parameters, localDataBase);
  AddProgressParameters(*parameters, localDataBase, levelIndex);
  AddFeatureParameters(*parameters, localDataBase);
  // When used rooms are not wanted the list is set empty, not left out, so expressions that name
  // it still evaluate.
  AddStringArray(*parameters, Names::UsedRoomsList,
                 useUsedRoomsList ? localDataBase->LevelModel()->UsedRoomsList() : std::vector<std::string>());
  AddStringArray(*parameters, Names::WornEffectedItems, _inventoryManager->GetWornEffectedItems());
  AddAbilitiesParameters(*parameters, localDataBase);
  AddFunctions(*parameters, localDataBase);
  // Has to follow the last parameter. The calculator replaces names wherever they occur in a text,
  // so a short name must not be tried before a longer one that contains it.
  parameters->SortParamsByLength();
  return parameters;
}

void LootValueCalculatorService::AddForceParameters(ParametersDataCollection& parameters,
                                                    const Ref<LocalDataBase>& localDataBase) const {
  const auto stageOf = [&](int chapter) {
    return Helpers::ChapterIndexToStageIndex(chapter, localDataBase->GameModeStates);
  };
  // Sets each drop force twice: under the plain name for the normal mode and with HardMode
  // appended for the hard one, each from its own progress.
  for (const bool isHardMode : {false, true}) {
    const SaveGameLevelProgress& progress =
        isHardMode ? _saveGame->HardModeGameProgress : _saveGame->NormalGameProgress;
    const auto addDropForce = [&](const std::string& name, int stage) {
      parameters.SetFloat(isHardMode ? name + "HardMode" : name,
                          ForceFormulas::GetLevelCurrencyDropForce(_chestsInChaptersConfig, stage, isHardMode));
    };
    const int furthestStage = stageOf(progress.LastUnlockedChapterIndex);
    addDropForce(Names::CurrencyDropForce, stageOf(progress.LastChapterIndex));
    addDropForce(Names::DropForceMax, furthestStage);
    // One stage below the furthest, but not below 0: stage 5 gives 4 and stage 0 stays at 0.
    addDropForce(Names::PreviousDropForce, std::max(furthestStage - 1, 0));
  }
  const auto levelForceOf = [&](int chapter) {
    return ForceFormulas::GetLevelForce(localDataBase, chapter, _chestsInChaptersConfig);
  };
  // Both level forces follow the normal mode's progress, and take the chapter index itself, not
  // the stage.
  parameters.SetFloat(Names::MaxForceLevel, levelForceOf(_saveGame->NormalGameProgress.LastUnlockedChapterIndex));
  parameters.SetFloat(Names::LevelForce, levelForceOf(_saveGame->NormalGameProgress.LastChapterIndex));
}

void LootValueCalculatorService::AddProgressParameters(ParametersDataCollection& parameters,
                                                       const Ref<LocalDataBase>& localDataBase, int levelIndex) const {
  const PlayerProgress& run = *localDataBase->PlayerProgress;
  parameters.SetInt(Names::STAGE_CURRENT, _saveGame->LastChapterIndex());
  parameters.SetInt(Names::STAGE_REACHED_MAX, GetStageReachedMax(false));
  parameters.SetInt(Names::HARDMODE_REACHED_MAX, GetStageReachedMax(true));
  parameters.SetInt(Names::LevelIndex, levelIndex);
  parameters.SetInt(Names::LevelIndexMax, run.PrevLevelIndexMax);
  AddAmounts(parameters, "Wallet", *_saveGame->Consumables);
  AddAmounts(parameters, "Gain", *run.Consumables);
  parameters.SetInt(Names::SumRoomComplete, GetSumRoomCompleteCounter(localDataBase));
  parameters.SetInt(Names::CoreLevel, run.PlayerLevel);
  // A stored count of 0 reads as 1, so expressions count openings from 1.
  parameters.SetInt(Names::EpicChestOpening, _saveGame->EpicChestOpening() + 1);
}

void LootValueCalculatorService::AddFeatureParameters(ParametersDataCollection& parameters,
                                                      const Ref<LocalDataBase>& localDataBase) const {
  const EventTournamentData& tournament = _saveGame->EventTournamentData;
  parameters.SetInt(Names::STAGE_TOURNAMENT_GROUP, tournament.StageTournamentGroupTemp > 0
                                                       ? tournament.StageTournamentGroupTemp
                                                       : tournament.StageTournamentGroup);
  // In any other mode the cast gives null and the wave reads as 0. In the lair, a WavesCount of 3
  // gives 2.
  const Ref<BossLairModeData> lair = localDataBase->PlayerProgress->GetRotationalModeData().As<BossLairModeData>();
  parameters.SetInt(Names::WaveNumber, lair ? lair->WavesCount - 1 : 0);

  // Without a candidate these four parameters are not set at all, so an expression that names one
  // cannot be read: EvaluateExpression logs it and gives 0.
  if (const Ref<SerializableItem> item = _saveGame->Inventory->DisassemblingItemCandidate) {
    parameters.SetString(Names::DisassemblingItem_ItemID, item->Key);
    // Written from 1, as keys do; ConvertIntGroup takes the 1 off again, so a rarity of 2 goes out
    // as 3 and comes back as 2 when used in a Rarity group.
    parameters.SetInt(Names::DisassemblingItem_Rarity, item->Rarity + 1);
    parameters.SetInt(Names::DisassemblingItem_Level, item->Level);
    parameters.SetString(Names::DisassemblingItem_Slot, item->ItemType);
  }

  const int portal = _saveGame->PortalsData.SelectedPortal;
  parameters.SetInt(Names::CURRENT_PORTAL_INDEX, portal);
  parameters.SetInt(Names::PORTAL_REACHED_MAX, _saveGame->PortalsData.GetMaxCompletedPortal());
  // Bypasses AddFunction, so its groups are neither parsed nor checked. The portal is fixed when
  // the parameters are built, while its completion is read when the function runs.
  parameters.FunctionArray.Add(std::string(Names::IsFirstPlayPortal) + Names::ParamsPattern,
                               [save = Ref<SaveGame>(_saveGame), portal](const std::string&) {
                                 return save->PortalsData.IsPortalCompleted(portal) ? 0.0f : 1.0f;
                               });

  parameters.SetInt(Names::TimeRewardChestsCount, _saveGame->TimeRewardsData.ChestsCount);
  const Shared<ThemedEventManager>* newbieEvent = _themedEventsManager->Managers.Find("NewbieEvent");
  parameters.SetInt(Names::DaysSinceNewbieEventStarted, newbieEvent ? (*newbieEvent)->GetElapsedEventTime().Days() : 0);
}

void LootValueCalculatorService::AddAbilitiesParameters(ParametersDataCollection& parameters,
                                                        const Ref<LocalDataBase>& localDataBase) const {
  // Without a pool this method sets none of its parameters, the skill lists included; an
  // expression that names one then fails rather than reading an empty list.
  if (!localDataBase->AbilitiesPoolManager || !localDataBase->AbilitiesPoolManager->PoolData) return;
  const AbilitiesPoolData& pool = *localDataBase->AbilitiesPoolManager->PoolData;

  // Every kind of sharper counts the same meetings.
  const ParametersDataCollection counters({}, {}, pool.Ints);
  for (const char* name : {Pool::CountDark, Pool::CountVeryDark}) {
    // Brings the counter in line with CountSharp; a pool without such a counter is left as it is,
    // since GetInt then gives null.
    if (const Ref<ParameterInt> counter = counters.GetInt(name)) counter->Value = counters.IntOr(Pool::CountSharp);
  }
  std::ranges::copy(pool.Floats, std::back_inserter(parameters.Floats()));
  std::ranges::copy(pool.Ints, std::back_inserter(parameters.Integers()));
  std::ranges::copy(pool.Strings, std::back_inserter(parameters.Strings()));

  const int stage = Helpers::GetStageIndex(localDataBase);
  if (_saveGame->HardModeSaveData.IsEnabledMode) {
    parameters.SetInt(Pool::PlayInHard, stage);
    parameters.SetInt(Pool::CountBuff, _saveGame->HardModeSaveData.SaveInGameData.ShowedBuffsAndDebuffsCounter);
  }
  parameters.SetInt(Pool::PlayInChapter, stage);

  AddStringArray(parameters, Pool::UsedSkillList, NamesOf(pool.PickedAbilities));
  AddStringArray(parameters, Pool::UsedPristList, NamesOf(pool.PickedAbilities, AbilitySource::Priest));
  AddStringArray(parameters, Pool::UsedDemonList, NamesOf(pool.PickedAbilities, AbilitySource::Demon));
  AddStringArray(parameters, Pool::UsedSharpList, NamesOf(pool.PickedAbilities, AbilitySource::Sharper));
  // Starts empty even when sharper cards were picked; the list just above holds those.
  AddStringArray(parameters, Pool::ViewSharpList, {});
  AddStringArray(parameters, Pool::ViewSkillList, NamesOf(pool.ShownAbilities));
}

void LootValueCalculatorService::AddFunctions(ParametersDataCollection& parameters,
                                              const Ref<LocalDataBase>& localDataBase) {
  // Captured by value below, because the functions run after this method has returned and its
  // locals are gone.
  const Ref<LootValueCalculatorService> self = this;
  const Ref<InventoryManager> items = _inventoryManager;
  const Ref<Inventory> inventory = _saveGame->Inventory;
  const auto itemOf = [](const Call& call) { return call.StringParams.at(Names::Item); };
  const auto slotOf = [](const Call& call) { return call.StringParams.at(Names::Slot); };
  // Builds a function for one integer field of the worn item, so level and rarity share the
  // lookup. An empty slot reads as 0, which is also the number of the lowest rarity.
  const auto wornValue = [=](int IItem::* field) {
    return [=](const Call& call) {
      const Shared<SerializableItem> worn = items->GetWornItemByType(slotOf(call));
      return worn ? (*worn).*field : 0;
    };
  };

  // A name that ends with another comes first, since calls are found anywhere in the text.
  AddFunction(parameters, Names::IsInCollection,
              [=](const Call& call) { return inventory->WasItemEverPicked(itemOf(call)); });
  AddFunction(parameters, Names::InventoryEquipForce,
              [=](const Call& call) { return items->GetWornItemEquipForce(slotOf(call)); });
  // Rarity arrives counted from 0 and Level already clamped, since the call was parsed through
  // ConvertIntGroup: a written Rarity of 1 asks for rarity 0. Both groups are required, so `at`
  // finds them.
  AddFunction(parameters, Names::EquipForce, [=](const Call& call) {
    return self->_equipForceConfig->GetEquipForce(call.IntParams.at(Names::Rarity), call.IntParams.at(Names::Level));
  });
  AddFunction(parameters, Names::SlotItemsCount,
              [=](const Call& call) { return Count(items->GetPickedItemsByType(slotOf(call))); });
  AddFunction(parameters, Names::EquippedItemLevel, wornValue(&IItem::Level));
  AddFunction(parameters, Names::EquippedItemRarity, wornValue(&IItem::Rarity));
  // Rarity and Level are optional here, and each given one must match exactly, unlike the lower
  // bound that ItemCount uses for Level. The answer becomes 1 or 0.
  AddFunction(parameters, Names::IsItemEquipped, [=](const Call& call) {
    const Shared<SerializableItem> worn = items->GetWornItemByKey(itemOf(call));
    return worn && Allows(call, Names::Rarity, worn->Rarity) && Allows(call, Names::Level, worn->Level);
  });
  AddFunction(parameters, Names::PickedItemsCount, [=](const Call& call) {
    return std::ranges::count_if(inventory->AllItems(), [&](const Shared<SerializableItem>& item) {
      return item->Key == itemOf(call) && item->Rarity == call.IntParams.at(Names::Rarity) &&
             item->Level == call.IntParams.at(Names::Level);
    });
  });
  AddFunction(parameters, Names::ItemCount, [=](const Call& call) {
    const PlayerProgress& run = *localDataBase->PlayerProgress;
    // Items looted or bought during a run are kept in lists apart from the inventory, so they are
    // added while one is going on; outside a run these lists are not counted.
    const int inRun = localDataBase->InGame
                          ? CountOwned(run.LootedInventoryItems, call) + CountOwned(run.PurchasedInventoryItems, call)
                          : 0;
    return CountOwned(inventory->PickedItems, call) + inRun;
  });
  // Stage is a string group, so ConvertIntGroup neither rounds nor clamps it before StringToInt
  // reads it. The force is that of the normal mode.
  AddFunction(parameters, Names::DropForce, [=](const Call& call) {
    return ForceFormulas::GetLevelCurrencyDropForce(self->_chestsInChaptersConfig,
                                                    Helpers::StringToInt(call.StringParams.at(Names::Stage)), false);
  });
}

int LootValueCalculatorService::GetStageReachedMax(bool isHardMode) const {
  if (VantoricCheat::Get()->UseStageReachedMax()) return VantoricCheat::Get()->StageReachedMax();
  return EventsHelper::ConvertLastUnlockedChapterIndexToAnalyticsValue(_saveGame, _stageLevelPresetsCollection,
                                                                       isHardMode);
}

int LootValueCalculatorService::GetSumRoomCompleteCounter(const Ref<LocalDataBase>& localDataBase) const {
  if (VantoricCheat::Get()->UseSumRoomComplete()) return VantoricCheat::Get()->SumRoomComplete();
  int completed = 0;
  // Adds the completions of each level index returned for the chapter: counters of 2, 0 and 5 give
  // 7.
  for (const int level : EventsHelper::GetLevelsIndexesParamForChapter(localDataBase, _stageLevelPresetsCollection)) {
    completed += _saveGame->AnalyticsData.GetRoomCounter(level).RoomCompleteCounter;
  }
  return completed;
}

}  // namespace torvane
