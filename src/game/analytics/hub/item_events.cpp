// Items, chests, talents, level-ups and the character.

#include "engine/base/format.h"
#include "engine/base/maths.h"
#include "game/analytics/event_constants.h"
#include "game/analytics/events_helper.h"
#include "game/analytics/hub/analytics_container.h"
#include "game/core/helpers/parameter_helpers.h"
#include "game/data/local_data_base.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/upgrade/upgrade_item_manager.h"
#include "game/save/save_game.h"

namespace torvane {

using namespace EventConstants;
using Helpers::GetItemNameForAnalytics;

namespace {

/// The items consumed by an upgrade are spread over a few events, since the services cap an event's parameters.
constexpr int kUpgradeParametersPerEvent = 19;
// Counts the first event too, so at most two extra events follow it and items beyond their room
// are not reported.
constexpr int kMaxUpgradeEvents = 3;

}  // namespace

void AnalyticsContainer::OnInjected() {
  // From here on these handlers run whenever the managers raise their events. Game code should not
  // also log those changes itself, or they would be reported twice.
  _inventoryManager->OnItemUnlocked.Subscribe(this, &AnalyticsContainer::InventoryManagerOnItemUnlocked);
  _inventoryManager->OnWornItemChanged.Subscribe(this, &AnalyticsContainer::InventoryManagerOnItemChanged);
  _upgradeItemManager->ItemLevelUpgraded.Subscribe(this, &AnalyticsContainer::UpgradeManagerOnItemLevelUpgraded);
  _upgradeItemManager->ItemRarityUpgraded.Subscribe(this, &AnalyticsContainer::UpgradeManagerOnItemRarityUpgraded);
}

void AnalyticsContainer::InventoryManagerOnItemChanged(Ref<SerializableItem> newItem, Ref<SerializableItem> oldItem) {
  LogEvent(ITEM_CHANGED,
           WithMeta(EventsHelper::CreateItemChangedParameters(newItem, oldItem, _inventoryManager, Data())));
}

// The count is unnamed because the event does not use it.
void AnalyticsContainer::InventoryManagerOnItemUnlocked(Ref<SerializableItem> item, int) {
  LogEvent(ITEM_UNLOCKED, WithMeta(EventsHelper::CreateItemUnlockedParameters(item, _inventoryManager, Data())));
}

// Fills events one after another with the names of the consumed items, then logs those that hold
// something under one shared id.
void AnalyticsContainer::UpgradeManagerOnItemLevelUpgraded(const ItemLevelUpgradeInfo& info) {
  std::vector<Parameters> events{EventsHelper::CreateItemLevelUpgradedParameters(info, Data())};
  // Measured before any item is added, since the first event grows in the loop below.
  const int baseCount = events.front().Count();
  int number = 0;
  for (const auto& item : info.DisassembledItems) {
    if (item->IsConsumable()) continue;
    events.back().AddParameter(Format(DISASSEMBLED_ITEM_KEY, ++number), GetItemNameForAnalytics(item));
    // An event is full when base and items together reach a multiple of 19. With 7 base parameters
    // the first event closes at item 12, the second at item 31 and the third at item 50. The sum
    // works for later events because they start out empty. Item numbers run on across events
    // instead of restarting.
    if ((baseCount + number) % kUpgradeParametersPerEvent != 0) continue;
    // Checked before adding an event, so the list never grows past the limit, and the remaining
    // items are dropped.
    if (Count(events) == kMaxUpgradeEvents) break;
    events.emplace_back();
  }

  // Added after the split, so each event carries one parameter more than the 19 counted above.
  const Entry id{ITEM_LEVEL_UPGRADE_ID, ++Data().ItemLevelUpgradeId};
  // The last event is empty when the items end exactly on a boundary, and the count check stops it
  // from being sent. The first keeps the main name; the others are numbered from 1.
  for (int i = 0; i < Count(events) && events[i].Count() > 0; ++i) {
    LogEvent(i == 0 ? ITEM_LEVEL_UPGRADE : Format(ITEM_LEVEL_UPGRADE_ITEMS, i), events[i].Add({id}));
  }
}

void AnalyticsContainer::UpgradeManagerOnItemRarityUpgraded(Ref<SerializableItem> item, Ref<SerializableItem> source1,
                                                            Ref<SerializableItem> source2,
                                                            Ref<SerializableItem> source3) {
  LogEvent(ITEM_MERGE, EventsHelper::CreateItemRarityUpgradedParameters(item, source1, source2, source3, Data()));
  // A merge changes the inventory, so its new size is reported right after.
  LogInventoryItemsChanged();
}

void AnalyticsContainer::LogItemGet(Ref<SerializableItem> item, ITEM_GET_SOURCE source) {
  // Only these two sources have an id to report below. A new source needs its own counter there as
  // well as a place in this check.
  if (source != ITEM_GET_SOURCE::CHEST && source != ITEM_GET_SOURCE::CRAFT) throw RangeError("source");
  // SOURCE_ID repeats the current craft or chest id without advancing it, so that id must be up to
  // date before the item is logged. Force is rounded up: 12.1 is sent as 13.
  LogEvent(ITEM_GET, {{ITEM_KEY, GetItemNameForAnalytics(item)},
                      {ITEM_FORCE, CeilToInt(item->EquipForce)},
                      {SOURCE, EnumName(source)},
                      SessionId(),
                      {SOURCE_ID, source == ITEM_GET_SOURCE::CRAFT ? Data().ItemCraftedId : Data().ChestOpenId}});
  LogInventoryItemsChanged();
}

void AnalyticsContainer::LogItemDemount(Ref<SerializableItem> item, Ref<ConsumablesInfo> consumables) {
  // The returned consumables form the base of the event, and the item's name, force and session
  // are added to them.
  Parameters parameters = EventsHelper::CreateConsumablesParameters(consumables);
  LogEvent(ITEM_DEMOUNT,
           parameters.Add(
               {{ITEM_KEY, GetItemNameForAnalytics(item)}, {ITEM_FORCE, CeilToInt(item->EquipForce)}, SessionId()}));
  LogInventoryItemsChanged();
}

AnalyticsParametersCollection AnalyticsContainer::InventoryCount() const {
  // Counts the items held at the moment of the call, so the inventory must already be updated when
  // this runs.
  return {{INVENTORY_ITEMS_COUNT, Count(_inventoryManager->GetInventory()->PickedItems)}, SessionId()};
}

void AnalyticsContainer::LogInventoryItemsChanged() { LogEvent(INVENTORY_ITEMS_CHANGED, InventoryCount()); }
void AnalyticsContainer::LogInventoryFullScreenOpen() { LogEvent(INVENTORY_FULL_SCREEN_OPEN, InventoryCount()); }
// Does not advance ChestOpenId itself, although LogItemGet relies on that id for items from a
// chest.
void AnalyticsContainer::LogChestOpen(Parameters parameters) { LogEvent(CHEST_OPEN, WithMeta(parameters)); }
void AnalyticsContainer::LogTalentLevelUp(Parameters parameters) { LogEvent(TALENT_LEVELUP, WithMeta(parameters)); }
void AnalyticsContainer::LogLevelUpParams(Parameters parameters) { LogEvent(LEVEL_UP_PARAMS, parameters); }
void AnalyticsContainer::LogLevelUpItems(Parameters parameters) { LogEvent(LEVEL_UP_ITEMS, parameters); }

void AnalyticsContainer::LogTalentsReset() {
  LogEvent(TALENTS_RESET_EVENT, {{TALENTS_RESET_ID, ++Data().TalentsResetId}, SessionId()});
}

void AnalyticsContainer::LogLevelUp(int playerLevel, const Parameters& consumables) {
  // The detailed event reads the inventory and characteristics as they stand now and does not use
  // the arguments. Those go only to the services' own operation below.
  LogEvent(LEVEL_UP_EXPAND, WithMeta(EventsHelper::CreateLevelUpExpandParameters(
                                _inventoryManager, _localDataBase->PlayerCharacteristics(), Data())));
  Forward(&IAnalyticsWrapper::LogLevelUp, playerLevel, consumables);
}

void AnalyticsContainer::LogCharacterSelect(const std::string& characterKey) {
  LogEvent(CHARACTER_SELECT, {SessionId(), {CHARACTER_KEY, characterKey}});
}

void AnalyticsContainer::LogCharacterLookChange(const std::string& characterKey, bool useCharacterSkin) {
  // A look has just two forms here: the character's own skin, or otherwise the armour being worn.
  const auto look = useCharacterSkin ? CHARACTER_LOOK_TYPE::SKIN : CHARACTER_LOOK_TYPE::ARMOR;
  LogEvent(CHARACTER_LOOK_CHANGE, {SessionId(), {CHARACTER_KEY, characterKey}, {CHARACTER_LOOK, EnumName(look)}});
}

}  // namespace torvane
