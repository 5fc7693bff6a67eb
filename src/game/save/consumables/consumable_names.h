/*
 * Gives consumables their string keys, lists them in two ordered tables, and declares the
 * questions that can be asked of a key. The constants are plain strings, so a key compares by its
 * exact spelling, capitals included. The family and rarity questions are answered from the order
 * of `RarityConsumableTypes`, whereas chest keys, boosters and the amulet are matched by name.
 * `ConsumablesInfo` uses the same constants to find the counter behind a key, though some keys
 * here have no counter there.
 */
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace torvane {

// Declared without its values, which is enough to pass it by value, since a scoped enum has `int`
// beneath it unless told otherwise.
enum class BoosterType;

/// The keys by which tables, loot rows, offers and analytics name consumables.
namespace ConsumableNames {

// `ConsumablesInfo` keeps no counter under this key: reading it there by name gives 0, and setting
// it does nothing.
inline constexpr char Coin[] = "Coin";
inline constexpr char Gold[] = "Gold";
// The one amount that `ConsumablesInfo` keeps as a fraction; the others are whole numbers.
inline constexpr char Gems[] = "Gems";
inline constexpr char Energy[] = "Energy";
inline constexpr char TalentPoints[] = "TalentPoints";
inline constexpr char QuestMedals[] = "QuestMedals";
inline constexpr char BattlePassTokens[] = "BattlePassTokens";
// The five rarities of a family run common, uncommon, rare, epic, legend, and a rarity number from
// 0 to 4 counts along them. A sixth would need a new `kRarityCount` in both source files as well
// as a new row in each family.
inline constexpr char BlueprintAttackCommon[] = "BlueprintAttackCommon";
inline constexpr char BlueprintAttackUncommon[] = "BlueprintAttackUncommon";
inline constexpr char BlueprintAttackRare[] = "BlueprintAttackRare";
inline constexpr char BlueprintAttackEpic[] = "BlueprintAttackEpic";
inline constexpr char BlueprintAttackLegend[] = "BlueprintAttackLegend";
inline constexpr char BlueprintDefenseCommon[] = "BlueprintDefenseCommon";
inline constexpr char BlueprintDefenseUncommon[] = "BlueprintDefenseUncommon";
inline constexpr char BlueprintDefenseRare[] = "BlueprintDefenseRare";
inline constexpr char BlueprintDefenseEpic[] = "BlueprintDefenseEpic";
inline constexpr char BlueprintDefenseLegend[] = "BlueprintDefenseLegend";
// Ores share the rarity numbers of blueprints, but no item type leads to them:
// `GetBlueprintByItemTypeAndRare` returns attack or defense blueprints only.
inline constexpr char OreCommon[] = "OreCommon";
inline constexpr char OreUncommon[] = "OreUncommon";
inline constexpr char OreRare[] = "OreRare";
inline constexpr char OreEpic[] = "OreEpic";
inline constexpr char OreLegend[] = "OreLegend";
// Not to be confused with `SilverKeys`, which is a key of its own and which `IsChestKey` does not
// accept.
inline constexpr char SilverChestKeys[] = "SilverChestKeys";
inline constexpr char EpicChestKeys[] = "EpicChestKeys";
inline constexpr char RevivalPotion[] = "RevivalPotion";
// Its counter holds at most 1, so adding a second ticket leaves one.
inline constexpr char ChallengeTicket[] = "ChallengeTicket";
// Has a counter like its neighbours, yet `ConsumablesInfo::IsStringConsumable` answers false for
// it.
inline constexpr char PortalTicket[] = "PortalTicket";
inline constexpr char InstantLootToken[] = "InstantLootToken";
// The three boosters are numbered from 1 by `BoosterType`, in the order attack, defense, support.
inline constexpr char BoosterAttack[] = "BoosterAttack";
inline constexpr char BoosterDefense[] = "BoosterDefense";
inline constexpr char BoosterSupport[] = "BoosterSupport";
// `ConsumablesInfo::ApplyBoosterPack` turns each pack into one booster of each of the three kinds.
inline constexpr char BoosterPack[] = "BoosterPack";
// Does not say which tournament the score belongs to. `ConsumablesInfo` keeps that beside the
// amount, and `GetNotNullValue` joins the two with an underscore.
inline constexpr char EventTournamentScore[] = "EventTournamentScore";
inline constexpr char GuildCoins[] = "GuildCoins";
// Has a counter, but is absent from `ConsumableTypes`, as are the event experience keys below.
inline constexpr char GuildActivityPoints[] = "GuildActivityPoints";
inline constexpr char BossLairPoints[] = "BossLairPoints";
// The capitals differ from the constant's name and from the spelling under which the amount is
// saved. Lookups by key want exactly this one, so changing it would break them for data that holds
// it.
inline constexpr char NewbieEventExp[] = "Newbieeventexp";
inline constexpr char ValentinesDayEventExp[] = "ValentinesDayEventExp";
inline constexpr char StPatricksEventExp[] = "StPatricksEventExp";
inline constexpr char EasterEventExp[] = "EasterEventExp";
// Saved by `ConsumablesInfo`, but out of reach of its lookups by name and of its arithmetic.
inline constexpr char SilverKeys[] = "SilverKeys";
// Like `NoAdsAmulet` below, a key without a counter in `ConsumablesInfo`.
inline constexpr char Experience[] = "Experience";
inline constexpr char NoAdsAmulet[] = "NoAdsAmulet";

/// A reward screen plays the sound of the first of these that it shows.
inline constexpr auto ConsumableTypes = std::to_array<std::string_view>({Coin,
                                                                         Gold,
                                                                         Gems,
                                                                         Energy,
                                                                         TalentPoints,
                                                                         QuestMedals,
                                                                         BattlePassTokens,
                                                                         BlueprintAttackCommon,
                                                                         BlueprintAttackUncommon,
                                                                         BlueprintAttackRare,
                                                                         BlueprintAttackEpic,
                                                                         BlueprintAttackLegend,
                                                                         BlueprintDefenseCommon,
                                                                         BlueprintDefenseUncommon,
                                                                         BlueprintDefenseRare,
                                                                         BlueprintDefenseEpic,
                                                                         BlueprintDefenseLegend,
                                                                         OreCommon,
                                                                         OreUncommon,
                                                                         OreRare,
                                                                         OreEpic,
                                                                         OreLegend,
                                                                         SilverChestKeys,
                                                                         EpicChestKeys,
                                                                         RevivalPotion,
                                                                         ChallengeTicket,
                                                                         PortalTicket,
                                                                         InstantLootToken,
                                                                         BoosterAttack,
                                                                         BoosterDefense,
                                                                         BoosterSupport,
                                                                         BoosterPack,
                                                                         EventTournamentScore,
                                                                         GuildCoins,
                                                                         BossLairPoints});

/// Attack blueprints, defense blueprints and ores, each from common to legend.
inline constexpr auto RarityConsumableTypes = std::to_array<std::string_view>(
    {BlueprintAttackCommon, BlueprintAttackUncommon, BlueprintAttackRare, BlueprintAttackEpic, BlueprintAttackLegend,
     BlueprintDefenseCommon, BlueprintDefenseUncommon, BlueprintDefenseRare, BlueprintDefenseEpic,
     BlueprintDefenseLegend, OreCommon, OreUncommon, OreRare, OreEpic, OreLegend});

// True for the 15 keys of `RarityConsumableTypes`, which are also those for which
// `GetRarityConsumable` gives 0 or more.
bool IsRarityConsumableType(std::string_view consumableName);
/// 0 to 4 for a blueprint or an ore, else -1.
int GetRarityConsumable(std::string_view consumableName);
bool IsChestKey(std::string_view consumableName);
// True for both blueprint families and false for ores, though all three carry a rarity.
bool IsBlueprint(std::string_view consumableName);
bool IsAttackBlueprint(std::string_view consumableName);
bool IsDefenseBlueprint(std::string_view consumableName);
bool IsOre(std::string_view consumableName);
/// The three kinds, not the pack.
bool IsBooster(std::string_view consumableName);
bool IsNoAdsAmulet(std::string_view consumableName);

/// Attack blueprints serve weapons and pets; defense blueprints serve armour.
bool BlueprintEqualItemType(std::string_view consumableName, std::string_view itemType);
/// Empty for an unknown type or rarity.
std::string GetBlueprintByItemTypeAndRare(std::string_view itemType, int rarity);
// Empty for 0, which means no booster, and for numbers beyond the three kinds.
std::string BoosterTypeToName(BoosterType boosterType);

}  // namespace ConsumableNames

/// The keys of consumables that can no longer be earned.
namespace RemovedConsumableNames {
// Amounts of these four are still saved and still count in `IsNotEmpty` and `IsEnoughFor`, so the
// keys have to stay. `GetConsumable` gives 0 for them, as its lookup covers only the counters that
// can be set.
inline constexpr char WeaponRunes[] = "WeaponRunes";
inline constexpr char ArmorRunes[] = "ArmorRunes";
inline constexpr char PetRunes[] = "PetRunes";
inline constexpr char AbyssCrystals[] = "AbyssCrystals";
}  // namespace RemovedConsumableNames

}  // namespace torvane
