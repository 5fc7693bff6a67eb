/*
 * Gives code one spelling for each name that loot expressions use, so that a mistyped identifier
 * fails to compile where a mistyped text would just not match. The values are data: expressions
 * contain the same texts, so changing one here means changing the expressions as well.
 * IsParamToLog, at the end, selects parameters by full name or by one prefix and reuses these
 * constants where there is one.
 */
#pragma once

#include <algorithm>
#include <string_view>

namespace torvane {

/// The names that loot expressions use for parameters, functions and groups.
namespace LootConstants {

// Each constant is a char array, so == between two of them compares addresses; wrap one in a
// std::string_view to compare the texts. Being inline, each is a single object shared by all the
// sources that include it.
inline constexpr char DropForceMax[] = "DropForceMax";
inline constexpr char DropForceMaxHardMode[] = "DropForceMaxHardMode";
inline constexpr char PreviousDropForce[] = "PreviousDropForce";
inline constexpr char PreviousDropForceHardMode[] = "PreviousDropForceHardMode";
inline constexpr char MaxForceLevel[] = "MaxForceLevel";
inline constexpr char LevelForce[] = "LevelForce";
// Case matters to FindCalls and IsParamToLog, although EvaluateInfix ignores it. The evaluator
// knows none of these names: one still in its text fails where a number was expected, so values
// have to be put in beforehand.
inline constexpr char STAGE_CURRENT[] = "STAGE_CURRENT";
inline constexpr char CurrencyDropForce[] = "CurrencyDropForce";
inline constexpr char CurrencyDropForceHardMode[] = "CurrencyDropForceHardMode";
inline constexpr char PlayerHPPercent[] = "PlayerHPPercent";
inline constexpr char PlayerForce[] = "PlayerForce";
inline constexpr char STAGE_REACHED_MAX[] = "STAGE_REACHED_MAX";
inline constexpr char HARDMODE_REACHED_MAX[] = "HARDMODE_REACHED_MAX";
inline constexpr char LevelIndex[] = "LevelIndex";
inline constexpr char LevelIndexMax[] = "LevelIndexMax";
// The Wallet and Gain names share the same five endings, and IsParamToLog lists all ten. A further
// currency is logged only once its names are added there too.
inline constexpr char WalletGold[] = "WalletGold";
inline constexpr char WalletWRunes[] = "WalletWRunes";
inline constexpr char WalletARunes[] = "WalletARunes";
inline constexpr char WalletPRunes[] = "WalletPRunes";
inline constexpr char WalletShard[] = "WalletShard";
inline constexpr char GainGold[] = "GainGold";
inline constexpr char GainWRunes[] = "GainWRunes";
inline constexpr char GainARunes[] = "GainARunes";
inline constexpr char GainPRunes[] = "GainPRunes";
inline constexpr char GainShard[] = "GainShard";
inline constexpr char SumRoomComplete[] = "SumRoomComplete";
inline constexpr char CoreLevel[] = "CoreLevel";
inline constexpr char UsedRoomsList[] = "UsedRoomsList";
inline constexpr char WornEffectedItems[] = "WornEffectedItems";
inline constexpr char PickedItemsCount[] = "PickedItemsCount";
inline constexpr char SlotItemsCount[] = "SlotItemsCount";
inline constexpr char IsInCollection[] = "IsInCollection";
inline constexpr char EpicChestOpening[] = "EpicChestOpening";
inline constexpr char CURRENT_PORTAL_INDEX[] = "CURRENT_PORTAL_INDEX";
inline constexpr char PORTAL_REACHED_MAX[] = "PORTAL_REACHED_MAX";
inline constexpr char IsFirstPlayPortal[] = "IsFirstPlayPortal";
// Unlike the names around it, this one's text differs from its identifier, so search expressions
// for Treward.
inline constexpr char TimeRewardChestsCount[] = "Treward";
inline constexpr char Rarity[] = "Rarity";
inline constexpr char Level[] = "Level";
// Short names such as this one also begin longer ones. FindCalls copes by requiring a { directly
// after the name: looking for Slot, it passes over SlotItemsCount{...}.
inline constexpr char Slot[] = "Slot";
inline constexpr char Resource[] = "Resource";
inline constexpr char Item[] = "Item";
inline constexpr char Count[] = "Count";
inline constexpr char View[] = "View";
inline constexpr char Icon[] = "Icon";
inline constexpr char Tooltip[] = "Tooltip";
inline constexpr char ProductId[] = "ProductId";
inline constexpr char Group[] = "Group";
inline constexpr char Stage[] = "Stage";
inline constexpr char DisassemblingItem_ItemID[] = "DisassemblingItem_ItemID";
inline constexpr char DisassemblingItem_Rarity[] = "DisassemblingItem_Rarity";
inline constexpr char DisassemblingItem_Level[] = "DisassemblingItem_Level";
inline constexpr char DisassemblingItem_Slot[] = "DisassemblingItem_Slot";
inline constexpr char SlotCoefficient[] = "SlotCoefficient";
inline constexpr char EquipForce[] = "EquipForce";
inline constexpr char InventoryEquipForce[] = "InventoryEquipForce";
inline constexpr char ShopLotBought[] = "ShopLotBought";
// This bare name is not logged; IsParamToLog wants the underscore after it.
inline constexpr char ActualPrice[] = "ActualPrice";
inline constexpr char EquippedItemLevel[] = "EquippedItemLevel";
inline constexpr char EquippedItemRarity[] = "EquippedItemRarity";
inline constexpr char IsItemEquipped[] = "IsItemEquipped";
inline constexpr char ItemCount[] = "ItemCount";
inline constexpr char DropForce[] = "DropForce";
inline constexpr char STAGE_TOURNAMENT_GROUP[] = "STAGE_TOURNAMENT_GROUP";
inline constexpr char WaveNumber[] = "WaveNumber";
inline constexpr char DaysSinceNewbieEventStarted[] = "DaysSinceNewbieEventStarted";
inline constexpr char ViewSharpList[] = "ViewSharpList";
/// Follows a function's name in the key under which it is registered.
inline constexpr char ParamsPattern[] = R"((\{(.+?)\})+)";

/// Whether the balancing log lists a parameter.
inline bool IsParamToLog(std::string_view paramName) {
  // The entries written as literals have no constant above. As string_views, the entries are
  // compared by content and not by address.
  constexpr std::string_view kParamsToLog[] = {CurrencyDropForce, CurrencyDropForceHardMode,
                                               PlayerHPPercent,   MaxForceLevel,
                                               GainGold,          GainWRunes,
                                               GainARunes,        GainPRunes,
                                               GainShard,         WalletGold,
                                               WalletWRunes,      WalletARunes,
                                               WalletPRunes,      WalletShard,
                                               "CountVeryDark",   "PlayInChapter",
                                               "PlayInHard",      LevelIndex,
                                               "CountDemon",      "CountSharp",
                                               CoreLevel,         "CountDark",
                                               WornEffectedItems};
  // The prefix admits a whole family of names, whatever their endings. All others must match in
  // full, so LevelIndex is logged and LevelIndexMax is not.
  return paramName.starts_with("ActualPrice_") || Contains(kParamsToLog, paramName);
}

}  // namespace LootConstants

}  // namespace torvane
