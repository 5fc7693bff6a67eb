/*
 * Holds localization keys as compile-time constants, and maps resource names to their keys. The
 * constants are of three kinds: names of groups, patterns with a {0} slot to be filled by
 * formatting, and complete keys. The lookup function uses only the table of pairs, not the
 * constants, so the strings that occur in both have to be kept equal by hand.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

/// The groups of terms, the patterns of derived keys, and keys that several features show.
namespace torvane::LocalizationAliases {

// A group goes before the key in a term: TranslationCache joins the group "tooltips" and the key
// "sword" into "tooltips/sword". The constants are inline, so including this header in many source
// files still gives one definition of each.
inline constexpr char TooltipsGroup[] = "tooltips";
inline constexpr char EnemyPresentation[] = "enemy_presentation";
inline constexpr char SkillsGroup[] = "skills";
inline constexpr char TutorialGroup[] = "tutorial_text";
inline constexpr char AbilitiesGroup[] = "abilities";
inline constexpr char QuestsGroup[] = "quests";
inline constexpr char EventTournamentGroup[] = "event_tournament";
inline constexpr char NotificationsGroup[] = "notifications";
inline constexpr char ThemedEvents[] = "events";
inline constexpr char DownloadingContent[] = "downloading_content";
inline constexpr char LoadingResources[] = "loading_resources";
inline constexpr char NeedDownloadCharactersContent[] = "need_download_characters_content";
inline constexpr char Blueprint[] = "blueprint";
// A bare suffix to append, whereas DescriptionEnding has to be formatted. Both turn "sword" into
// "sword_description".
inline constexpr char Description[] = "_description";
// The slot takes the base key: "sword" gives "sword_info". Used without formatting, the braces
// would stay in the key.
inline constexpr char InfoEnding[] = "{0}_info";
inline constexpr char DescriptionEnding[] = "{0}_description";
inline constexpr char ReviewEnding[] = "{0}_review";
inline constexpr char AbridgedEnding[] = "{0}_abridged";
// Here the slot comes last: "sword" gives "tooltip_sword".
inline constexpr char TooltipOpening[] = "tooltip_{0}";
inline constexpr char InteractiveObjectGroup[] = "interactive_obj";
inline constexpr char MaxUpgrade[] = "max_upgrade";
// The text doesn't follow the constant's name, so don't derive one from the other.
inline constexpr char MaxUpgradeForRarity[] = "max_upgrade_limit";
inline constexpr char MaxUpgradeForCurrentChapter[] = "max_upgrade_for_current_chapter";
inline constexpr char ChallengeTicket[] = "challenge_ticket";
inline constexpr char PortalTicket[] = "portal_ticket";
// Not the same key as SilverKeys below, which is "silver_keys". The resource table uses this one.
inline constexpr char SilverChestKeys[] = "silver_chest_keys";
inline constexpr char EpicChestKeys[] = "epic_chest_keys";
// The capital is part of the key, unlike in "claim" or "ok", so keep the spelling as it is.
inline constexpr char Cancel[] = "Cancel";
inline constexpr char NoAdsAmulet[] = "NoAdsAmulet";
inline constexpr char LackOfResources[] = "lack_of_resources";
inline constexpr char ModesGroup[] = "modes";
inline constexpr char Select[] = "select";
inline constexpr char Selected[] = "selected";
// Formatted with "gems", it gives "gems_counted".
inline constexpr char Counted[] = "{0}_counted";
inline constexpr char Get[] = "get";
inline constexpr char Guild[] = "guild";
inline constexpr char LootboxesGroup[] = "lootboxes";
inline constexpr char LoadingHintsGroup[] = "loading_hints";
inline constexpr char EquipmentGroup[] = "equipment";
inline constexpr char CharacterSkinGroup[] = "character_skin";
inline constexpr char ShopGroup[] = "shop";
// The only value here with a space in it. It becomes part of each term in the group, as in "Battle
// Pass/title".
inline constexpr char BattlePassGroup[] = "Battle Pass";
inline constexpr char ParametersGroup[] = "parameters";
inline constexpr char ClientServerGroup[] = "client_server";
inline constexpr char Claim[] = "claim";
inline constexpr char TimeRewardsSpeedUp[] = "time_rewards_speed_up";
inline constexpr char PleaseWait[] = "please_wait";
inline constexpr char ConnectingToServer[] = "connecting_to_server";
inline constexpr char AddMechanics[] = "add_mechanics";
inline constexpr char SilverKeys[] = "silver_keys";
// This key and the gem and ore keys after it also stand in the resource table. A change to one of
// them has to be made in both places.
inline constexpr char Gold[] = "gold";
inline constexpr char Gems[] = "gems";
inline constexpr char OreCommon[] = "ore_common";
inline constexpr char OreUncommon[] = "ore_uncommon";
inline constexpr char OreRare[] = "ore_rare";
inline constexpr char OreEpic[] = "ore_epic";
inline constexpr char OreLegend[] = "ore_legend";
inline constexpr char Ok[] = "ok";
// One word in lower case, unlike the group name "Battle Pass".
inline constexpr char BattlePassSeason[] = "battlepass_season";
inline constexpr char Experience[] = "experience";
/// What a dodged blow shows in its damage's place.
inline constexpr char Miss[] = "miss";

/// Resource names with their keys.
inline constexpr std::pair<std::string_view, std::string_view> LocalizationKeys[] = {
    {"Energy", "Energy"},
    {"Gold", "gold"},
    {"Gems", "gems"},
    {"SilverChestKeys", "silver_chest_keys"},
    {"EpicChestKeys", "epic_chest_keys"},
    {"QuestMedals", "QuestMedals"},
    {"BattlePassTokens", "BattlePassTokens"},
    {"OreCommon", "ore_common"},
    {"OreUncommon", "ore_uncommon"},
    {"OreRare", "ore_rare"},
    {"OreEpic", "ore_epic"},
    {"OreLegend", "ore_legend"},
    {"BlueprintAttackCommon", "BlueprintAttackCommon"},
    {"BlueprintAttackUncommon", "BlueprintAttackUncommon"},
    {"BlueprintAttackRare", "BlueprintAttackRare"},
    {"BlueprintAttackEpic", "BlueprintAttackEpic"},
    {"BlueprintDefenseCommon", "BlueprintDefenseCommon"},
    {"BlueprintDefenseUncommon", "BlueprintDefenseUncommon"},
    {"BlueprintDefenseRare", "BlueprintDefenseRare"},
    {"BlueprintDefenseEpic", "BlueprintDefenseEpic"},
    {"RevivalPotion", "RevivalPotion"},
    {"NoAdsAmulet", "NoAdsAmulet"},
    {"ChallengeTicket", "challenge_ticket"},
    {"PortalTicket", "portal_ticket"},
    {"Experience", "experience"},
    {"InstantLootToken", "InstantLootToken"},
    {"BoosterAttack", "BoosterAttack"},
    {"BoosterDefense", "BoosterDefense"},
    {"BoosterSupport", "BoosterSupport"},
    {"BoosterPack", "BoosterPack"},
};

/// The resource's own name when it has no other key.
inline std::string GetResourceLocalizationKey(std::string_view resourceName) {
  // Goes through the pairs in order and returns the first match. The comparison is exact, case
  // included: "OreRare" gives "ore_rare", while "orerare" matches nothing and comes back
  // unchanged.
  for (const auto& [name, key] : LocalizationKeys) {
    if (name == resourceName) return std::string(key);
  }
  // A row such as "Energy" gives the same answer as this fallback, so a new resource needs a row
  // only when its key differs from its name. The result is a copy and doesn't depend on the
  // argument's lifetime.
  return std::string(resourceName);
}

}  // namespace torvane::LocalizationAliases
