#pragma once

#include <optional>

#include "engine/assets/asset.h"
#include "game/inventory/items/serializable_item.h"

namespace torvane {

struct ItemValue {
  void Describe(Archive& archive);
  /// The text has a character for each level.
  int MaxLevel() const;

  std::string Key;
  std::string Value;
};

struct ItemParameter {
  void Describe(Archive& archive);

  std::vector<ItemValue> ItemValues;
};

/// An item described by lists of text parameters, outside the item table.
class InventoryItem : public Asset {
 public:
  void Describe(Archive& archive) override;
  /// Takes the record's key.
  void Apply(Ref<SerializableItem> item);
  /// The first value under `key` in the secondary parameters at the given positions.
  std::optional<ItemValue> GetSecondValue(std::string_view key, const std::vector<int>& itemUsedSecondParams) const;
  /// Logs the keys that occur more than once among the basic and secondary parameters.
  void CheckForRepeatParams() const;

  std::string Key;
  std::string Type;
  ItemParameter MainParams;
  ItemParameter BasicParam;
  std::vector<ItemParameter> SecondParams;
  ItemParameter MechParams;
  std::vector<std::string> Effects;
  std::string Description;
};

}  // namespace torvane
