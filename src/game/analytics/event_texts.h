#pragma once

#include <string>

#include "game/analytics/event_enums.h"

namespace services {
enum class AccrualKind;
}

namespace torvane {
enum class LootBoxSource;
enum class NeutralNpcEnum;
enum class PassiveRerollMethod;
}  // namespace torvane

/// The texts that stand for enumerators in events. A value without a text is logged as an error, and gives "ERROR".
namespace torvane::EventConstants {

std::string CompletionStatusToString(COMPLETION_STATUS status);
std::string BattleEndStatusToString(BATTLE_END_STATUS status);
std::string LevelTypeEnumToString(LEVEL_TYPE_ENUM type);
std::string AccrualTypeToString(ACCRUAL_TYPE_ENUM type);
std::string RevivalMethodsToString(REVIVAL_METHOD method);
std::string RerollMethodsToString(PassiveRerollMethod method);
std::string AdsSourceToString(ADS_SOURCE source);
std::string CutsceneViewResultToString(CUTSCENE_VIEW_RESULT result);
std::string LootBoxSourceToString(LootBoxSource source);
std::string PurchaseCancelReasonToString(PURCHASE_CANCEL_REASON reason);
std::string GameModeToString(GAME_MODE_ANALYTICS mode);
std::string DevilResultToString(DevilResult result);
std::string PassiveAbilitySourceToString(PassiveAbilitySource source);
std::string NetworkTypeToString(NETWORK_TYPE_ENUM type);
std::string DownloadTypeToString(DOWNLOAD_TYPE type);
std::string DownloadResultToString(DOWNLOAD_RESULT result);

/// These two give an empty text for an unknown value.
std::string PurchaseTypeIdToString(PURCHASE_TYPE_ID type);
std::string GraphicsLevelToString(int graphicsLevel);

services::AccrualKind AccrualTypeToDevToDev(ACCRUAL_TYPE_ENUM type);
ADS_SOURCE NpcEnumToAdsSource(NeutralNpcEnum npc);

}  // namespace torvane::EventConstants
