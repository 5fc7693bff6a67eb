#pragma once

#include "engine/base/ordered_map.h"
#include "game/config/gd_downloadable.h"
#include "game/loot/chests/loot_chest.h"

namespace torvane {

/// A sheet of loot chests. There is one for loot boxes, one for abilities and one for rooms; docs/game/loot.md gives
/// the layout of their pages.
class DirectionalLootboxConfig : public GDDownloadable, public virtual IConfigItemContainer<LootChest> {
 public:
  using Chests = std::vector<Shared<LootChest>>;
  /// The sheet of the pools that the stages draw their rooms from.
  static constexpr char kRoomPoolsKey[] = "config/loot/DefiningRoomsConfig";

  void UpdateData(Action<> callback = {}) override;

  Chests GetList() const override { return _lootChest; }
  /// Of two chests with one id, the later.
  Ref<LootChest> GetById(std::string_view itemId) const override;
  bool Contains(std::string_view itemId) const { return GetById(itemId) != nullptr; }

  void SetData(Chests chests);
  void ClearData() { SetData({}); }
  void AddData(const Chests& chests);
  void AddData(Shared<LootChest> chest) { AddData(Chests{std::move(chest)}); }
  void ClearCache() { _lootChestDictionary.clear(); }

  /// Whether every bracket of a text is closed by its own kind.
  static bool CheckString(std::string_view input);

 private:
  void LogDuplicates() const;

  Chests _lootChest;
  mutable OrderedMap<std::string, Ref<LootChest>> _lootChestDictionary;
};

}  // namespace torvane
