#pragma once

#include "game/data/parameters/unit_characteristics.h"
#include "game/data/tables/base_container.h"

namespace torvane {

/// One monster, boss or ally of the table.
class MonsterCharacteristicsContainerElement : public Asset {
 public:
  void Describe(Archive& archive) override;
  void Init(std::string_view id);
  /// The copy that a unit takes into battle.
  Shared<UnitCharacteristics> GetClone() const { return Characteristics->GetClone(); }
  Shared<MonsterCharacteristicsContainerElement> Clone() const;
  /// Adds the parameters that every unit needs and a sheet may leave out.
  void PrepareParams();

  std::string Id;
  Shared<UnitCharacteristics> Characteristics;
};

/// Every monster, boss and ally, by id.
class MonsterCharacteristicsContainer : public BaseContainer {
 public:
  static constexpr char kKey[] = "config/rules/monsters";

  void Describe(Archive& archive) override;
  /// Makes an entry for each id of the pages, and fills them.
  void OnLoaded() override;
  /// Fills the entries that the table has; it adds none.
  void UpdateData(Action<> callback = {}) override;

  /// Empty for an unknown id.
  Ref<MonsterCharacteristicsContainerElement> GetById(std::string_view id) const;
  /// Call this after changing `Items`.
  void ClearCache() { _collectionsAsDict.clear(); }

  std::vector<Shared<MonsterCharacteristicsContainerElement>> Items;

 private:
  mutable OrderedMap<std::string, Ref<MonsterCharacteristicsContainerElement>> _collectionsAsDict;
};

}  // namespace torvane
