#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "game/prelude.h"

namespace torvane {

class ParameterFloat;
class ParametersDataCollection;

/// What item views and reward lists need of a piece of equipment, an amount of a consumable or a character skin.
class IItem : public Object {
 public:
  virtual bool IsConsumable() const = 0;

  /// The id in the item table, the name of a consumable, or the key of a skin.
  std::string Key;
  /// One of `CharacteristicsNames::ItemTypes`; empty for all but equipment.
  std::string ItemType;
  int Rarity = 0;
  int Level = 1;
  /// The amount of a consumable. Equipment has 1, or a negative count if it stays in the bag while worn.
  int Count = 0;
  float EquipForce = 0;
  Event<> OnItemUpgraded;
};

/// An item whose effective parameters can be asked for.
class IMultiplyParamsItem {
 public:
  virtual ~IMultiplyParamsItem() = default;

  /// Empty when the item has no such parameter.
  virtual Ref<ParameterFloat> GetFloatValue(std::string_view key) const = 0;
};

/// One rolled secondary parameter of an item.
struct SerializableParamForce {
  void Describe(Archive& archive);
  std::string ToString() const;

  std::string Key;
  float Value = 0;
};

/// One owned piece of equipment, or an amount of a consumable. The bag, views and reward lists share the record.
class SerializableItem : public IItem, public virtual IMultiplyParamsItem {
 public:
  SerializableItem() = default;
  /// A consumable entry. Ores and blueprints take the rarity that their names carry.
  SerializableItem(std::string_view key, int count) : SerializableItem(key, count, "") {}
  /// Copies `multiplyParams`.
  SerializableItem(std::string_view key, int count, std::string_view itemType, bool isNew = false,
                   bool isChecked = true, int rarity = 0, int level = 1, int experience = 0,
                   std::vector<SerializableParamForce> secondParams = {},
                   Ref<ParametersDataCollection> multiplyParams = nullptr, bool isLock = false);

  void Describe(Archive& archive) override;
  /// An independent record, without the equip force and the fields of older saves.
  Shared<SerializableItem> Clone() const;

  bool IsConsumable() const override { return ItemType.empty(); }
  /// False for a record that was never given a type, which is not the same as the empty type of a consumable.
  bool HasItemType() const { return _hasItemType || !ItemType.empty(); }
  Ref<ParameterFloat> GetFloatValue(std::string_view key) const override;
  std::string GetLocalizedName() const;
  std::string ToString() const;

  /// Progress beyond the threshold of the current level.
  int Experience = 0;
  /// Whether the player has opened the list of this type since the item arrived.
  bool IsChecked = true;
  bool IsNew = false;
  bool IsLock = false;
  std::vector<SerializableParamForce> SecondParams;

  // Only the migrations of older saves read these.
  float EquipParamForce = 10;
  float OldEquipParamForce = 10;
  int StarsCount = 1;
  int UpgradeStep = 0;

  /// The effective parameters, rebuilt by `InventoryManager`. A bag item's share records with the item table, and are
  /// read-only; a worn item's are its own, for a run to write.
  Shared<ParametersDataCollection> MultiplyParams;
  Event<> OnItemChecked;

 private:
  bool _hasItemType = false;
};

using ItemList = std::vector<Shared<SerializableItem>>;

/// An item with the key by which a list orders it.
struct ItemWithSort {
  Shared<SerializableItem> Item;
  int64_t Sort = 0;
};

namespace ItemRarityNames {

inline constexpr char Common[] = "Common";
inline constexpr char Uncommon[] = "Uncommon";
inline constexpr char Rare[] = "Rare";
inline constexpr char Epic[] = "Epic";
inline constexpr char Legendary[] = "Legendary";

/// Empty for a value that is no rarity.
std::string IntToName(int value);

}  // namespace ItemRarityNames

}  // namespace torvane
