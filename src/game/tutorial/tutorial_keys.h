#pragma once

#include <string_view>

/// The keys of the menu's tutorials: each names its tutorial in the overlay's list, and the service's state while it
/// is on screen. Beside them, the keys of the tutorial rooms' hints.
namespace torvane::TutorialKeys {

inline constexpr char PickItem[] = "PickItem";
inline constexpr char PutOnStrongestItem[] = "PutOnStrongestItem";
inline constexpr char UpgradeLevelItem[] = "UpgradeLevelItem";
inline constexpr char UpgradeRarityItem[] = "UpgradeRarityItem";
inline constexpr char UpgradeStrongestItem[] = "UpgradeStrongestItem";
inline constexpr char UpgradeItemWarning[] = "UpgradeItemWarning";
inline constexpr char UpgradeItemWarningOtherSlot[] = "UpgradeItemWarningOtherSlot";
inline constexpr char DonateItemWarning[] = "DonateItemWarning";
inline constexpr char NewBlueprint[] = "NewBlueprint";
inline constexpr char OpenChest[] = "OpenChest";
inline constexpr char InstantLoot[] = "InstantLoot";
inline constexpr char Collection[] = "Collection";
inline constexpr char Talents[] = "Talents";
inline constexpr char Booster[] = "Booster";
inline constexpr char Guild[] = "Guild";
inline constexpr char GuildJoined[] = "GuildJoined";
inline constexpr char RotationalMode[] = "RotationalMode";
inline constexpr char RotationalGoldRush[] = "RotationalGoldRush";
inline constexpr char RotationalDungeon[] = "RotationalDungeon";
inline constexpr char RotationalPortals[] = "RotationalPortals";
inline constexpr char HardMode[] = "HardMode";
inline constexpr char ForceToPlay[] = "ForceToPlay";
inline constexpr char NotEnoughResourcesToShop[] = "NotEnoughResourcesToShop";
inline constexpr char NotEnoughResourcesToFight[] = "NotEnoughResourcesToFight";

/// The hints of the tutorial rooms, each under its room's index: to walk on with the stick swiped up, to cast the
/// spell gun, to walk on with the stick swiped up and to the left, and to swipe up and to the right.
inline constexpr char WalkUpRoom[] = "0";
inline constexpr char SpellGunRoom[] = "1";
inline constexpr char WalkUpLeftRoom[] = "2";
inline constexpr char SwipeUpRightRoom[] = "3";
inline constexpr std::string_view RoomHints[] = {WalkUpRoom, SpellGunRoom, WalkUpLeftRoom, SwipeUpRightRoom};

}  // namespace torvane::TutorialKeys
