#pragma once

#include "engine/inject/inject.h"
#include "game/inventory/items/serializable_item.h"

namespace torvane {

class ConsumablesInfo;
class EquipForceConfig;
class IAnalytics;
class ISaveGameManager;
class InventoryManager;
class LocalDataBase;
class SaveGame;
class UpgradePriceConfig;

/// The level that an amount of experience brings an item to, and what is left of it beyond that level's threshold.
struct ItemLevelForExperience {
  int Level = 0;
  int RemainingExperience = 0;
};

/// The gold that a price would leave the player; it tests true when that is none or more.
struct GoldAfterPrice {
  int Difference = 0;

  explicit operator bool() const { return Difference >= 0; }
};

/// One finished level upgrade.
struct ItemLevelUpgradeInfo {
  Shared<SerializableItem> Item;
  Shared<SerializableItem> ItemBeforeUpgrade;
  int Experience = 0;
  ItemList DisassembledItems;
  Shared<ConsumablesInfo> Price;
  bool UpgradeWithAutoSelect = false;
};

/// Raises an item's level by feeding it ore and other items, and its rarity by merging three alike. It takes the price
/// without checking it: callers ask first.
class UpgradeItemManager : public Object {
 public:
  using Item = Shared<SerializableItem>;

  static constexpr int UpgradeRarityItemsCount = 3;

  void OnInjected() override;

  /// The point of a level on its type's curve.
  int GetItemLevelExperience(int level, std::string_view itemType) const;
  /// What an item carries into a merge.
  int GetItemLevelExperience(const Item& item) const;
  /// The threshold of a level, and the basic worth of a donor.
  int GetItemExperience(int rarity, int level, std::string_view itemType) const;
  int GetItemExperience(const Item& item) const;
  /// From this level to the next.
  int GetExperienceOnlyLevel(int rarity, int level, std::string_view itemType) const;
  /// The level that more experience would bring. At the limit, all the excess remains.
  ItemLevelForExperience GetItemLevelForExperience(const Item& item, int experience) const;
  /// What the donor `item` is worth to `selectItem`.
  int GetItemExperienceForSelectItem(const Item& item, const Item& selectItem) const;
  int GetExperienceForDisassembleItem(const Item& itemToUpgrade, const Item& itemToDisassemble) const;
  int GetExperienceForDisassembleItems(const Item& itemToUpgrade, const ItemList& itemsToDisassemble) const;
  int GetOreExperience(int count, int rarity) const;

  /// The gold for consuming an item, or an amount of ore.
  int GetUpgradeLevelPrice(const Ref<IItem>& item) const;
  void SetUpgradeLevelPrice(const ItemList& items, ConsumablesInfo& price) const;
  GoldAfterPrice IsEnoughGold(const ConsumablesInfo& price) const;
  /// As if one more item were added to what `price` pays for.
  GoldAfterPrice IsEnoughGold(const ConsumablesInfo& price, const Item& itemToDisassemble) const;
  bool IsEnoughResources(const ConsumablesInfo& price) const { return GoldLeftAfter(price) >= 0; }

  int GetMaxLevelForRarity(int rarity) const;
  bool IsMaxUpgradedLevel(const Item& item) const { return item->Level >= GetMaxLevelForRarity(item->Rarity); }

  /// How many more units of an ore may be selected. The count of `ore` is the units selected so far.
  int GetOreAmountBeforeMaxItemLevelReached(const Item& itemToUpgrade, const Item& ore, int experience) const;
  int GetOreAmountAvailableForSelect(const Item& itemToUpgrade, const Item& ore,
                                     const ConsumablesInfo& selectedItemsPrice, int selectedItemsExperience,
                                     bool allowSelectIfNotEnoughGold) const;
  int GetOreAmountAvailableForSelectByFreePrice(const Item& ore, const ConsumablesInfo& selectedItemsPrice) const;

  void UpgradeItemLevel(Item item, int experience, ItemList serializableItems, Shared<ConsumablesInfo> price,
                        bool isUpgradeWithAutoSelect);
  /// Works the price's gold out anew, takes it, and consumes the entries.
  void PayUpgradeLevelPrice(const ItemList& otherItems, ConsumablesInfo& price);

  bool IsMaxUpgradedRarity(const Item& item) const;
  /// Blueprints stand in for missing copies.
  bool CanBeUpgradedRarity(const Item& item) const;
  int GetSumLevelExperience(const ItemList& items) const;
  Shared<ConsumablesInfo> GetUpgradeItemRarityPrice(int newRarity) const;
  void UpgradeItemRarity(Item item, int levelExperience);
  /// Takes the price as it stands.
  void PayUpgradeItemRarityPrice(const ItemList& otherItems, const ConsumablesInfo& price);
  /// `otherItems` is the two consumed entries, then a copy of the kept item, so that its own experience counts.
  void UpgradeItemRarityAndPay(Item item, ItemList otherItems, Shared<ConsumablesInfo> price = nullptr);

  /// What can feed an item, in the order in which it is best spent: ores, then the items least likely to be missed.
  std::vector<ItemWithSort> GetSortedItemsForUpgradeItemLevel(const Item& itemToUpgrade,
                                                              bool excludeNonAutoSelectable) const;
  /// Whether, beyond a selection already made, the player can afford one more entry, or enough for another level.
  bool CanUpgradeItemLevel(const Item& itemToUpgrade, const ItemList& ignoreItems, int ignoreGold,
                           bool toNextLevel) const;

  void DemountItem(Item item);
  Item CraftItem(Ref<IItem> blueprint);
  void RefreshItemsCanBeUpgraded() { OnItemsCanBeUpgradedRefreshed.Raise(); }

  Event<const ItemLevelUpgradeInfo&> ItemLevelUpgraded;
  /// The item, a copy from before the merge, and the two consumed entries.
  Event<Item, Item, Item, Item> ItemRarityUpgraded;
  Event<> OnItemsCanBeUpgradedRefreshed;

 private:
  int GoldLeftAfter(const ConsumablesInfo& price) const;
  /// What a level upgrade and a merge both pay: the price, then the ores and blueprints used and the items fed in, a
  /// worn one taken off first.
  void TakePriceAndEntries(const ItemList& entries, const ConsumablesInfo& price);
  int UnselectedOre(const Item& ore) const;
  int AffordableOre(const Item& ore, const ConsumablesInfo& selectedItemsPrice) const;
  void AddExperience(const Item& item, int experience) const;
  void HoldingAutosaves(const std::function<void()>& change);
  ItemList CollectCandidates(const Item& target) const;
  bool IsAutoSelectable(const Item& item, const Item& target) const;
  int64_t SortKeyOf(const Item& item, const Item& target, int copies) const;

  Inject<InventoryManager> _inventoryManager;
  Inject<SaveGame> _saveGame;
  Inject<UpgradePriceConfig> _prices;
  Inject<EquipForceConfig> _equipForceConfig;
  InjectLazy<LocalDataBase> _localDataBase;
  InjectLazy<IAnalytics> _analytics;
  InjectLazy<ISaveGameManager> _saveGameManager;
};

}  // namespace torvane
