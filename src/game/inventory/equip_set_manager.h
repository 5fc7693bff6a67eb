#pragma once

#include <optional>

#include "engine/base/ordered_map.h"
#include "engine/inject/inject.h"
#include "engine/locale/localization.h"
#include "game/inventory/items/serializable_item.h"

namespace torvane {

class EffectsBook;
class InventoryManager;
class ISaveGameManager;
class ItemCharacteristicsContainerElement;
class ItemParamsToLocalize;
class PrefabsConfig;

/// Knows which sets and added mechanics the player wears, and the numbers that their texts show.
class EquipSetManager : public Object {
 public:
  using ItemConfig = Ref<ItemCharacteristicsContainerElement>;

  /// The allies that a set summons.
  static std::vector<std::string> GetSummonIdByEquipSetId(std::string_view equipSetId);
  /// A main parameter as text, from whichever list has it.
  static std::optional<std::string> GetParamValue(ItemConfig itemInfo, std::string_view name);

  void OnInjected() override;

  /// The worn items by set id, whatever their rarity.
  const OrderedMap<std::string, ItemList>& WornEquipSets() const { return _wornEquipSets; }
  void UpdateWornEquipSets();
  /// The worn pieces that are rare enough to count.
  int GetEquipSetQuantity(std::string_view setId) const;
  std::vector<std::string> GetWornedAddMech() const;
  /// Empty for an item of no set.
  std::optional<std::string> TryGetItemSetId(Ref<IItem> item) const;

  /// The values for the text of a mechanic, as the given item has it.
  std::optional<TermParameters> GetMechParamsForLocalization(std::string_view mech, ItemConfig itemInfo) const;
  /// The same for a mechanic that belongs to no set.
  std::optional<TermParameters> GetLocalizationParams(std::string_view mech, ItemConfig itemInfo) const;

 private:
  Inject<InventoryManager> _inventoryManager;
  Inject<ISaveGameManager> _saveGameManager;
  InjectLazy<EffectsBook> _effectsBook;
  InjectLazy<ItemParamsToLocalize> _itemParamsToLocalize;
  InjectLazy<PrefabsConfig> _prefabsConfig;
  OrderedMap<std::string, ItemList> _wornEquipSets;
};

}  // namespace torvane
