#pragma once

#include <span>

#include "game/analytics/analytics_parameters.h"
#include "game/core/helpers/stage_helpers.h"

namespace services {
struct BillingProduct;
struct BillingTransaction;
}  // namespace services

namespace torvane {
struct AnalyticsData;
class ConsumablesInfo;
class IAnalytics;
class InventoryManager;
class LocalDataBase;
class PreprocessedShopLot;
class SaveGame;
class SerializableItem;
class StageLevelPresetsCollection;
class UnitCharacteristics;
struct ItemLevelUpgradeInfo;
struct WeaponUsageData;
enum class GameModeState;
enum class LootBoxSource;
}  // namespace torvane

/// Numbers levels and stages for analytics, and builds the parameters of events. A builder that takes the analytics
/// data as non-const advances its event's running id.
namespace torvane::EventsHelper {

using Parameters = AnalyticsParametersCollection;

/// The stage numbers of the tutorial, the first prologue chapter and the first real chapter.
using Helpers::ChaptersStartIndex;
using Helpers::ProloguesStartIndex;
using Helpers::TutorialStartIndex;

/// A level's number, counted from 1 through the tutorial, the prologue and the chapters. -1 means the current one.
int GetLevelIndexParam(Ref<LocalDataBase> localDataBase, Ref<StageLevelPresetsCollection> presets, int levelIndex = -1,
                       int chapterIndex = -1);
std::vector<int> GetLevelsIndexesParamForChapter(Ref<LocalDataBase> localDataBase,
                                                 Ref<StageLevelPresetsCollection> presets, int chapterIndex = -1);
/// Whether the player has come into a chapter of the current mode: he has opened one past it, reached a room of it, or
/// begun its first room.
bool HasBegunChapter(Ref<LocalDataBase> localDataBase, Ref<StageLevelPresetsCollection> presets, int chapterIndex);
int GetCurrentStageIndexForAnalytics(Ref<LocalDataBase> localDataBase);
int GetClampedLastUnlockedChapterIndex(Ref<SaveGame> saveGame, Ref<StageLevelPresetsCollection> presets,
                                       bool isHardMode);
int ConvertLastUnlockedChapterIndexToAnalyticsValue(Ref<SaveGame> saveGame, Ref<StageLevelPresetsCollection> presets,
                                                    bool isHardMode);
EventConstants::GAME_MODE_ANALYTICS ConvertToAnalyticGameMode(GameModeState gameMode, bool isHardMode);

void LogTutorialLevelStart(Ref<IAnalytics> analytics, int currentLevelIndex);
void LogPrologueLevelStatus(Ref<IAnalytics> analytics, int chapterIndex, int levelIndex);

/// The hero's strength as events and user properties report it.
struct PlayerRatings {
  int force = 0;
  int hp = 0;
  int attack = 0;
  int armor = 0;
};
PlayerRatings CalculatePlayerRatings(Ref<UnitCharacteristics> characteristics, Ref<InventoryManager> inventory);
int CalculatePlayerForceRating(Ref<UnitCharacteristics> characteristics);

/// Only the amounts above zero.
Parameters CreateConsumablesParameters(Ref<ConsumablesInfo> consumables);
/// The keys of the worn items, after `campaignId` as the battle-session id unless it is negative.
Parameters CreateItemsParameters(Ref<InventoryManager> inventory, int campaignId = -1);
/// Adds the worn items by their analytics names, which tell rarity and level.
void FillParametersWithEquippedItems(Parameters& parameters, Ref<InventoryManager> inventory);
void LogMetaFastAnalizeParameters(Parameters& parameters, const AnalyticsData& data,
                                  Ref<UnitCharacteristics> characteristics, int lifetime, int playerLevel);
void AddSpellGunWatcherDataTo(Parameters& parameters, std::span<const WeaponUsageData> weaponUsages);

Parameters CreateLevelUpExpandParameters(Ref<InventoryManager> inventory, Ref<UnitCharacteristics> characteristics,
                                         AnalyticsData& data);
Parameters CreateLevelUpParams(Ref<LocalDataBase> localDataBase, int playerLevel, Ref<InventoryManager> inventory,
                               Ref<SaveGame> saveGame);
Parameters CreateLevelUpItemsParams(int playerLevel, Ref<InventoryManager> inventory, int campaignId);
Parameters CreateTalentLevelUpParameters(const std::string& talentKey, int newTalentLevel, AnalyticsData& data);

Parameters CreateItemChangedParameters(Ref<SerializableItem> newItem, Ref<SerializableItem> oldItem,
                                       Ref<InventoryManager> inventory, AnalyticsData& data);
Parameters CreateItemLevelUpgradedParameters(const ItemLevelUpgradeInfo& info, const AnalyticsData& data);
Parameters CreateItemRarityUpgradedParameters(Ref<SerializableItem> item, Ref<SerializableItem> source1,
                                              Ref<SerializableItem> source2, Ref<SerializableItem> source3,
                                              const AnalyticsData& data);
Parameters CreateItemUnlockedParameters(Ref<SerializableItem> item, Ref<InventoryManager> inventory,
                                        AnalyticsData& data);
Parameters CreateChestOpenParameters(const std::string& chestKey, LootBoxSource source,
                                     const std::vector<std::string>& itemKeys, Ref<ConsumablesInfo> consumables,
                                     AnalyticsData& data);
Parameters CreateQuestRewardParameters(const std::string& questKey, AnalyticsData& data);
Parameters CreateQuestChangeParameters(const std::string& questKey, AnalyticsData& data);

Parameters LogRewardedVideoViewEventParameters(EventConstants::ADS_SOURCE source, const std::string& network,
                                               int roomId = -1, Ref<PreprocessedShopLot> lot = nullptr);
Parameters LogRealPaymentCustomEventParameters(const services::BillingProduct& product,
                                               Ref<InventoryManager> inventory);
Parameters CreateShopViewProductId(Ref<PreprocessedShopLot> lot);
Parameters CreateLotPurchaseCancelledParameters(EventConstants::PURCHASE_CANCEL_REASON reason,
                                                const std::string& productId,
                                                const std::optional<std::string>& error = {});
Parameters CreateLotPurchaseCancelledParameters(const services::BillingTransaction& transaction);

Parameters CreateCutsceneViewParameters(const std::string& cutsceneKey, EventConstants::CUTSCENE_VIEW_RESULT result,
                                        std::optional<int> skippedTime = {}, std::optional<int> frame = {});
Parameters CreateContentDownloadStartParams(const std::string& pack, EventConstants::DOWNLOAD_TYPE type,
                                            float downloadSize);
Parameters CreateContentDownloadEndParams(const std::string& pack, EventConstants::DOWNLOAD_TYPE type,
                                          EventConstants::DOWNLOAD_RESULT result, float timeForDownload,
                                          const std::string& error);

}  // namespace torvane::EventsHelper
