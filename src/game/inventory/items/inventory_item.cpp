/*
 * Gives a text-described item its archive names, takes over a record's key, and searches and
 * checks the parameter lists. GetSecondValue looks only at chosen secondary parameters, while
 * CheckForRepeatParams counts the keys of all of them together with the basic ones.
 */
#include "game/inventory/items/inventory_item.h"

#include "engine/base/checked.h"
#include "engine/base/ordered_map.h"
#include "engine/base/strings.h"
#include "engine/serial/archive.h"
#include "game/core/logging/log_facade.h"

namespace torvane {

TORVANE_TYPE(InventoryItem);

void ItemValue::Describe(Archive& archive) {
  archive.Field("_key", Key);
  archive.Field("_value", Value);
}

// Characters are counted, not bytes: a text of four characters gives 3.
int ItemValue::MaxLevel() const { return Utf8Length(Value) - 1; }

void ItemParameter::Describe(Archive& archive) { archive.Field("_itemValues", ItemValues); }

void InventoryItem::Describe(Archive& archive) {
  archive.Field("_key", Key);
  archive.Field("_type", Type);
  archive.Field("_mainParam", MainParams);
  archive.Field("_basicParam", BasicParam);
  archive.Field("_secondParams", SecondParams);
  archive.Field("_mechParams", MechParams);
  archive.Field("_effects", Effects);
  archive.Field("_description", Description);
}

void InventoryItem::Apply(Ref<SerializableItem> item) {
  // An empty reference leaves the key as it was.
  if (item) Key = item->Key;
}

std::optional<ItemValue> InventoryItem::GetSecondValue(std::string_view key,
                                                       const std::vector<int>& itemUsedSecondParams) const {
  // Positions are indices into SecondParams, tried in the order given: with 2 and then 0, a key
  // that both hold comes from 2.
  for (const int position : itemUsedSecondParams) {
    for (const ItemValue& value : At(SecondParams, position).ItemValues) {
      if (value.Key == key) return value;
    }
  }
  return std::nullopt;
}

void InventoryItem::CheckForRepeatParams() const {
  OrderedMap<std::string, int> occurrences;
  for (const ItemValue& value : BasicParam.ItemValues) ++occurrences[value.Key];
  for (const ItemParameter& parameter : SecondParams) {
    for (const ItemValue& value : parameter.ItemValues) ++occurrences[value.Key];
  }

  std::string repeated;
  for (const auto& [key, count] : occurrences) {
    if (count > 1) repeated += "'" + key + "' ,";
  }
  // This has to come before back(), which must not be called on an empty string.
  if (repeated.empty()) return;
  repeated.back() = '.';
  FirebaseAnalyticsWrapper::LogError(Name() + " has Intersect values: " + repeated);
}

}  // namespace torvane
