/*
 * Feeds items and ores into an item to raise its level, and consumes other entries to raise its
 * rarity. Both upgrades take a snapshot, then change the item and pay inside HoldingAutosaves, and
 * finally raise an event to which the manager itself subscribes its refresh. Progress is a running
 * total made of the type's level curve, an amount for the rarity and the item's partial
 * Experience, which GetItemLevelForExperience turns back into a level. CollectCandidates gathers
 * the possible donors, SortKeyOf orders them, and CanUpgradeItemLevel spends gold on them in that
 * order. UpgradeItemLevel adds the experience its caller passes and does not derive it from the
 * donors.
 */
#include "game/inventory/upgrade/upgrade_item_manager.h"

#include "engine/base/checked.h"
#include "engine/base/maths.h"
#include "engine/base/scope_guard.h"
#include "game/analytics/analytics.h"
#include "game/analytics/events_helper.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/parameter_helpers.h"
#include "game/data/local_data_base.h"
#include "game/data/tables/item_characteristics_container.h"
#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/equip_force_config.h"
#include "game/inventory/upgrade/upgrade_price_config.h"
#include "game/run/player_progress.h"
#include "game/save/consumables/consumable_names.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"

namespace torvane {

namespace {

constexpr std::string_view kOres[] = {ConsumableNames::OreCommon, ConsumableNames::OreUncommon,
                                      ConsumableNames::OreRare, ConsumableNames::OreEpic, ConsumableNames::OreLegend};

/// 0 for the target's own type, then the other types in their usual order.
int TypeRank(std::string_view type, std::string_view targetType) {
  if (type == targetType) return 0;
  const int position = IndexOf(CharacteristicsNames::ItemTypes, type);
  // Types listed before the target's move up by one to leave 0 free, and those after it keep their
  // position. With the target third of four, the ranks are 1, 2, 0, 3.
  return position < IndexOf(CharacteristicsNames::ItemTypes, targetType) ? position + 1 : position;
}

/// A number read as a row of decimal fields, the first the weightiest: each field takes the digits after the last.
struct SortKey {
  int64_t key = 0;

  // Key 12 with value 5 in two digits becomes 1205. A value with more digits than its field would
  // carry into the weightier field before it.
  constexpr SortKey Then(int64_t value, int digits) const {
    int64_t shifted = key;
    for (int digit = 0; digit < digits; ++digit) shifted *= 10;
    return {shifted + value};
  }
};

// Ore is matched by key, since a stack in the candidates stands for all units of its kind, and
// only the selected count comes off. Other items are matched by identity, so further copies with
// the same key stay.
void RemoveSelected(std::vector<ItemWithSort>& candidates, const Shared<SerializableItem>& selected) {
  const auto sameOre = std::ranges::find_if(
      candidates, [&](const ItemWithSort& candidate) { return candidate.Item->Key == selected->Key; });
  if (selected->IsConsumable() && sameOre != candidates.end()) {
    sameOre->Item->Count -= selected->Count;
  } else {
    std::erase_if(candidates, [&](const ItemWithSort& candidate) { return candidate.Item == selected; });
  }
}

/// The item as it stands before an upgrade, its force with it: a clone's force is 0.
Shared<SerializableItem> StateBefore(const Shared<SerializableItem>& item) {
  const Shared<SerializableItem> before = item->Clone();
  before->EquipForce = item->EquipForce;
  return before;
}

}  // namespace

void UpgradeItemManager::OnInjected() {
  constexpr auto refresh = &UpgradeItemManager::RefreshItemsCanBeUpgraded;
  ItemLevelUpgraded.Subscribe(this, refresh);
  ItemRarityUpgraded.Subscribe(this, refresh);
  _inventoryManager->OnNewItemPicked.Subscribe(this, refresh);
  _saveGame->Inventory->OnRemoveItem.Subscribe(this, refresh);
  // Gold and the ores decide whether a level can be paid for, so a change in any of them asks for
  // a refresh, as do the item events above.
  ConsumablesInfo& wallet = *_saveGame->Consumables;
  for (Event<int>* changed : {&wallet.OnGoldChanged, &wallet.OnOreCommonChanged, &wallet.OnOreUncommonChanged,
                              &wallet.OnOreRareChanged, &wallet.OnOreEpicChanged, &wallet.OnOreLegendChanged}) {
    changed->Subscribe(this, refresh);
  }
  RefreshItemsCanBeUpgraded();
}

// The result is the running total at that level, not the cost of one step. With a=1, b=2, c=0,
// d=2, l=0, level 3 gives 9 + 6 + 0 - 2 = 13. The logarithm needs a level above l.
int UpgradeItemManager::GetItemLevelExperience(int level, std::string_view itemType) const {
  if (level < 1) return 0;
  const auto [a, b, c, d, l] = _prices->GetSlotCoefficients(itemType);
  const float shifted = level - l;
  return RoundToInt(a * (shifted * shifted) + b * level + c * std::log(shifted) - d);
}

// Unlike GetItemExperience for an item, this includes the partial Experience and leaves out the
// rarity's amount.
int UpgradeItemManager::GetItemLevelExperience(const Item& item) const {
  return GetItemLevelExperience(item->Level, item->ItemType) + item->Experience;
}

int UpgradeItemManager::GetItemExperience(int rarity, int level, std::string_view itemType) const {
  return GetItemLevelExperience(level, itemType) + _prices->GetRarityExperience(rarity);
}

// The partial Experience is not included, so callers that need the item's whole worth add it
// themselves.
int UpgradeItemManager::GetItemExperience(const Item& item) const {
  return GetItemExperience(item->Rarity, item->Level, item->ItemType);
}

// The rarity's amount is in both totals and cancels out, leaving the curve's step from this level
// to the next.
int UpgradeItemManager::GetExperienceOnlyLevel(int rarity, int level, std::string_view itemType) const {
  return GetItemExperience(rarity, level + 1, itemType) - GetItemExperience(rarity, level, itemType);
}

// Takes the item's whole worth plus the gain and climbs while the next level's threshold is met.
// With thresholds of 100, 200 and 350 for levels 2, 3 and 4, an item at level 2 with 30 partial
// that gains 90 has 220, so it reaches level 3 with 20 left over. At the rarity's highest level
// the loop stops, and the surplus stays in RemainingExperience.
ItemLevelForExperience UpgradeItemManager::GetItemLevelForExperience(const Item& item, int experience) const {
  const int total = experience + GetItemExperience(item) + item->Experience;
  ItemLevelForExperience reached;
  for (; reached.Level < GetMaxLevelForRarity(item->Rarity); ++reached.Level) {
    const int threshold = GetItemExperience(item->Rarity, reached.Level + 1, item->ItemType);
    if (total < threshold) break;
    reached.RemainingExperience = total - threshold;
  }
  return reached;
}

// Here item is the donor and selectItem the one being upgraded.
int UpgradeItemManager::GetItemExperienceForSelectItem(const Item& item, const Item& selectItem) const {
  const UpgradePriceConfig::UpdatePriceData& data = _prices->Data;
  // The closest match is tested first, because a donor with the target's key could also pass the
  // wider tests below.
  const float share = item->Key == selectItem->Key             ? data.PSameItem
                      : item->ItemType == selectItem->ItemType ? data.PSameSlot
                      : CharacteristicsNames::EquivalentItemTypes(item->ItemType, selectItem->ItemType)
                          ? data.PSameCategory
                          : data.POtherCategory;
  // The share applies to the level and rarity worth only, and partial Experience passes over
  // whole: a share of 0.5 on 300 with 40 partial gives 190.
  return RoundToInt(share * GetItemExperience(item)) + item->Experience;
}

int UpgradeItemManager::GetExperienceForDisassembleItem(const Item& itemToUpgrade, const Item& donor) const {
  return donor->IsConsumable() ? GetOreExperience(donor->Count, donor->Rarity)
                               : GetItemExperienceForSelectItem(donor, itemToUpgrade);
}

int UpgradeItemManager::GetExperienceForDisassembleItems(const Item& itemToUpgrade, const ItemList& donors) const {
  int sum = 0;
  for (const Item& donor : donors) sum += GetExperienceForDisassembleItem(itemToUpgrade, donor);
  return sum;
}

int UpgradeItemManager::GetOreExperience(int count, int rarity) const {
  return count * _prices->GetOreExperience(rarity);
}

// The price depends on what is consumed, not on the item being upgraded. Ore pays per unit and is
// rounded once for the stack, while an item pays a flat price for its rarity.
int UpgradeItemManager::GetUpgradeLevelPrice(const Ref<IItem>& item) const {
  return RoundToInt(item->IsConsumable() ? _prices->GetPriceLvlUpOre(item->Rarity) * item->Count
                                         : _prices->GetPriceLvlUpItem(item->Rarity));
}

void UpgradeItemManager::SetUpgradeLevelPrice(const ItemList& items, ConsumablesInfo& price) const {
  int gold = 0;
  for (const Item& item : items) gold += GetUpgradeLevelPrice(item);
  price.SetGold(gold);
}

// Negative when the gold falls short.
int UpgradeItemManager::GoldLeftAfter(const ConsumablesInfo& price) const {
  return _saveGame->Consumables->Gold() - price.Gold();
}

GoldAfterPrice UpgradeItemManager::IsEnoughGold(const ConsumablesInfo& price) const { return {GoldLeftAfter(price)}; }

GoldAfterPrice UpgradeItemManager::IsEnoughGold(const ConsumablesInfo& price, const Item& itemToDisassemble) const {
  return {GoldLeftAfter(price) - GetUpgradeLevelPrice(itemToDisassemble)};
}

int UpgradeItemManager::GetMaxLevelForRarity(int rarity) const { return _equipForceConfig->GetMaxLevel(rarity); }

// The ore's Count is what is already selected: 50 in the wallet with 20 selected leaves 30.
int UpgradeItemManager::UnselectedOre(const Item& ore) const {
  return _saveGame->Consumables->GetConsumable(ore->Key) - ore->Count;
}

// The price passed in must already cover the selected units, as ore->Count is not charged here.
// With 1000 gold, a price of 400 and 70 per unit, 600 / 70 allows 8 more.
int UpgradeItemManager::AffordableOre(const Item& ore, const ConsumablesInfo& selectedItemsPrice) const {
  return FloorToInt(GoldLeftAfter(selectedItemsPrice) / _prices->GetPriceLvlUpOre(ore->Rarity));
}

int UpgradeItemManager::GetOreAmountBeforeMaxItemLevelReached(const Item& item, const Item& ore, int experience) const {
  const int atLimit = GetItemExperience(item->Rarity, GetMaxLevelForRarity(item->Rarity), item->ItemType);
  const int missing = atLimit - experience - GetItemExperience(item) - item->Experience;
  // Rounding up lets the last unit overshoot so that the limit is reached: 250 missing at 100 per
  // unit takes 3. The cast keeps an integer division from dropping the fraction first.
  return CeilToInt(static_cast<float>(missing) / _prices->GetOreExperience(ore->Rarity));
}

// The smallest of three limits wins: the units left, the units the gold covers and the units the
// level limit needs, so 30, 8 and 3 give 3. Allowing a lack of gold drops the second limit along
// with the early refusal.
int UpgradeItemManager::GetOreAmountAvailableForSelect(const Item& item, const Item& ore,
                                                       const ConsumablesInfo& selectedItemsPrice,
                                                       int selectedItemsExperience,
                                                       bool allowSelectIfNotEnoughGold) const {
  if (IsMaxUpgradedLevel(item) || (!allowSelectIfNotEnoughGold && !IsEnoughResources(selectedItemsPrice))) return 0;
  int available = UnselectedOre(ore);
  if (!allowSelectIfNotEnoughGold) available = std::min(available, AffordableOre(ore, selectedItemsPrice));
  return std::min(available, GetOreAmountBeforeMaxItemLevelReached(item, ore, selectedItemsExperience));
}

int UpgradeItemManager::GetOreAmountAvailableForSelectByFreePrice(const Item& ore,
                                                                  const ConsumablesInfo& selectedItemsPrice) const {
  // The level limit plays no part here. The clamp turns a shortage of gold into 0.
  return Clamp(AffordableOre(ore, selectedItemsPrice), 0, UnselectedOre(ore));
}

void UpgradeItemManager::AddExperience(const Item& item, int experience) const {
  const auto [level, remaining] = GetItemLevelForExperience(item, experience);
  item->Level = level;
  item->Experience = remaining;
  // The refresh follows both assignments, so it sees the new level and the new remainder together.
  _inventoryManager->RefreshDerivedValues(item);
}

void UpgradeItemManager::UpgradeItemLevel(Item item, int experience, ItemList serializableItems,
                                          Shared<ConsumablesInfo> price, bool isUpgradeWithAutoSelect) {
  // The snapshot must come before the change, since listeners receive it beside the upgraded item.
  const Item before = StateBefore(item);
  HoldingAutosaves([&] {
    PayUpgradeLevelPrice(serializableItems, *price);
    AddExperience(item, experience);
  });
  // Logged after the payment, because PayUpgradeLevelPrice is what fills in the gold of this
  // price.
  _analytics->LogInAppPurchase(Helpers::GetItemNameForAnalytics(item), EventConstants::PURCHASE_TYPE_ID::ITEM_UPGRADE,
                               1, EventsHelper::CreateConsumablesParameters(price));
  item->OnItemUpgraded.Raise();
  ItemLevelUpgraded.Raise({item, before, experience, std::move(serializableItems), price, isUpgradeWithAutoSelect});
}

void UpgradeItemManager::PayUpgradeLevelPrice(const ItemList& otherItems, ConsumablesInfo& price) {
  // The gold is worked out again from the donors, replacing whatever amount the caller had set.
  SetUpgradeLevelPrice(otherItems, price);
  TakePriceAndEntries(otherItems, price);
}

void UpgradeItemManager::PayUpgradeItemRarityPrice(const ItemList& otherItems, const ConsumablesInfo& price) {
  TakePriceAndEntries(otherItems, price);
}

void UpgradeItemManager::TakePriceAndEntries(const ItemList& entries, const ConsumablesInfo& price) {
  _saveGame->Consumables->Remove(price);
  for (const Item& entry : entries) {
    // Ore is held as a count in the wallet and not as an inventory entry, so its units come off
    // there and the steps for items are skipped.
    if (entry->IsConsumable()) {
      _saveGame->Consumables->RemoveConsumable(entry->Key, entry->Count);
      continue;
    }
    // A worn item is taken off first, as DemountItem only removes it from the inventory.
    if (Contains(_saveGame->Inventory->WornItems, entry)) _inventoryManager->TakeOffItem(entry);
    DemountItem(entry);
  }
}

bool UpgradeItemManager::IsMaxUpgradedRarity(const Item& item) const {
  return item->Rarity >= GameConstants::MaxRarityCount;
}

// Copies must match in both key and rarity, and the item itself counts if it is in the inventory.
// Blueprints for its type and rarity stand in for copies: if three were needed, the item, one copy
// and one blueprint would do.
bool UpgradeItemManager::CanBeUpgradedRarity(const Item& item) const {
  if (IsMaxUpgradedRarity(item)) return false;
  const auto copies = std::ranges::count_if(_saveGame->Inventory->AllItems(), [&](const Item& other) {
    return other->Key == item->Key && other->Rarity == item->Rarity;
  });
  const std::string blueprint = ConsumableNames::GetBlueprintByItemTypeAndRare(item->ItemType, item->Rarity);
  return copies + _saveGame->Consumables->GetConsumable(blueprint) >= UpgradeRarityItemsCount;
}

// Ores add nothing, and the rarity's amount is left out, so only progress made through levels is
// carried over.
int UpgradeItemManager::GetSumLevelExperience(const ItemList& items) const {
  int sum = 0;
  for (const Item& item : items) sum += item->IsConsumable() ? 0 : GetItemLevelExperience(item);
  return sum;
}

Shared<ConsumablesInfo> UpgradeItemManager::GetUpgradeItemRarityPrice(int newRarity) const {
  auto price = New<ConsumablesInfo>();
  price->SetGold(RoundToInt(_prices->GetUpgradeItemRarityPrice(newRarity)));
  return price;
}

void UpgradeItemManager::UpgradeItemRarity(Item item, int levelExperience) {
  // Rarity rises first because AddExperience reads the level limit and the thresholds of the
  // item's current rarity.
  item->Rarity = Clamp(item->Rarity + 1, GameConstants::MinRarityCount, GameConstants::MaxRarityCount);
  // Level and Experience are cleared because AddExperience counts what the item already holds. The
  // new level then comes from levelExperience on top of MinLevel.
  item->Level = GameConstants::MinLevel;
  item->Experience = 0;
  AddExperience(item, levelExperience);
  item->OnItemUpgraded.Raise();
}

// Needs at least two other items, which the event reports separately. A null price means the
// standard one.
void UpgradeItemManager::UpgradeItemRarityAndPay(Item item, ItemList otherItems, Shared<ConsumablesInfo> price) {
  const Item first = At(otherItems, 0);
  const Item second = At(otherItems, 1);
  const Item before = StateBefore(item);
  HoldingAutosaves([&] {
    UpgradeItemRarity(item, GetSumLevelExperience(otherItems));
    // Read after the upgrade, so the item's rarity is already the new one that
    // GetUpgradeItemRarityPrice expects.
    if (!price) price = GetUpgradeItemRarityPrice(item->Rarity);
    PayUpgradeItemRarityPrice(otherItems, *price);
  });
  ItemRarityUpgraded.Raise(item, before, first, second);
}

ItemList UpgradeItemManager::CollectCandidates(const Item& target) const {
  const Ref<PlayerProgress> run = _localDataBase->InGame ? _localDataBase->PlayerProgress : nullptr;
  ItemList candidates;
  for (const std::string_view ore : kOres) {
    // During a run its own wallet counts too. The units of both are joined in one stack made for
    // this list, so changing its Count leaves the wallets alone.
    const int units = _saveGame->Consumables->GetConsumable(ore) + (run ? run->Consumables->GetConsumable(ore) : 0);
    if (units > 0) candidates.push_back(New<SerializableItem>(ore, units));
  }
  // The ores are those of the wallets, above: a consumable's record, looted or not, is of no type that feeds an item.
  const auto consider = [&](const Item& item) {
    // The null test covers looted entries that are not a SerializableItem. The target is excluded
    // by identity, so other copies of it remain candidates.
    if (item && item != target && CharacteristicsNames::EquivalentItemTypes(item->ItemType, target->ItemType))
      candidates.push_back(item);
  };
  for (const Item& item : _saveGame->Inventory->PickedItems) consider(item);
  if (run) {
    for (const Shared<IItem>& looted : run->LootedInventoryItems) consider(looted.As<SerializableItem>());
  }
  return candidates;
}

// Stricter than CollectCandidates, which also accepts equivalent types: an item must have exactly
// the target's type, no higher rarity, no lock and no worn item with its key. Copies of the target
// are refused, which spares those that CanBeUpgradedRarity counts.
bool UpgradeItemManager::IsAutoSelectable(const Item& item, const Item& target) const {
  return item->IsConsumable() ||
         (item->Key != target->Key && item->Rarity <= target->Rarity && item->ItemType == target->ItemType &&
          !item->IsLock && !_inventoryManager->GetWornItemByKey(item->Key));
}

// Lower keys are used first. An unlocked, unwanted item of rarity 1 and the target's type but
// another key, with 3 copies, 20 levels below MaxLevel and numeric id 7, gets the fields 0, 2, 0,
// 1, 1, 03, 020, 070, or 201103020070. The 13 digits fit in an int64_t.
int64_t UpgradeItemManager::SortKeyOf(const Item& item, const Item& target, int copies) const {
  // A number this small sorts ahead of the items, whose rarity field alone is followed by eleven
  // more digits.
  if (item->IsConsumable()) return item->Rarity + 1;
  const bool isTargetsKey = item->Key == target->Key;
  const bool isWanted = isTargetsKey || _inventoryManager->GetWornItemByKey(item->Key);
  // Each reason to keep an item has digits of its own, the weightiest first.
  return SortKey{}
      .Then(item->IsLock, 1)
      .Then(item->Rarity + 1, 1)
      .Then(isWanted, 1)
      .Then(TypeRank(item->ItemType, target->ItemType) + 1, 1)
      .Then(!isTargetsKey, 1)
      .Then(Clamp(copies, 1, 99), 2)
      .Then(GameConstants::MaxLevel - item->Level, 3)
      .Then(_inventoryManager->ItemCharacteristicsConfig->GetItemNumericId(item->Key) * 10, 3)
      .key;
}

std::vector<ItemWithSort> UpgradeItemManager::GetSortedItemsForUpgradeItemLevel(const Item& target,
                                                                                bool excludeNonAutoSelectable) const {
  const ItemList candidates = CollectCandidates(target);
  std::map<std::pair<std::string, int>, int> copies;
  // Counted before the filter below, so the number covers all candidates of that key and rarity.
  // The target is not among them.
  for (const Item& item : candidates) ++copies[{item->Key, item->Rarity}];

  std::vector<ItemWithSort> sorted;
  for (const Item& item : candidates) {
    if (excludeNonAutoSelectable && !IsAutoSelectable(item, target)) continue;
    sorted.push_back({item, SortKeyOf(item, target, copies[{item->Key, item->Rarity}])});
  }
  // Equal keys keep the order in which CollectCandidates found them.
  std::ranges::stable_sort(sorted, {}, &ItemWithSort::Sort);
  return sorted;
}

// Walks the auto-selectable candidates in order, adding up price and experience. With toNextLevel
// false, one affordable candidate is enough. If a unit costs 30 and gives 40, and 100 are missing,
// 100 gold succeeds at the third unit, while 80 gold fails there at -10.
bool UpgradeItemManager::CanUpgradeItemLevel(const Item& target, const ItemList& ignoreItems, int ignoreGold,
                                             bool toNextLevel) const {
  if (IsMaxUpgradedLevel(target)) return false;
  std::vector<ItemWithSort> candidates = GetSortedItemsForUpgradeItemLevel(target, true);
  for (const Item& selected : ignoreItems) RemoveSelected(candidates, selected);

  // ignoreGold is gold already set aside, such as the price of the selected items.
  int goldLeft = _saveGame->Consumables->Gold() - ignoreGold;
  int experience = 0;
  for (const auto& [entry, sort] : candidates) {
    // Ore is tried one unit at a time, so the search can stop partway through a stack. A stack
    // that RemoveSelected brought down to 0 gets no tries.
    const Item unit = entry->IsConsumable() ? New<SerializableItem>(entry->Key, 1) : entry;
    for (int tries = entry->IsConsumable() ? entry->Count : 1; tries > 0; --tries) {
      goldLeft -= GetUpgradeLevelPrice(unit);
      if (goldLeft < 0) return false;
      experience += GetExperienceForDisassembleItem(target, unit);
      if (!toNextLevel || GetItemLevelForExperience(target, experience).Level != target->Level) return true;
    }
  }
  return false;
}

void UpgradeItemManager::HoldingAutosaves(const std::function<void()>& change) {
  // Each consumed item would write the whole save by itself, the price paid and the item not yet raised: the event
  // that follows the change writes it once.
  _saveGameManager->SetAutosavesHeld(true);
  // The guard lets autosaves resume when the scope ends, even if the change throws.
  const ScopeGuard released([this] { _saveGameManager->SetAutosavesHeld(false); });
  change();
}

void UpgradeItemManager::DemountItem(Item item) { _saveGame->Inventory->RemoveItem(item); }

UpgradeItemManager::Item UpgradeItemManager::CraftItem(Ref<IItem> blueprint) {
  return _inventoryManager->CreateAndPickItem(blueprint);
}

}  // namespace torvane
