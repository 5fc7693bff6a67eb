/*
 * Builds the parameter collections that analytics events carry, drawing on the inventory, the
 * hero's characteristics, consumable amounts, the save and the results of purchases or downloads.
 * Two tables drive the shared parts, one pairing event keys with worn slots and the other with
 * consumable counters; several builders start from a collection made that way and add their own
 * fields. Builders that step a running id write it back into the analytics data they are given, so
 * a call belongs to one reported event and is not free to repeat. The collections are returned or
 * filled in place, and passing them to a service is left to the caller.
 */
#include "game/analytics/events_helper.h"

#include "engine/base/format.h"
#include "engine/base/maths.h"
#include "engine/base/strings.h"
#include "engine/input/device.h"
#include "game/analytics/event_constants.h"
#include "game/analytics/event_texts.h"
#include "game/analytics/user_properties_constants.h"
#include "game/analytics/watchers/watchers_collection.h"
#include "game/core/helpers/parameter_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/data/formulas/damage_formulas.h"
#include "game/data/formulas/force_formulas.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/upgrade/upgrade_item_manager.h"
#include "game/save/save_game.h"
#include "game/shop/preprocessed_shop_lot.h"
#include "game/shop/shop_helpers.h"

namespace torvane::EventsHelper {

using namespace EventConstants;
using Helpers::GetItemNameForAnalytics;

namespace {

// Upper bound on the numbered item keys of one chest event; items past it are left out.
constexpr int kMaxChestItemKeys = 10;

// Shared by CreateItemsParameters and FillParametersWithEquippedItems, so a slot added here
// appears in the output of both. The weapon keys are also written by AddSpellGunWatcherDataTo,
// which picks them by a different index order.
constexpr std::pair<const char*, const char*> kWornSlots[] = {{WEAPON_BASIC, CharacteristicsNames::WeaponBasic},
                                                              {WEAPON_SLOT_1, CharacteristicsNames::WeaponMagic},
                                                              {WEAPON_SLOT_2, CharacteristicsNames::WeaponHeavy},
                                                              {WEAPON_SLOT_3, CharacteristicsNames::WeaponFast},
                                                              {EQUIP_HEAD, CharacteristicsNames::EquipHead},
                                                              {EQUIP_TORSO, CharacteristicsNames::EquipTorso},
                                                              {EQUIP_HAND, CharacteristicsNames::EquipHand},
                                                              {EQUIP_FOOT, CharacteristicsNames::EquipFoot},
                                                              {PET, CharacteristicsNames::Pet}};

// Pairs an event key with the counter to read from a ConsumablesInfo. A consumable without a row
// here is not reported by CreateConsumablesParameters or by the builders that start from it.
constexpr std::pair<const char*, Consumable> kReportedConsumables[] = {{GOLD, Consumable::Gold},
                                                                       {GEMS, Consumable::Gems},
                                                                       {QUEST_MEDALS, Consumable::QuestMedals},
                                                                       {ENERGY, Consumable::Energy},
                                                                       {ORE_UNCOMMON, Consumable::OreUncommon},
                                                                       {ORE_RARE, Consumable::OreRare},
                                                                       {ORE_EPIC, Consumable::OreEpic},
                                                                       {ORE_LEGEND, Consumable::OreLegend},
                                                                       {GUILD_COINS, Consumable::GuildCoins},
                                                                       {SILVER_CHEST_KEYS, Consumable::SilverChestKeys},
                                                                       {EPIC_CHEST_KEYS, Consumable::EpicChestKeys},
                                                                       {BOOSTER_ATTACK, Consumable::BoosterAttack},
                                                                       {BOOSTER_DEFENCE, Consumable::BoosterDefense},
                                                                       {BOOSTER_SUPPORT, Consumable::BoosterSupport}};

// Only carrier data counts as cellular; every other reachability value ends up as WIFI_WIRED.
std::string NetworkType() {
  const bool isCellular = Device::Reachability() == NetworkReachability::ReachableViaCarrierDataNetwork;
  return NetworkTypeToString(isCellular ? NETWORK_TYPE_ENUM::CELLULAR : NETWORK_TYPE_ENUM::WIFI_WIRED);
}

// Both tests are needed: the item must be a consumable and its key must be one of the four ore
// names.
bool IsReportedOre(const SerializableItem& item) {
  using namespace ConsumableNames;
  return item.IsConsumable() && Contains(std::array{OreUncommon, OreRare, OreEpic, OreLegend}, item.Key);
}

}  // namespace

// Both the ratings and the meta parameters take their force from here, which keeps the two figures
// equal for the same characteristics.
int CalculatePlayerForceRating(Ref<UnitCharacteristics> characteristics) {
  return ToInt(ForceFormulas::PlayerForce(characteristics));
}

// Attack is the base damage of the basic weapon alone and is read through the inventory, while the
// other three figures come from the characteristics. Both arguments must describe the same hero at
// the same moment, or the figures will not belong together.
PlayerRatings CalculatePlayerRatings(Ref<UnitCharacteristics> characteristics, Ref<InventoryManager> inventory) {
  return {.force = CalculatePlayerForceRating(characteristics),
          .hp = ToInt(HPFormulas::GetPlayerHealthMax(characteristics)),
          .attack = ToInt(DamageFormulas::GetBaseDMG(inventory, CharacteristicsNames::WeaponBasic)),
          .armor = ToInt(ArmorFormulas::GetPArmor(characteristics))};
}

// An absent key stands for an amount of zero, so the result may be empty. The same builder serves
// a chest's contents and the gains of a level.
Parameters CreateConsumablesParameters(Ref<ConsumablesInfo> consumables) {
  Parameters parameters;
  for (const auto& [key, counter] : kReportedConsumables)
    parameters.AddIntParameterIfValueNotZero(key, consumables->Get(counter));
  return parameters;
}

Parameters CreateItemsParameters(Ref<InventoryManager> inventory, int campaignId) {
  Parameters parameters;
  // Zero is a valid id and is added; the default of -1 leaves the key out, which lets a caller add
  // the session id itself.
  if (campaignId >= 0) parameters.AddParameter(BATTLE_SESSION_ID, campaignId);
  for (const auto& [key, itemType] : kWornSlots) {
    // An empty slot gives no item and therefore no key. The value is the raw item key, not the
    // analytics name.
    if (const auto item = inventory->GetWornItemByType(itemType)) parameters.AddParameter(key, item->Key);
  }
  return parameters;
}

// Writes under the same event keys as CreateItemsParameters but with different values, so a
// collection should go through one of the two, not both.
void FillParametersWithEquippedItems(Parameters& parameters, Ref<InventoryManager> inventory) {
  for (const auto& [key, itemType] : kWornSlots) {
    if (const auto item = inventory->GetWornItemByType(itemType))
      parameters.AddParameter(key, GetItemNameForAnalytics(item));
  }
}

// The lifetime comes from the caller although `data` holds one as well: the container passes the
// rounded timer value, and reading that timer also raises the stored lifetime.
void LogMetaFastAnalizeParameters(Parameters& parameters, const AnalyticsData& data,
                                  Ref<UnitCharacteristics> characteristics, int lifetime, int playerLevel) {
  parameters.Add({{STAGE_REACHED_MAX, data.StageReachedMax},
                  {LEVEL_REACHED_MAX, data.LevelReachedMax},
                  {LIFETIME_SEC, lifetime},
                  {PLAYER_LEVEL, playerLevel},
                  {FORCE_RATING, CalculatePlayerForceRating(characteristics)}});
}

// Each usage record fills three parameters: uses, weapon key and hits. For example, a record with
// slot number 0, 5 uses and 2 hits sets SLOT_3_USE to 5, WEAPON_SLOT_3 to its item key and
// SLOT_3_HITS to 2.
void AddSpellGunWatcherDataTo(Parameters& parameters, std::span<const WeaponUsageData> weaponUsages) {
  // Indexed by the record's slot number, which runs against the slot names: 0 is slot 3, 1 is slot
  // 2, 2 is slot 1 and 3 is the basic weapon. Reordering the rows would file the counts under the
  // wrong weapon.
  static constexpr std::array<const char*, 3> kKeysBySlot[] = {{SLOT_3_USE, WEAPON_SLOT_3, SLOT_3_HITS},
                                                               {SLOT_2_USE, WEAPON_SLOT_2, SLOT_2_HITS},
                                                               {SLOT_1_USE, WEAPON_SLOT_1, SLOT_1_HITS},
                                                               {WEAPON_BASIC_SHOTS, WEAPON_BASIC, WEAPON_BASIC_HITS}};
  for (const WeaponUsageData& usage : weaponUsages) {
    // A record without an item has nothing to report. This test comes first, so such a record
    // raises no error even when its slot number is out of range.
    if (IsBlank(usage.ItemKey)) continue;
    // Guards the table lookup below. A bad record is reported and skipped, and the remaining ones
    // are still added.
    if (usage.SlotNumber < 0 || usage.SlotNumber >= Count(kKeysBySlot)) {
      FirebaseAnalyticsWrapper::LogError(fmt::format("Invalid slot index: {}", usage.SlotNumber));
      continue;
    }
    const auto [uses, weapon, hits] = kKeysBySlot[usage.SlotNumber];
    parameters.Add({{uses, usage.NumberOfUsages}, {weapon, usage.ItemKey}, {hits, usage.NumberOfHits}});
  }
}

Parameters CreateLevelUpExpandParameters(Ref<InventoryManager> inventory, Ref<UnitCharacteristics> characteristics,
                                         AnalyticsData& data) {
  const PlayerRatings hero = CalculatePlayerRatings(characteristics, inventory);
  // The items are built with the default campaign id, so the session id enters once, from `data`.
  // LevelUpId is read before it is stepped: a stored 4 goes out as 4 and leaves 5, whereas the
  // other running ids in these builders are stepped first.
  return CreateItemsParameters(inventory).Add({{ATTACK, hero.attack},
                                               {HP, hero.hp},
                                               {ARMOR, hero.armor},
                                               {LEVEL_UP_ID, data.LevelUpId++},
                                               {BATTLE_SESSION_ID, data.BattleSessionId}});
}

// Takes the characteristics from the database and the session id from the save, and steps no
// running id, so repeating the call changes no counter.
Parameters CreateLevelUpParams(Ref<LocalDataBase> localDataBase, int playerLevel, Ref<InventoryManager> inventory,
                               Ref<SaveGame> saveGame) {
  const PlayerRatings hero = CalculatePlayerRatings(localDataBase->PlayerCharacteristics(), inventory);
  return {{PLAYER_LEVEL, playerLevel},
          {UserPropertiesConstants::PLAYER_FORCE_RATING, hero.force},
          {ATTACK, hero.attack},
          {HP, hero.hp},
          {ARMOR, hero.armor},
          {BATTLE_SESSION_ID, saveGame->AnalyticsData.BattleSessionId},
          {STAGE, GetCurrentStageIndexForAnalytics(localDataBase)}};
}

// A negative `campaignId` leaves the session id out, as in CreateItemsParameters.
Parameters CreateLevelUpItemsParams(int playerLevel, Ref<InventoryManager> inventory, int campaignId) {
  return CreateItemsParameters(inventory, campaignId).AddParameter(PLAYER_LEVEL, playerLevel);
}

// The id is stepped before it is read: with 7 stored, the event carries 8 and 8 stays in the data.
Parameters CreateTalentLevelUpParameters(const std::string& talentKey, int newTalentLevel, AnalyticsData& data) {
  return {{TALENT_KEY, talentKey},
          {TALENT_LEVEL, newTalentLevel},
          {TALENT_LEVELUP_ID, ++data.TalentLevelUpId},
          {BATTLE_SESSION_ID, data.BattleSessionId}};
}

// Neither item may be null, since rarity and level are read from both without a check; filling an
// empty slot has no old item to pass. The slot is looked up from the new item alone.
Parameters CreateItemChangedParameters(Ref<SerializableItem> newItem, Ref<SerializableItem> oldItem,
                                       Ref<InventoryManager> inventory, AnalyticsData& data) {
  return {{SLOT_ID, inventory->GetItemType(newItem->Key)},
          {EQUIPPED_ITEM_KEY, GetItemNameForAnalytics(newItem)},
          {REMOVED_ITEM_KEY, GetItemNameForAnalytics(oldItem)},
          {EQUIPPED_ITEM_RARITY, newItem->Rarity},
          {REMOVED_ITEM_RARITY, oldItem->Rarity},
          {EQUIPPED_ITEM_LEVEL, newItem->Level},
          {REMOVED_ITEM_LEVEL, oldItem->Level},
          {ITEM_CHANGED_ID, ++data.ItemChangedId},
          {BATTLE_SESSION_ID, data.BattleSessionId}};
}

// Compares the item as it is now with a snapshot from before the upgrade, so it has to be called
// once the upgrade is applied. Forces are rounded up, 12.1 becoming 13. The item, the snapshot and
// the price must all be set.
Parameters CreateItemLevelUpgradedParameters(const ItemLevelUpgradeInfo& info, const AnalyticsData& data) {
  const SerializableItem& before = *info.ItemBeforeUpgrade;
  Parameters parameters{{ITEM_KEY, GetItemNameForAnalytics(info.Item)},
                        {ITEM_FORCE, CeilToInt(info.Item->EquipForce)},
                        {ITEM_LEVEL, info.Item->Level},
                        {ITEM_RARITY_RATE, info.Item->Rarity},
                        {BEFORE_UPGRADE_ITEM_FORCE, CeilToInt(before.EquipForce)},
                        {BEFORE_UPGRADE_ITEM_LEVEL, before.Level},
                        {BEFORE_UPGRADE_ITEM_RARITY_RATE, before.Rarity},
                        {EXPERIENCE, info.Experience},
                        {BATTLE_SESSION_ID, data.BattleSessionId},
                        {GOLD, info.Price->Gold()},
                        {AUTOSELECT_BUTTON, info.UpgradeWithAutoSelect ? 1 : 0}};
  // The consumed item's own key becomes the parameter name. Without the filter, every other kind
  // of consumed item would open a parameter of its own.
  for (const auto& consumed : info.DisassembledItems) {
    if (IsReportedOre(*consumed)) parameters.AddParameter(consumed->Key, consumed->Count);
  }
  return parameters;
}

// Force is given for the resulting item only; the three sources are reported by name. No running
// id is stepped.
Parameters CreateItemRarityUpgradedParameters(Ref<SerializableItem> item, Ref<SerializableItem> source1,
                                              Ref<SerializableItem> source2, Ref<SerializableItem> source3,
                                              const AnalyticsData& data) {
  return {{ITEM_KEY, GetItemNameForAnalytics(item)},
          {ITEM_FORCE, CeilToInt(item->EquipForce)},
          {SOURCE_ITEM_1_KEY, GetItemNameForAnalytics(source1)},
          {SOURCE_ITEM_2_KEY, GetItemNameForAnalytics(source2)},
          {SOURCE_ITEM_3_KEY, GetItemNameForAnalytics(source3)},
          {BATTLE_SESSION_ID, data.BattleSessionId}};
}

Parameters CreateItemUnlockedParameters(Ref<SerializableItem> item, Ref<InventoryManager> inventory,
                                        AnalyticsData& data) {
  // The inventory remembers keys, not rarities, so the whole count goes under the new item's rarity.
  const int count = inventory->GetInventory()->EverPickedItemsCount();
  // The count goes out twice, once under the general key and once under a key that has the
  // rarity's name formatted into it. It is the inventory's figure at the time of the call, so
  // whether the new item is in it depends on when the caller picks it up.
  return {{ITEM_KEY, GetItemNameForAnalytics(item)},
          {UNLOCKED_ITEMS_COUNT, count},
          {Format(UNLOCKED_ITEMS_COUNT_X, EnumName(static_cast<ITEM_RARITY>(item->Rarity))), count},
          {ITEM_UNLOCKED_ID, ++data.ItemUnlockedId},
          {BATTLE_SESSION_ID, data.BattleSessionId}};
}

// The chest's consumables go in first, then the ids, then the items under numbered keys.
Parameters CreateChestOpenParameters(const std::string& chestKey, LootBoxSource source,
                                     const std::vector<std::string>& itemKeys, Ref<ConsumablesInfo> consumables,
                                     AnalyticsData& data) {
  Parameters parameters = CreateConsumablesParameters(consumables);
  parameters.Add({{CHEST_KEY, chestKey},
                  {SOURCE, LootBoxSourceToString(source)},
                  {CHEST_OPEN_ID, ++data.ChestOpenId},
                  {BATTLE_SESSION_ID, data.BattleSessionId}});
  // Key numbers start at 1 while the vector starts at 0. With 12 items the loop runs from 0 to 9
  // and writes numbers 1 to 10; with none it adds nothing.
  for (int i = 0; i < std::min(Count(itemKeys), kMaxChestItemKeys); ++i) {
    parameters.AddParameter(Format(ITEM_KEY_X, i + 1), GetItemNameForAnalytics(itemKeys[i]));
  }
  return parameters;
}

// Rewards and changes of quests have separate counters, so their ids are not comparable with each
// other.
Parameters CreateQuestRewardParameters(const std::string& questKey, AnalyticsData& data) {
  return {{QUEST_KEY, questKey}, {QUEST_REWARD_ID, ++data.QuestRewardId}, {BATTLE_SESSION_ID, data.BattleSessionId}};
}

Parameters CreateQuestChangeParameters(const std::string& questKey, AnalyticsData& data) {
  return {{QUEST_KEY, questKey}, {QUEST_CHANGE_ID, ++data.QuestChangeId}, {BATTLE_SESSION_ID, data.BattleSessionId}};
}

// Each optional part has its own mark for absence: an empty network, a negative room, a null lot.
// Room 0 is therefore reported.
Parameters LogRewardedVideoViewEventParameters(ADS_SOURCE source, const std::string& network, int roomId,
                                               Ref<PreprocessedShopLot> lot) {
  Parameters parameters{{SOURCE, AdsSourceToString(source)}};
  if (!network.empty()) parameters.AddParameter(REWARDED_VIDEO_NETWORK, network);
  if (roomId >= 0) parameters.AddParameter(ROOM_ID, roomId);
  if (lot) parameters.Add({{PRODUCT_ID, lot->ProductId}, {LOT_ID, lot->Id}});
  return parameters;
}

Parameters LogRealPaymentCustomEventParameters(const services::BillingProduct& product,
                                               Ref<InventoryManager> inventory) {
  Parameters parameters = CreateItemsParameters(inventory);
  // Price, product name and currency go in together or not at all. When the price cannot be
  // parsed, the result holds just the worn items.
  if (const auto price = ShopHelpers::TryParsePrice(product)) {
    parameters.Add(
        {{IN_APP_PRICE, *price}, {IN_APP_NAME, product.Id}, {IN_APP_CURRENCY_ISO_CODE, product.PriceCurrencyCode}});
  }
  return parameters;
}

// The lot must not be null here, unlike in LogRewardedVideoViewEventParameters.
Parameters CreateShopViewProductId(Ref<PreprocessedShopLot> lot) {
  return {{PRODUCT_ID, lot->ProductId}, {LOT_ID, lot->Id}};
}

Parameters CreateLotPurchaseCancelledParameters(PURCHASE_CANCEL_REASON reason, const std::string& productId,
                                                const std::optional<std::string>& error) {
  Parameters parameters{{PRODUCT_ID, productId}, {REASON, PurchaseCancelReasonToString(reason)}};
  // Tests for presence, not content, so an error that is set but empty is still added.
  if (error) parameters.AddParameter(ERROR, *error);
  return parameters;
}

Parameters CreateLotPurchaseCancelledParameters(const services::BillingTransaction& transaction) {
  // The player's own cancellation is recognised by this exact, case-sensitive piece of the error
  // text, and the text is then dropped. Any other message is passed on with the reason ERROR; a
  // transaction without an error also gets that reason, but no error parameter.
  if (transaction.Error && transaction.Error->find("User canceled") != std::string::npos) {
    return CreateLotPurchaseCancelledParameters(PURCHASE_CANCEL_REASON::CANCELED_BY_PLAYER, transaction.ProductId);
  }
  return CreateLotPurchaseCancelledParameters(PURCHASE_CANCEL_REASON::ERROR, transaction.ProductId, transaction.Error);
}

Parameters CreateCutsceneViewParameters(const std::string& cutsceneKey, CUTSCENE_VIEW_RESULT result,
                                        std::optional<int> skippedTime, std::optional<int> frame) {
  Parameters parameters{{CUTSCENE_KEY, cutsceneKey}, {RESULT, CutsceneViewResultToString(result)}};
  // Zero is a real value for both optionals: a skip at time 0 is reported, and only an unset value
  // is left out.
  if (skippedTime) parameters.AddParameter(SKIPPED_TIME, *skippedTime);
  if (frame) parameters.AddParameter(SKIPPED_FRAME, *frame);
  return parameters;
}

// The network type is sampled during this call, not remembered for the end event.
Parameters CreateContentDownloadStartParams(const std::string& pack, DOWNLOAD_TYPE type, float downloadSize) {
  return {
      {PACK, pack}, {NETWORK_TYPE, NetworkType()}, {TYPE, DownloadTypeToString(type)}, {DOWNLOAD_SIZE, downloadSize}};
}

Parameters CreateContentDownloadEndParams(const std::string& pack, DOWNLOAD_TYPE type, DOWNLOAD_RESULT result,
                                          float timeForDownload, const std::string& error) {
  // The network is sampled again here, so the start and end events of one download can differ if
  // the connection changed in between.
  Parameters parameters{{PACK, pack},
                        {NETWORK_TYPE, NetworkType()},
                        {RESULT, DownloadResultToString(result)},
                        {TYPE, DownloadTypeToString(type)},
                        {DOWNLOAD_TIME_SPENDED, timeForDownload}};
  // An error made up only of whitespace counts as none.
  if (!IsBlank(error)) parameters.AddParameter(ERROR, error);
  return parameters;
}

}  // namespace torvane::EventsHelper
