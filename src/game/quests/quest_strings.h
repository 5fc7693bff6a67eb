/*
 * Holds the texts that quest code uses as trigger keys and as trigger or condition values, and
 * declares the conversions that turn two enumerations into such texts. Quest definitions carry
 * their keys and values as plain strings, so a match depends on the exact spelling here. Changing
 * a text without changing the definitions that use it makes their conditions fail without an
 * error.
 */
#pragma once

#include <string>

namespace torvane {

// Declared without their enumerators, which spares includers the headers that define them. This
// works because a scoped enumeration has `int` beneath it unless told otherwise, so the full
// definitions must keep that type.
enum class GameModeState;
enum class LootBoxSource;

/// The keys and values of quest triggers.
namespace QuestStrings {

// These are character arrays. Comparing one with a `std::string` compares the text, but `==`
// between two of the constants would compare addresses.
inline constexpr char Kill[] = "Kill";
inline constexpr char WeaponType[] = "WeaponType";
inline constexpr char EnterGame[] = "EnterGame";
inline constexpr char CoreLevel[] = "CoreLevel";
inline constexpr char MetaLevel[] = "MetaLevel";
inline constexpr char EnemyType[] = "EnemyType";
// Sent with the item's type as its value. A level upgrade adds `ItemLevel` and `AddedLevel` to it,
// a rarity upgrade adds `ItemRarity`.
inline constexpr char ItemUpgrade[] = "ItemUpgrade";
inline constexpr char ItemCraft[] = "ItemCraft";
inline constexpr char ItemSold[] = "ItemSold";
inline constexpr char ItemPicked[] = "ItemPicked";
inline constexpr char ItemPickedInGame[] = "ItemPickedInGame";
// Goes with `ItemPickedInGame` in place of `ItemRarity`, so a condition on one of the two rarity
// keys does not see the other.
inline constexpr char ItemRarityInGame[] = "ItemRarityInGame";
inline constexpr char ItemRarity[] = "ItemRarity";
inline constexpr char ItemLevel[] = "ItemLevel";
// The levels gained by one upgrade, not the level reached: from 4 to 7 it is "3".
inline constexpr char AddedLevel[] = "AddedLevel";
// A threshold that the counted worn items reach, not the rarity of one item. `EquippedItemLevel`
// works alike.
inline constexpr char EquippedItemRarity[] = "EquippedItemRarity";
inline constexpr char EquippedItemLevel[] = "EquippedItemLevel";
// Its value is a number of worn items, sent together with either `EquippedItemRarity` or
// `EquippedItemLevel`.
inline constexpr char EquippedItemCount[] = "EquippedItemCount";
inline constexpr char ItemName[] = "ItemName";
inline constexpr char InteractNPC[] = "InteractNPC";
inline constexpr char TakeDamage[] = "TakeDamage";
inline constexpr char DealDamage[] = "DealDamage";
inline constexpr char Chapter[] = "Chapter";
inline constexpr char ClearRoom[] = "ClearRoom";
inline constexpr char RoomFinished[] = "RoomFinished";
inline constexpr char StageCurrent[] = "StageCurrent";
inline constexpr char LevelIndexMax[] = "LevelIndexMax";
inline constexpr char GameMode[] = "GameMode";
inline constexpr char GameStarted[] = "GameStarted";
inline constexpr char LegendaryItems[] = "LegendaryItems";
inline constexpr char EpicItems[] = "EpicItems";
// Carries the new level as a decimal text, so a condition of "10+" holds from level 10 upwards.
inline constexpr char AccountLevel[] = "AccountLevel";
inline constexpr char GameFinished[] = "GameFinished";
inline constexpr char AdWatched[] = "AdWatched";
inline constexpr char LootBoxOpened[] = "LootBoxOpened";
// Inside this namespace the constant hides the enumeration of the same name, which must be written
// `torvane::LootBoxSource` here.
inline constexpr char LootBoxSource[] = "LootBoxSource";
inline constexpr char OpenFreeChest[] = "OpenFreeChest";
inline constexpr char RotationalModeName[] = "RotationalModeName";
inline constexpr char GuildMode[] = "GuildMode";
inline constexpr char JoinGuild[] = "JoinGuild";
inline constexpr char EarnGold[] = "EarnGold";
inline constexpr char EarnGems[] = "EarnGems";
inline constexpr char EarnEnergy[] = "EarnEnergy";
inline constexpr char EarnAbyssCrystals[] = "EarnAbyssCrystals";
inline constexpr char EarnPetRunes[] = "EarnPetRunes";
inline constexpr char EarnArmorRunes[] = "EarnArmorRunes";
inline constexpr char EarnWeaponRunes[] = "EarnWeaponRunes";
inline constexpr char EarnTalentPoints[] = "EarnTalentPoints";
inline constexpr char EarnMedals[] = "EarnMedals";
inline constexpr char EarnSilverKeys[] = "EarnSilverKeys";
inline constexpr char GetFreeConsumables[] = "GetFreeConsumables";
inline constexpr char EarnBattlePassTokens[] = "EarnBattlePassTokens";
inline constexpr char TalentUpgrade[] = "TalentUpgrade";
inline constexpr char SpendGold[] = "SpendGold";
inline constexpr char SpendGems[] = "SpendGems";
inline constexpr char SpendEnergy[] = "SpendEnergy";
inline constexpr char SpendAbyssCrystals[] = "SpendAbyssCrystals";
inline constexpr char SpendPetRunes[] = "SpendPetRunes";
inline constexpr char SpendArmorRunes[] = "SpendArmorRunes";
inline constexpr char SpendWeaponRunes[] = "SpendWeaponRunes";
inline constexpr char SpendTalentPoints[] = "SpendTalentPoints";
inline constexpr char SpendMedals[] = "SpendMedals";
inline constexpr char SpendSilverKeys[] = "SpendSilverKeys";
inline constexpr char SpendBattlePassTokens[] = "SpendBattlePassTokens";
// As a condition's value it accepts whatever the trigger holds, provided that the trigger is
// present.
inline constexpr char Any[] = "Any";
// As a condition's value it compares nothing and takes the trigger's value as the amount: a
// trigger of "250" yields 250.
inline constexpr char Count[] = "Count";
inline constexpr char Devil[] = "Devil";
inline constexpr char Shrine[] = "Shrine";
inline constexpr char Sharper[] = "Sharper";
inline constexpr char AdsSharper[] = "AdsSharper";
inline constexpr char BossSharper[] = "BossSharper";
// The text that `ToQuestString` gives for `LootBoxSource::DarkSharper`. Conditions must use this
// exact spelling.
inline constexpr char DarkShaprer[] = "DarkShaprer";
inline constexpr char BadDarkSharper[] = "BadDarkSharper";
inline constexpr char Gunsmith[] = "Gunsmith";
inline constexpr char ElementalEffect[] = "ElementalEffect";
inline constexpr char Lightning[] = "Lightning";
inline constexpr char Poison[] = "Poison";
inline constexpr char Freeze[] = "Freeze";
inline constexpr char Ignite[] = "Ignite";
inline constexpr char PlayerRevive[] = "PlayerRevive";
inline constexpr char InGame[] = "InGame";
inline constexpr char Rarity[] = "Rarity";
inline constexpr char Day[] = "Day";
inline constexpr char EventTaskCompleted[] = "EventTaskCompleted";
inline constexpr char All[] = "All";
inline constexpr char SpendBooster[] = "SpendBooster";
inline constexpr char DailyQuestCompleted[] = "DailyQuestCompleted";
inline constexpr char Die[] = "Die";
// The `Game` prefix belongs to the constant only. `ToQuestString` gives the bare enumerator name,
// such as "Normal", and the text has to equal that.
inline constexpr char GameNormal[] = "Normal";
inline constexpr char GameDemo[] = "Demo";
inline constexpr char GameDemoWithoutRecords[] = "DemoWithoutRecords";
inline constexpr char GameTutorial[] = "Tutorial";
inline constexpr char GamePrologue[] = "Prologue";
inline constexpr char GameUndefined[] = "Undefined";
inline constexpr char GameRotational[] = "Rotational";
// From here on the `LootBox` prefix is likewise missing from the texts; `LootBoxSource::Present`
// becomes "Present".
inline constexpr char LootBoxPresent[] = "Present";
inline constexpr char LootBoxBoss[] = "Boss";
// Stands for a group of sources rather than for one enumerator.
inline constexpr char LootBoxDungeon[] = "Dungeon";
inline constexpr char LootBoxForChapterLevel[] = "ChapterLevelReward";
inline constexpr char LootBoxShop[] = "Shop";
inline constexpr char LootBoxQuest[] = "Quest";
inline constexpr char LootBoxPlayerLevelUp[] = "PlayerLevelUp";
inline constexpr char LootBoxBattlePass[] = "BattlePass";
inline constexpr char LootBoxGuild[] = "Guild";
inline constexpr char LootBoxCheat[] = "Cheat";

}  // namespace QuestStrings

/// The trigger texts of enumerations. A value that has none throws `std::out_of_range`.
namespace EnumExtensions {
std::string ToQuestString(GameModeState me);
std::string ToQuestString(LootBoxSource me);
}  // namespace EnumExtensions

}  // namespace torvane
