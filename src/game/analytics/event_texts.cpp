/*
 * Turns enumerators into the texts that events carry. Most functions hand a table to TextOf, which
 * takes the enumerator's number as the position, so a table has to follow the order of its enum,
 * with a null holding the place of a value that has no text. A number outside the table, or one
 * that meets a null, is logged through LogInvalid and becomes ERROR. The last two functions map
 * one enum to another and fall back to a default after logging.
 */
#include "game/analytics/event_texts.h"

#include "game/analytics/event_constants.h"
#include "game/analytics/user_properties_constants.h"
#include "game/core/logging/log_facade.h"
#include "game/data/run_enums.h"
#include "game/loot/chests/loot_box_source.h"
#include "game/ui/run/abilities/passive_reroll_method.h"
#include "services/analytics/game_metrics.h"

namespace torvane::EventConstants {
namespace {

/// Texts by the number of their enumerator; null where one has none.
using Texts = std::initializer_list<const char*>;

// The size is taken as signed, so that the comparison with number is too. The pointer returned is
// a copy of the entry, so it does not depend on the list, which is gone once the caller's
// expression ends.
const char* Find(int number, Texts texts) {
  return number >= 0 && number < std::ssize(texts) ? texts.begin()[number] : nullptr;
}

// By default the message names the enum by its registered type name; callers may replace that
// name, and then the verdict as well.
template <class E>
void LogInvalid(E value, std::string_view typeName = EnumInfoOf(E()).TypeName(), std::string_view verdict = "Invalid") {
  FirebaseAnalyticsWrapper::LogError(fmt::format("{} {}: {}", verdict, typeName, value));
}

// The extra arguments go on to LogInvalid and matter only on failure: for PURCHASE_CANCEL_REASON
// they make the message start with "Unhandled" instead of "Invalid".
template <class E, class... Wording>
std::string TextOf(E value, Texts texts, Wording... wording) {
  if (const char* text = Find(static_cast<int>(value), texts)) return text;
  LogInvalid(value, wording...);
  return ERROR;
}

}  // namespace

std::string CompletionStatusToString(COMPLETION_STATUS status) {
  return TextOf(status, {NOT_COMPLETED, COMPLETED, EXITED});
}

std::string BattleEndStatusToString(BATTLE_END_STATUS status) { return TextOf(status, {DEAD, COMPLETED, EXITED}); }

std::string LevelTypeEnumToString(LEVEL_TYPE_ENUM type) { return TextOf(type, {EMPTY, BATTLE, BOSS, NPC}); }

std::string AccrualTypeToString(ACCRUAL_TYPE_ENUM type) { return TextOf(type, {EARNED, PURCHASED}, ACCRUAL_TYPE); }

std::string RevivalMethodsToString(REVIVAL_METHOD method) {
  return TextOf(method, {REVIVAL_REWARDED_VIDEO, REVIVAL_GEMS, REVIVAL_REVIVAL_POTION, REVIVAL_NONE});
}

// Shares its texts with RevivalMethodsToString but not their order: here the text for none is at
// 0, there at 3.
std::string RerollMethodsToString(PassiveRerollMethod method) {
  return TextOf(method, {REVIVAL_NONE, REVIVAL_GEMS, REVIVAL_REWARDED_VIDEO});
}

std::string AdsSourceToString(ADS_SOURCE source) {
  // The nulls at 3 and 12 keep later texts in place. Without the first, DUNGEON_CHEST would move
  // to 3 and be given for SHARPER_DARK_REROLL.
  return TextOf(source, {REVIVE_SCREEN, ENERGY_SCREEN, SHARPER_REROLL, nullptr, DUNGEON_CHEST, SHOP_FREE_CHEST,
                         SILVER_CHEST, ABILITY_REROLL, INCREASE_REWARD, ADDITIONAL_TIME, START_ROOM_SHARPER,
                         DUNGEON_SHARPER, nullptr, GUNSMITH, FORTUNE_DECK, TIME_REWARD_ADDITIVE});
}

std::string CutsceneViewResultToString(CUTSCENE_VIEW_RESULT result) { return TextOf(result, {SKIPPED, VIEWED}); }

std::string LootBoxSourceToString(LootBoxSource source) {
  // Covers the numbers 0 to 20 of LootBoxSource; a source added after those gives ERROR until its
  // text is appended here.
  return TextOf(source, {PRESENT,
                         SHARPER,
                         BOSS,
                         DARK_SHARPER,
                         DUNGEON,
                         STAGE_LEVEL_REWARD,
                         SHOP,
                         QUEST,
                         PLAYER_LEVEL_UP,
                         BATTLE_PASS,
                         GUILD,
                         CHEAT_CHEST,
                         RUNE_SEEKER_CHEST,
                         GOLD_RUSH_CHEST,
                         TREASURE_HUNT_CHEST,
                         DAILY_BONUS,
                         SUBSCRIPTION_DAILY_CHEST,
                         PORTAL_CHEST,
                         INSTANT_LOOT,
                         EVENT_TOURNAMENT,
                         BOSS_LAIR_CHEST});
}

std::string PurchaseCancelReasonToString(PURCHASE_CANCEL_REASON reason) {
  return TextOf(reason, {CANCELED_BY_PLAYER, REDIRECT_TO_SHOP, ERROR_SMALL}, "PURCHASE_CANCEL_REASON", "Unhandled");
}

std::string GameModeToString(GAME_MODE_ANALYTICS mode) {
  return TextOf(mode, {CAMPAIGN_MODE, DUNGEON_MODE, ROTATIONAL_MODE, nullptr, HARD_MODE});
}

std::string DevilResultToString(DevilResult result) { return TextOf(result, {AGREED, REFUSED}); }

std::string PassiveAbilitySourceToString(PassiveAbilitySource source) {
  return TextOf(source, {DEVIL, LEVEL_UP, PRIESTESS, SHARPER, DARK_SHARPER, GUNSMITH});
}

std::string NetworkTypeToString(NETWORK_TYPE_ENUM type) { return TextOf(type, {WIFI_WIRED, CELLULAR}); }

std::string DownloadTypeToString(DOWNLOAD_TYPE type) { return TextOf(type, {FOREGROUND, BACKGROUND}); }

std::string DownloadResultToString(DOWNLOAD_RESULT result) { return TextOf(result, {SUCCEEDED, FAILED}); }

std::string PurchaseTypeIdToString(PURCHASE_TYPE_ID type) {
  // Membership is checked before the name is asked for, and an unknown value gives an empty text
  // without being logged.
  return Contains(EnumValues<PURCHASE_TYPE_ID>(), type) ? EnumName(type) : "";
}

std::string GraphicsLevelToString(int graphicsLevel) {
  using namespace UserPropertiesConstants;
  // Levels 0 to 3 have texts, from LOW to ULTRA. The level is a plain int, so Find is used
  // directly, with its own message and an empty result.
  if (const char* text = Find(graphicsLevel, {LOW, MEDIUM, HIGH, ULTRA})) return text;
  FirebaseAnalyticsWrapper::LogError(fmt::format("Unrecognised graphics level: {}", graphicsLevel));
  return "";
}

services::AccrualKind AccrualTypeToDevToDev(ACCRUAL_TYPE_ENUM type) {
  if (type == ACCRUAL_TYPE_ENUM::PURCHASED) return services::AccrualKind::Bought;
  // An unknown value is logged and then counted as Earned, so the caller still gets a usable kind.
  if (type != ACCRUAL_TYPE_ENUM::EARNED) LogInvalid(type, ACCRUAL_TYPE);
  return services::AccrualKind::Earned;
}

ADS_SOURCE NpcEnumToAdsSource(NeutralNpcEnum npc) {
  if (npc == NeutralNpcEnum::StartSharper) return ADS_SOURCE::START_ROOM_SHARPER;
  if (npc == NeutralNpcEnum::DungeonAdsCardSharper) return ADS_SOURCE::DUNGEON_SHARPER;
  // AdsCardSharper is the expected case for the result below; another NPC is logged first and then
  // gets the same source.
  if (npc != NeutralNpcEnum::AdsCardSharper) LogInvalid(npc);
  return ADS_SOURCE::SHARPER_REROLL;
}

}  // namespace torvane::EventConstants
