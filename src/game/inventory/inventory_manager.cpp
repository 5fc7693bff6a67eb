/*
 * Makes and moves the items in the current save's inventory, and works out the numbers that follow
 * from the item table. An item is created from its table entry, gets its parameters when picked,
 * and lands in the bag or among the worn items; wearing and taking off move the same record
 * between those lists and raise events. For stored items, `ValidateItemsInInventory` has to run
 * before `InitSerializableItems`: the first drops null records and unknown keys, on which the
 * second would fail. Filters by type pass over unknown keys, while callers that need an entry
 * throw.
 */
#include "game/inventory/inventory_manager.h"

#include <numeric>

#include "engine/base/checked.h"
#include "engine/base/kept_memory.h"
#include "engine/base/maths.h"
#include "engine/base/ordered_set.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/random_helpers.h"
#include "game/data/tables/item_characteristics_container.h"
#include "game/inventory/inventory.h"
#include "game/inventory/items/equip_force_config.h"
#include "game/inventory/items/items_formulas.h"
#include "game/inventory/items/items_second_params_config.h"
#include "game/save/save_game.h"

namespace torvane {

namespace {

namespace Names = CharacteristicsNames;

/// The rarity that brings an item its first secondary parameter.
constexpr int kFirstSecondParamRarity = 2;
/// With more copies than this an item could be merged.
constexpr int kCopiesWithoutWarning = 2;

Shared<SerializableItem> FirstOrNone(const ItemList& items, auto predicate) {
  const auto found = std::ranges::find_if(items, predicate);
  return found == items.end() ? nullptr : *found;
}

template <class T>
std::vector<Shared<T>> CopiesOf(const std::vector<Shared<T>>& records) {
  std::vector<Shared<T>> copies;
  copies.reserve(records.size());
  for (const Shared<T>& record : records) copies.push_back(record->GetClone());
  return copies;
}

}  // namespace

bool InventoryManager::IsEquipSet(std::string_view itemType) { return Contains(Names::ArmorTypes, itemType); }

bool InventoryManager::IsSpellGun(std::string_view itemType) {
  return itemType == Names::WeaponFast || itemType == Names::WeaponHeavy || itemType == Names::WeaponMagic;
}

bool InventoryManager::IsWeaponBasic(std::string_view itemType) { return itemType == Names::WeaponBasic; }

bool InventoryManager::IsPet(std::string_view itemType) { return itemType == Names::Pet; }

int InventoryManager::GetSecondParamsCount(int rarity) {
  // Rarity 1 gives 1 - 2 + 1 = 0 parameters, rarity 2 gives 1, and each further step adds one up
  // to the maximum.
  return Clamp(rarity - kFirstSecondParamRarity + 1, 0, MaxSecondParamsCount);
}

Ref<Inventory> InventoryManager::GetInventory() const { return _saveGame->Inventory; }

Shared<SerializableItem> InventoryManager::CreateSerializableItem(ItemConfig config, int rarity, int level) const {
  // The overload that takes a key passes null for an unknown one and so returns null, whereas
  // `CreateAndPickItem` with a key throws.
  if (!config) return nullptr;
  // Most items are made to be kept, dropped in a run or bought, and go to the bag.
  const Shared<SerializableItem> item = [&] {
    const KeptMemoryScope kept;
    return config->ToSerializable(true);
  }();
  item->Rarity = Clamp(rarity, GameConstants::MinRarityCount, GameConstants::MaxRarityCount);
  // The rarity is clamped first because the highest level depends on it, and the force comes last
  // because it is read from both.
  item->Level = Clamp(level, GameConstants::MinLevel, _equipForceConfig->GetMaxLevel(item->Rarity));
  item->Count = 1;
  item->EquipForce = CalculateEquipForce(item);
  return item;
}

Shared<SerializableItem> InventoryManager::CreateSerializableItem(std::string_view key, int rarity, int level) const {
  return CreateSerializableItem(GetItemConfigByKey(key), rarity, level);
}

Shared<SerializableItem> InventoryManager::CreateSerializableItem(Ref<IItem> item) const {
  return CreateSerializableItem(item->Key, item->Rarity, item->Level);
}

Shared<SerializableItem> InventoryManager::CreateAndPickItem(ItemConfig config, int rarity, int level) {
  const Shared<SerializableItem> item = CreateSerializableItem(config, rarity, level);
  PickItem(item);
  return item;
}

Shared<SerializableItem> InventoryManager::CreateAndPickItem(std::string_view key, int rarity, int level) {
  return CreateAndPickItem(RequireConfig(key), rarity, level);
}

Shared<SerializableItem> InventoryManager::CreateAndPickItem(Ref<IItem> item) {
  return CreateAndPickItem(item->Key, item->Rarity, item->Level);
}

float InventoryManager::CalculateEquipForce(Ref<IItem> item) const {
  return _equipForceConfig->GetEquipForce(item->Rarity, item->Level);
}

// Rolls the secondary parameters anew, so each call can change their values. Candidates are taken
// in table order, each from the next chance row: an item entitled to three uses rows 2, 3 and 4.
// An entry without candidates leaves the item's present parameters as they are.
void InventoryManager::GenerateSecondParams(Ref<SerializableItem> item) const {
  const auto& candidates = RequireConfig(item->Key)->Characteristics->SecondParamsCollection;
  if (candidates.empty()) return;

  item->SecondParams.clear();
  for (int i = 0; i < std::min(GetSecondParamsCount(item->Rarity), Count(candidates)); ++i) {
    const std::string& name = First(candidates[i]->Floats())->Key;
    item->SecondParams.push_back({name, RollSecondParam(name, kFirstSecondParamRarity + i)});
  }
}

// Picks a value by weight. With weights 50, 30 and 20, a draw of 65 is above 50 but not above 50 +
// 30, so index 1 is chosen. The draw is scaled to the sum of the weights, which therefore need not
// be 1 or 100. A name without values gives 0.
float InventoryManager::RollSecondParam(std::string_view name, int chanceRow) const {
  const std::vector<float> weights = ItemsSecondParamsConfig->GetChances(chanceRow);
  const float draw = Helpers::RandomRangeBetweenFloat(0, std::accumulate(weights.begin(), weights.end(), 0.f));
  const SecondParamsRow* values = ItemsSecondParamsConfig->GetById(name);
  float sum = 0;
  for (int might = 0; values && might < Count(weights); ++might) {
    sum += weights[might];
    if (sum >= draw) return values->GetForParamMight(might);
  }
  return 0;
}

void InventoryManager::GenerateMultiplyParams(Ref<IItem> anyItem) const {
  const Ref<SerializableItem> item = anyItem.As<SerializableItem>();
  if (!item) return;
  const ItemConfig config = RequireConfig(item->Key);
  const ParametersDataCollection& main = *config->Characteristics->MainParams;

  // The entry's own records, read-only, but for a worn item, which takes copies: a run's attacks write a worn spell
  // gun's numbers, which must not reach the entry and so every other item of its key. The floats are appended
  // unindexed, so that of two with one key the earlier is found.
  const bool worn =
      std::ranges::any_of(GetInventory()->WornItems, [&](const auto& wornItem) { return wornItem == item; });
  const auto records = [worn](const auto& list) { return worn ? CopiesOf(list) : list; };
  const auto parameters =
      New<ParametersDataCollection>(FloatParameters(), records(main.Strings()), records(main.Integers()));
  parameters->ConcatFloatValues(records(main.Floats()));
  for (const auto& [name, value] : item->SecondParams) parameters->Floats().push_back(New<ParameterFloat>(name, value));
  // The item gets the new collection before the formulas run, so whatever they read from it is not
  // an older result. What they return is appended to the same collection.
  item->MultiplyParams = parameters;
  parameters->ConcatFloatValues(
      ItemsFormulas::CalculateAllParams(item, config, _equipForceConfig, _saveGame->PlayerCharacteristicsConfig));
}

// The secondary parameters have to be rolled before the multiply parameters, which take them in;
// the other way round the item would carry outdated values.
void InventoryManager::RefreshDerivedValues(Ref<SerializableItem> item) const {
  item->EquipForce = CalculateEquipForce(item);
  GenerateSecondParams(item);
  GenerateMultiplyParams(item);
}

void InventoryManager::PickItem(Shared<SerializableItem> item) {
  {
    // What the bag holds lasts, and most of it comes home at a run's end, among all that the run then frees.
    const KeptMemoryScope kept;
    // An unknown key throws here, before a list is changed or an event raised.
    GenerateSecondParams(item);
    GenerateMultiplyParams(item);
  }
  const Ref<Inventory> inventory = GetInventory();
  if (item->HasItemType()) {
    inventory->PickedItems.push_back(item);
  } else {
    PutOnItem(item);
  }
  // This check has to come before the key is recorded, or it would never pass. The number raised
  // already includes the new key: with four keys known, the next one reports 5.
  if (!inventory->WasItemEverPicked(item->Key)) OnItemUnlocked.Raise(item, inventory->EverPickedItemsCount() + 1);
  inventory->AddItemAsEverPicked(item);
  OnNewItemPicked.Raise(item);
}

// Wearing an item that is already worn does nothing. Otherwise listeners hear of the old item's
// removal and the exchange first, then of the two put-on events.
void InventoryManager::PutOnItem(Shared<SerializableItem> item) {
  const Shared<SerializableItem> previous = GetWornItemByType(GetItemType(item->Key));
  if (previous == item) return;
  // An item with a negative count stays out of the bag: it is not looked for there now, and
  // `TakeOffItem` will not put it there.
  if (item->Count >= 0) RemoveFirst(GetInventory()->PickedItems, item);
  // The new item joins before the old one leaves, so two of one type are worn for a moment, and
  // listeners to `OnTakeOffItem` already find the new item in the list.
  GetInventory()->WornItems.push_back(item);
  if (previous) {
    TakeOffItem(previous);
    OnWornItemChanged.Raise(item, previous);
  }
  OnPrePutOnItem.Raise(item);
  OnPutOnItem.Raise(item);
}

// The item has to be worn, since it is added to the bag without a check. Holding it by value keeps
// the record alive for the event even when a negative count leaves it in neither list.
void InventoryManager::TakeOffItem(Shared<SerializableItem> item) {
  if (!item) return;
  SetItemAsChecked(item);
  if (item->Count >= 0) GetInventory()->PickedItems.push_back(item);
  RemoveFirst(GetInventory()->WornItems, item);
  OnTakeOffItem.Raise(item);
}

void InventoryManager::LockItem(Shared<SerializableItem> item, bool value) {
  item->IsLock = value;
  OnLockItem.Raise(item);
}

void InventoryManager::SetItemAsChecked(Shared<SerializableItem> item) {
  if (item && std::exchange(item->IsNew, false)) OnNewItemChecked.Raise(item);
}

void InventoryManager::SetAllItemsCheckedByType(std::string_view itemType) {
  for (const auto& item : GetItemsByType(itemType)) item->IsChecked = true;
  OnAnyItemChecked.Raise();
}

void InventoryManager::ValidateItemsInInventory() {
  // Worn items come first because those that lose their place go to the bag, where the second pass
  // fills in a missing type.
  ValidateWornItems();
  ValidatePickedItems();
}

// Leaves the strongest worn item of each type. The swap puts the winner into the slot and the
// loser into `item`: with forces 10 and then 14, the first swap leaves null, the second leaves the
// 10, which goes to the bag unless its count is negative. On a tie the earlier item stays. No
// event is raised.
void InventoryManager::ValidateWornItems() {
  const Ref<Inventory> inventory = GetInventory();
  OrderedMap<std::string, Shared<SerializableItem>> strongest;
  for (Shared<SerializableItem> item : inventory->WornItems) {
    if (!item || !GetItemConfigByKey(item->Key)) continue;
    Shared<SerializableItem>& kept = strongest[GetItemType(item->Key)];
    if (!kept || CalculateEquipForce(item) > CalculateEquipForce(kept)) std::swap(kept, item);
    if (item && item->Count >= 0) inventory->PickedItems.push_back(item);
  }
  inventory->WornItems = strongest.Values();
}

void InventoryManager::ValidatePickedItems() {
  ItemList& bag = GetInventory()->PickedItems;
  std::erase_if(bag, [&](const auto& item) { return !item || !GetItemConfigByKey(item->Key); });
  for (const auto& item : bag) {
    if (item->ItemType.empty()) item->ItemType = GetItemType(item->Key);
  }
}

void InventoryManager::InitSerializableItems() {
  for (const auto& item : GetInventory()->AllItems()) {
    if (item->Level == 0) item->Level = GameConstants::MinLevel;
    item->ItemType = GetItemType(item->Key);
    RefreshDerivedValues(item);
  }
}

InventoryManager::ItemConfig InventoryManager::GetItemConfigByKey(std::string_view key) const {
  return ItemCharacteristicsConfig->GetById(key);
}

InventoryManager::ItemConfig InventoryManager::RequireConfig(std::string_view key) const {
  const ItemConfig config = GetItemConfigByKey(key);
  if (!config) throw RangeError(fmt::format("The item table has no '{}'", key));
  return config;
}

std::string InventoryManager::GetItemType(std::string_view itemId) const {
  return RequireConfig(itemId)->Characteristics->GetItemType();
}

// The type comes from the table, not from the item's stored `ItemType`, and an unknown key matches
// nothing instead of throwing.
bool InventoryManager::IsTypeOfItemEquals(std::string_view type, Ref<IItem> item) const {
  const ItemConfig config = GetItemConfigByKey(item->Key);
  return config && config->Characteristics->GetItemType() == type;
}

ItemList InventoryManager::OfType(const ItemList& items, std::string_view type) const {
  ItemList matching = items;
  std::erase_if(matching, [&](const auto& item) { return !IsTypeOfItemEquals(type, item); });
  return matching;
}

Shared<SerializableItem> InventoryManager::GetWornItemByType(std::string_view type) const {
  return FirstOrNone(GetInventory()->WornItems, [&](const auto& item) { return IsTypeOfItemEquals(type, item); });
}

Shared<SerializableItem> InventoryManager::GetWornItemByKey(std::string_view key) const {
  return FirstOrNone(GetInventory()->WornItems, [&](const auto& item) { return item->Key == key; });
}

Shared<SerializableItem> InventoryManager::GetFirstPickedItemByType(std::string_view type) const {
  return FirstOrNone(GetInventory()->PickedItems, [&](const auto& item) { return IsTypeOfItemEquals(type, item); });
}

ItemList InventoryManager::GetItemsByType(std::string_view type) const {
  return OfType(GetInventory()->AllItems(), type);
}

ItemList InventoryManager::GetPickedItemsByType(std::string_view type) const {
  return OfType(GetInventory()->PickedItems, type);
}

ItemList InventoryManager::GetWornEquipSet(std::string_view equipSetID, bool usedAddMech) const {
  ItemList pieces;
  for (const auto& item : GetInventory()->WornItems) {
    const ItemConfig config = GetItemConfigByKey(item->Key);
    // This check reads the stored `ItemType`, so a piece whose type has not been filled in yet is
    // passed over.
    if (!config || !IsEquipSet(item->ItemType) || (usedAddMech && !UsedAddMech(item->Rarity))) continue;
    if (const auto set = config->GetSetID(); set && set->Value == equipSetID) pieces.push_back(item);
  }
  return pieces;
}

// An item of no set gives its own key; a set gives its id once a second piece is met. Two worn
// pieces of `king_set` give `king_set` once, and a single piece gives nothing. A key missing from
// the table throws.
std::vector<std::string> InventoryManager::GetWornEffectedItems() const {
  OrderedSet<std::string> effects;
  OrderedSet<std::string> setsSeen;
  for (const auto& item : GetInventory()->WornItems) {
    const Ref<ParameterString> set = RequireConfig(item->Key)->GetSetID();
    if (!set) {
      effects.insert(item->Key);
    } else if (!setsSeen.insert(set->Value)) {
      effects.insert(set->Value);
    }
  }
  return effects.ToVector();
}

float InventoryManager::GetWornItemEquipForce(std::string_view type) const {
  const Shared<SerializableItem> item = GetWornItemByType(type);
  return item ? CalculateEquipForce(item) : 0;
}

InventoryManager::ItemConfig InventoryManager::GetItemConfigByTypeOfWornItem(std::string_view type) const {
  const Shared<SerializableItem> item = GetWornItemByType(type);
  return item ? GetItemConfigByKey(item->Key) : nullptr;
}

std::vector<InventoryManager::ItemConfig> InventoryManager::GetItemsConfigsByType(std::string_view type) const {
  std::vector<ItemConfig> configs;
  for (const auto& config : ItemCharacteristicsConfig->Items) {
    if (config->Characteristics->GetItemType() == type) configs.push_back(config);
  }
  return configs;
}

std::vector<InventoryManager::ItemConfig> InventoryManager::GetItemsConfigsByItems(const ItemList& items) const {
  std::vector<ItemConfig> configs;
  // The result keeps the order of the items, and an unknown key leaves a null in its place, which
  // callers have to expect.
  for (const auto& item : items) configs.push_back(GetItemConfigByKey(item->Key));
  return configs;
}

std::vector<InventoryManager::ItemConfig> InventoryManager::GetItemsConfigsBySetID(std::string_view setID) const {
  return ItemCharacteristicsConfig->GetAllItemsOfSet(setID);
}

std::vector<InventoryManager::ItemConfig> InventoryManager::GetItemConfigsOfWornItems() const {
  return GetItemsConfigsByItems(GetInventory()->WornItems);
}

bool InventoryManager::InventoryIsEmpty() const { return GetInventory()->PickedItems.empty(); }

BagFill InventoryManager::InventoryIsFull() const {
  return {Count(GetInventory()->PickedItems), GetInventory()->InventoryLimits()};
}

// Warns when a copy of this key is worn, whatever its rarity, or when bag and worn items together
// hold more than two of the same key, type and rarity. An owned item counts itself, so three
// unworn copies warn and two do not.
bool InventoryManager::IsItemWithWarning(Ref<SerializableItem> item) const {
  const auto isIdentical = [&](const auto& other) {
    return other->Key == item->Key && other->ItemType == item->ItemType && other->Rarity == item->Rarity;
  };
  return GetWornItemByKey(item->Key) ||
         std::ranges::count_if(GetInventory()->AllItems(), isIdentical) > kCopiesWithoutWarning;
}

}  // namespace torvane
