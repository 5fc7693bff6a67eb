#pragma once

#include "game/prelude.h"

namespace torvane {

/// Marks the records of sheet containers.
class IConfigItem {
 public:
  virtual ~IConfigItem() = default;
};

/// Sheet records in their order, and by id.
template <class T>
class IConfigItemContainer {
 public:
  virtual ~IConfigItemContainer() = default;

  virtual std::vector<Shared<T>> GetList() const = 0;
  /// Empty when there is none.
  virtual Ref<T> GetById(std::string_view itemId) const = 0;
};

/// One thing that a chest may give, with the expressions that decide whether it does and how many.
class LootRow : public Object, public virtual IConfigItem {
 public:
  explicit LootRow(std::string id = {}) : ID(std::move(id)) {}

  void Describe(Archive& archive) override;
  Shared<LootRow> Clone() const { return New<LootRow>(*this); }

  /// Whether the row depends on the cards that the sharper has already shown.
  bool IsCheckViewSharpList() const;

  /// An item, a consumable or another chest.
  std::string ID;
  std::string chance = "0";
  std::string isActive = "1";
  std::string maxCount = "0";
  std::string minCount = "0";
  /// Counts only when `chance` is empty or the number 0.
  std::string weight = "0";
};

using LootRows = std::vector<Shared<LootRow>>;

/// A named list of loot rows.
class LootChest : public Object, public virtual IConfigItem, public virtual IConfigItemContainer<LootRow> {
 public:
  explicit LootChest(std::string id = {}) : _id(std::move(id)) {}

  void Describe(Archive& archive) override;
  /// With rows of its own.
  Shared<LootChest> Clone() const;

  const std::string& ID() const { return _id; }
  LootRows GetList() const override { return _lootRows; }
  /// The first such row.
  Ref<LootRow> GetById(std::string_view itemId) const override;
  bool Contains(std::string_view itemId) const { return GetById(itemId) != nullptr; }

  void AddData(const LootRows& rows) { _lootRows.insert(_lootRows.end(), rows.begin(), rows.end()); }
  void AddData(Shared<LootRow> row) { _lootRows.push_back(std::move(row)); }
  void SetData(LootRows rows) { _lootRows = std::move(rows); }
  void ClearData() { _lootRows.clear(); }

 private:
  std::string _id;
  LootRows _lootRows;
};

/// A table of chests, as loot queries take it.
using ChestSheet = Ref<IConfigItemContainer<LootChest>>;

}  // namespace torvane
