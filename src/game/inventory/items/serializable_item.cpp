/*
 * Builds, stores, copies and describes the record of an owned item. An empty item type makes the
 * record a consumable, and that decides how its rarity is set, which translation table names it
 * and how it prints. Whether a type was given at all is tracked apart from the type itself, and
 * the constructor, Describe and Clone must keep the two in step.
 */
#include "game/inventory/items/serializable_item.h"

#include "engine/base/checked.h"
#include "engine/base/format.h"
#include "engine/serial/archive.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/save/consumables/consumable_names.h"

namespace torvane {

TORVANE_TYPE(SerializableItem);

void SerializableParamForce::Describe(Archive& archive) { TORVANE_FIELDS(archive, Key, Value); }

std::string SerializableParamForce::ToString() const { return Format("{0} = {1}", Key, Value); }

SerializableItem::SerializableItem(std::string_view key, int count, std::string_view itemType, bool isNew,
                                   bool isChecked, int rarity, int level, int experience,
                                   std::vector<SerializableParamForce> secondParams,
                                   Ref<ParametersDataCollection> multiplyParams, bool isLock)
    : Experience(experience),
      IsChecked(isChecked),
      IsNew(isNew),
      IsLock(isLock),
      SecondParams(std::move(secondParams)),
      _hasItemType(true) {
  Key = key;
  Count = count;
  ItemType = itemType;
  Level = level;
  // Reads the members, not the arguments, so Key and ItemType must be assigned first. For a
  // consumable whose name carries a rarity, the `rarity` argument is ignored.
  Rarity = ItemType.empty() && ConsumableNames::IsRarityConsumableType(Key) ? ConsumableNames::GetRarityConsumable(Key)
                                                                            : rarity;
  // The clone keeps later writes to this record's parameters from reaching the caller's
  // collection.
  if (multiplyParams) MultiplyParams = multiplyParams->GetClone();
}

void SerializableItem::Describe(Archive& archive) {
  archive.Field("_key", Key);

  // Plain JSON has no nulls: there an absent type is written, and so read back, as the empty one.
  std::optional<std::string> itemType;
  if (HasItemType() || (archive.Is(Dialect::Plain) && !archive.IsReading())) itemType = ItemType;
  archive.Field("_itemType", itemType);
  // A missing type leaves ItemType empty and the flag false: such a record counts as a consumable,
  // yet HasItemType tells it from one whose empty type was stored.
  if (archive.IsReading()) {
    _hasItemType = itemType.has_value();
    ItemType = itemType.value_or("");
  }

  archive.Field("_count", Count);
  archive.Field("_rarity", Rarity);
  archive.Field("_level", Level);
  archive.Field("_experience", Experience);
  archive.Field("_isChecked", IsChecked);
  archive.Field("_isNew", IsNew);
  archive.Field("_isLock", IsLock);
  archive.Field("_secondParams", SecondParams);
  archive.Field("_equipParamForce", EquipParamForce);
  archive.Field("_equipForce", OldEquipParamForce);
  archive.Field("_starsCount", StarsCount);
  archive.Field("_upgradeStep", UpgradeStep);
}

Shared<SerializableItem> SerializableItem::Clone() const {
  auto clone = New<SerializableItem>(Key, Count, ItemType, IsNew, IsChecked, Rarity, Level, Experience, SecondParams,
                                     MultiplyParams, IsLock);
  // The constructor has just set the flag to true, so a record without a type would otherwise gain
  // one by being cloned.
  clone->_hasItemType = _hasItemType;
  return clone;
}

// Also null while the record has no MultiplyParams at all.
Ref<ParameterFloat> SerializableItem::GetFloatValue(std::string_view key) const {
  return MultiplyParams ? MultiplyParams->GetFloat(key) : nullptr;
}

std::string SerializableItem::GetLocalizedName() const {
  return Helpers::TryGetTranslation(Key, IsConsumable() ? "interactive_obj" : "equipment");
}

std::string SerializableItem::ToString() const {
  if (IsConsumable()) return Format("Key: {0}, Count: {1}", Key, Count);
  return Format("Key: {0}, Rarity: {1}, Level: {2}", Key, Rarity, Level);
}

// 0 gives "Common" and 4 "Legendary", while -1 and 5 give an empty name.
std::string ItemRarityNames::IntToName(int value) {
  constexpr const char* kNames[] = {Common, Uncommon, Rare, Epic, Legendary};
  return value >= 0 && value < Count(kNames) ? kNames[value] : "";
}

}  // namespace torvane
