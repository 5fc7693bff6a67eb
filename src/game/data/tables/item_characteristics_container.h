#pragma once

#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/mech_params_collection.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/tables/base_container.h"

namespace torvane {

class SerializableItem;

/// What the table says of one kind of item.
class ItemCharacteristics : public Object {
 public:
  ItemCharacteristics() = default;
  explicit ItemCharacteristics(std::string id) : Id(std::move(id)) {}

  void Describe(Archive& archive) override;
  Shared<ItemCharacteristics> GetClone() const;
  const std::string& GetItemType() const { return MainParams->GetString(CharacteristicsNames::ItemType)->Value; }

  std::string Id;
  Shared<ParametersDataCollection> MainParams = New<ParametersDataCollection>();
  /// Active from the second rarity up.
  Shared<MechParamsCollection> MechParams = New<MechParamsCollection>();
  /// The first float of each names a secondary parameter, in the order in which rarity unlocks them.
  std::vector<Shared<ParametersDataCollection>> SecondParamsCollection;
};

/// One entry of the item table. Its class says whether it is a weapon, a spell gun, armour or a pet (item_kinds.h).
class ItemCharacteristicsContainerElement : public Asset {
 public:
  void Describe(Archive& archive) override;
  void Init(std::string_view id);
  Shared<ItemCharacteristics> GetClone() const { return Characteristics->GetClone(); }
  Shared<ItemCharacteristicsContainerElement> Clone() const;
  /// A record of rarity 0, level 1 and count 0.
  Shared<SerializableItem> ToSerializable(bool isNew) const;

  Ref<ParameterString> GetItemType() const { return GetText(CharacteristicsNames::ItemType); }
  Ref<ParameterString> GetSubType() const { return GetText(CharacteristicsNames::SubType); }
  Ref<ParameterString> GetSetID() const { return GetText(CharacteristicsNames::SetID); }
  Ref<ParameterString> GetLootType() const { return GetText(CharacteristicsNames::LootType); }

  std::string Id;
  Shared<ItemCharacteristics> Characteristics;

 private:
  Ref<ParameterString> GetText(std::string_view key) const { return Characteristics->MainParams->GetString(key); }
};

/// Every piece of equipment, by the key that the inventory stores.
class ItemCharacteristicsContainer : public BaseContainer {
 public:
  static constexpr char kKey[] = "config/items/table";

  void Describe(Archive& archive) override;
  /// Makes an entry of the right kind for each id of the pages, and fills them.
  void OnLoaded() override;
  /// Fills the entries that the table has; it adds none.
  void UpdateData(Action<> callback = {}) override;

  /// Empty for an unknown id.
  Ref<ItemCharacteristicsContainerElement> GetById(std::string_view id) const;
  /// The position in the table, from 1; 0 for an unknown id.
  int GetItemNumericId(std::string_view id) const;
  std::vector<Ref<ItemCharacteristicsContainerElement>> GetAllItemsOfSet(std::string_view setId) const;
  /// Call this after changing `Items`.
  void ClearCache() { _itemIndexes.clear(); }

  std::vector<Shared<ItemCharacteristicsContainerElement>> Items;

 private:
  void FillCollections() const;

  mutable OrderedMap<std::string, int> _itemIndexes;
};

}  // namespace torvane
