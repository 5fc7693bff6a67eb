/*
 * Gathers event paths as compile-time strings, which convert to the views that the sound manager
 * takes. They are inline, so many sources can include them without clashing definitions. Nothing
 * here checks that an event exists: a mistyped path still compiles, and the manager logs a warning
 * and plays nothing if the engine lacks it. GetLootBox is a prefix, not an event, and ends in a
 * slash, so a key of "GetItem" added to it gives the same path as the GetItem constant.
 */
#pragma once

#include <string_view>

/// The sound events that code plays by name.
namespace torvane::SoundsVariables {

inline constexpr char Click[] = "event:/UI/Click";
inline constexpr char ClickRecipe[] = "event:/UI/ClickRecipe";
inline constexpr char Click2[] = "event:/UI/Click2";
inline constexpr char Advice[] = "event:/UI/Advice";
inline constexpr char WearItem[] = "event:/UI/WearItem";
inline constexpr char EmpowerItem[] = "event:/UI/EmpowerItem";
inline constexpr char SellItem[] = "event:/UI/SellItem";
inline constexpr char ChargeItem[] = "event:/UI/ChargeItem";
// The words are swapped between name and path here, LockItem against ItemLock, but not in
// ItemUnlock below. Search by path when tracing a sound from a log line, since the log shows
// paths.
inline constexpr char LockItem[] = "event:/UI/ItemLock";
inline constexpr char ItemUnlock[] = "event:/UI/ItemUnlock";
inline constexpr char UpgradeItem[] = "event:/UI/UpgradeItem";
inline constexpr char UpgradeItemStar[] = "event:/UI/UpgradeItemStar";
inline constexpr char MainMenuOpen[] = "event:/UI/MainMenuOpen";
inline constexpr char GameplayLoaded[] = "event:/UI/GameplayLoaded";
inline constexpr char MenuPageChanged[] = "event:/UI/MenuPageChanged";
inline constexpr char TalentUpgraded[] = "event:/UI/TalentUpgraded";
inline constexpr char GemDrop[] = "event:/UI/GemDrop";
inline constexpr char GemPickup[] = "event:/UI/GemPickup";
inline constexpr char GoldDrop[] = "event:/UI/GoldDrop";
inline constexpr char GoldPickup[] = "event:/UI/GoldPickup";
inline constexpr char RuneDrop[] = "event:/UI/RuneDrop";
inline constexpr char RunePickup[] = "event:/UI/RunePickup";
// The path says ShardAbyss where the constant says only Abyss, and the same holds for the pickup
// below.
inline constexpr char AbyssDrop[] = "event:/UI/ShardAbyssDrop";
inline constexpr char AbyssPickup[] = "event:/UI/ShardAbyssPickup";
inline constexpr char InstantLootDig[] = "event:/UI/InstantLootDig";

// These sit one level deeper, under UI/GamePlayUI, so the folder must stay in the path.
inline constexpr char SkillOpen[] = "event:/UI/GamePlayUI/SkillOpen";
inline constexpr char ReviveScreenOpen[] = "event:/UI/GamePlayUI/ReviveScreenOpen";
inline constexpr char ReviveTimeTick[] = "event:/UI/GamePlayUI/ReviveTimeTick";
inline constexpr char PriestessScreenOpen[] = "event:/UI/GamePlayUI/PriestessScreenOpen";
inline constexpr char DevilScreenOpen[] = "event:/UI/GamePlayUI/DevilScreenOpen";
inline constexpr char SharperScreenOpen[] = "event:/UI/GamePlayUI/SharperScreenOpen";
inline constexpr char CardShuffle[] = "event:/UI/GamePlayUI/CardShuffle";
inline constexpr char GetCard[] = "event:/UI/GamePlayUI/GetCard";

// Music goes to PlayBackGround, which replaces the track that is playing. Passed to OneShotSound
// instead, a track would start at the effects volume, and the manager would keep no instance with
// which to stop it alone.
inline constexpr char BackMusic[] = "event:/Music/BackMusicDazo";
// The menu's track also has BackMusic in its path, so only the ending tells it from the one above.
inline constexpr char MenuMusic[] = "event:/Music/BackMusicFable";
inline constexpr char BossFight[] = "event:/Music/BossFight";

// The death cries share this Game folder but have no constants here. GetPlayerDeathSoundKey holds
// their paths, so a change to those is made in its source.
inline constexpr char Zap[] = "event:/Game/Zap";
inline constexpr char LevelUp[] = "event:/Game/LevelUp";
// The path ends in a 2 that the name leaves out, so a path built from the constant's name would
// not match it.
inline constexpr char FootStep[] = "event:/Game/FootStep2";
inline constexpr char BulletHit[] = "event:/Game/BulletHit";
// The shortest of three similar paths: Drop, EnemyCoinDrop and EnemyDrop are separate events, and
// each has its own constant.
inline constexpr char LootDrop[] = "event:/Game/Drop";
inline constexpr char ArenaStart[] = "event:/Game/ArenaStart";
inline constexpr char BossPresentation[] = "event:/Game/BossPresentation";
// The three shots drop the word Shot in their paths, which end in Pistol, Rifle1 and Muscet. The
// spelling of the last is part of the path that is looked up, so it must match the event letter
// for letter.
inline constexpr char PistolShot[] = "event:/Game/Pistol";
inline constexpr char RifleShot[] = "event:/Game/Rifle1";
inline constexpr char MusketShot[] = "event:/Game/Muscet";
// This path and the next use underscores, unlike their neighbours.
inline constexpr char DamageSmall[] = "event:/Game/Damage_small";
inline constexpr char MagicStick[] = "event:/Game/Magic_stick";
inline constexpr char OpenGate[] = "event:/Game/OpenGate";
inline constexpr char PlayerProjectileHit[] = "event:/Game/PlayerProjectileHit";
// The bonus sounds of the priestess and the trainer lie in a further NPC folder, and their paths
// end in FXGetBonus.
inline constexpr char PriestessBonus[] = "event:/Game/NPC/PriestessFXGetBonus";
inline constexpr char TrainerBonus[] = "event:/Game/NPC/TrainerFXGetBonus";
inline constexpr char PlayerBodyHit[] = "event:/Game/PlayerBodyHit";
inline constexpr char EnemyCoinDrop[] = "event:/Game/EnemyCoinDrop";
inline constexpr char EnemyDrop[] = "event:/Game/EnemyDrop";
inline constexpr char PortalEnter[] = "event:/Game/PortalEnter";
inline constexpr char PortalExit[] = "event:/Game/PortalExit";
inline constexpr char PortalChange[] = "event:/Game/PortalChange";
inline constexpr char PortalUnlock[] = "event:/Game/PortalUnlock";

inline constexpr char GetWoodenLootBox[] = "event:/LootBoxes/GetWoodenLootBox";
// The default box uses the path of the silver one, so a change to that event is heard wherever
// this constant is played.
inline constexpr char GetDefaultLootBox[] = "event:/LootBoxes/GetSilverLootBox";
inline constexpr char GetItem[] = "event:/LootBoxes/GetItem";
// Each of these four paths is the general GetItem path with a rarity added, but each is an event
// in its own right: if one is missing, OneShotSound does not drop back to the general one. A
// caller that wants that must use PlayOneShotWithFallback.
inline constexpr char GetItemCommon[] = "event:/LootBoxes/GetItemCommon";
inline constexpr char GetItemRare[] = "event:/LootBoxes/GetItemRare";
inline constexpr char GetItemEpic[] = "event:/LootBoxes/GetItemEpic";
inline constexpr char GetItemLegendary[] = "event:/LootBoxes/GetItemLegendary";
inline constexpr char GetConsumable[] = "event:/LootBoxes/GetConsumable";
inline constexpr char GetConsumableGold[] = "event:/LootBoxes/GetConsumableGold";
// The path has the plural Gems, as the abyss crystal's has Crystals, while both constants are
// singular.
inline constexpr char GetConsumableGem[] = "event:/LootBoxes/GetConsumableGems";
inline constexpr char GetConsumableWeaponRunes[] = "event:/LootBoxes/GetConsumableWeaponRunes";
inline constexpr char GetConsumableArmorRunes[] = "event:/LootBoxes/GetConsumableArmorRunes";
inline constexpr char GetConsumablePetRunes[] = "event:/LootBoxes/GetConsumablePetRunes";
inline constexpr char GetConsumableAbyssCrystal[] = "event:/LootBoxes/GetConsumableAbyssCrystals";
inline constexpr char GetConsumableSilverKeys[] = "event:/LootBoxes/GetConsumableSilverKeys";
inline constexpr char RewardScreenOpen[] = "event:/LootBoxes/RewardScreenOpen";
inline constexpr char ShopItemClick[] = "event:/LootBoxes/ShopItemClick";
inline constexpr char ShopOfferClick[] = "event:/LootBoxes/ShopOfferClick";
inline constexpr char ChapterRewards[] = "event:/LootBoxes/ChapterRewards";
/// A chest's sound key goes after this.
inline constexpr char GetLootBox[] = "event:/LootBoxes/";

// The battle pass has a folder of its own inside LootBoxes, so these paths cannot be made from
// GetLootBox and the last part alone.
inline constexpr char BattlePassLevelUp[] = "event:/LootBoxes/BattlePass/BattlePassLevelUp";
// Standart is spelt this way in both the name and the path. The name can be changed freely along
// with its uses, but the path has to agree with the event.
inline constexpr char BattlePassItemStandart[] = "event:/LootBoxes/BattlePass/BattlePassItemStandart";
inline constexpr char BattlePassItemPremium[] = "event:/LootBoxes/BattlePass/BattlePassItemPremium";
inline constexpr char BuyBattlePassButton[] = "event:/LootBoxes/BattlePass/BuyBattlePassButton";
inline constexpr char OpenBattlePass[] = "event:/LootBoxes/BattlePass/OpenBattlePass";
inline constexpr char SwipeBPToNextReward[] = "event:/LootBoxes/BattlePass/SwipeBPToNextReward";

// In this group the last part of the path is the same as the constant's name.
inline constexpr char BoltAbility[] = "event:/PassiveAbilities/BoltAbility";
inline constexpr char ExtraLifeAbility[] = "event:/PassiveAbilities/ExtraLifeAbility";
inline constexpr char FireShotAbility[] = "event:/PassiveAbilities/FireShotAbility";
inline constexpr char FreezeAbility[] = "event:/PassiveAbilities/FreezeAbility";
inline constexpr char HeadshotAbility[] = "event:/PassiveAbilities/HeadshotAbility";
inline constexpr char PoisonShotAbility[] = "event:/PassiveAbilities/PoisonShotAbility";
inline constexpr char HeavyWeaponInstantCdAbility[] = "event:/PassiveAbilities/HeavyWeaponInstantCdAbility";
inline constexpr char MagicWeaponInstantCdAbility[] = "event:/PassiveAbilities/MagicWeaponInstantCdAbility";

// The name and the path share the spelling Studen, and only the path decides which event plays.
inline constexpr char MagicStudenSet[] = "event:/ItemSets/MagicStudenSet";

inline constexpr char WarChain[] = "event:/MeleeWeapon/WarChain";

inline constexpr char CerataBoomerang[] = "event:/ThrowWeapon/CerataBoomerang";

/// The cry of a hero of that character type.
std::string_view GetPlayerDeathSoundKey(std::string_view characterType);

}  // namespace torvane::SoundsVariables
