#pragma once

#include "engine/inject/inject.h"
#include "game/inventory/items/serializable_item.h"

namespace torvane {

class InventoryManager;
class QuestTriggersHandler;
class SaveGame;
class UpgradeItemManager;

/// Reports picked, looted, upgraded and worn items as quest triggers.
class QuestInventoryProcessor : public Object {
 public:
  explicit QuestInventoryProcessor(Ref<QuestTriggersHandler> handler) : _handler(std::move(handler)) {}

  void OnInjected() override;

  void ItemPicked(Shared<SerializableItem> item);
  void ItemPickedInGame(Shared<SerializableItem> item);
  /// Checks every pair of a rarity (then a level) and a count that the worn items reach.
  void CheckWearItemCount();
  void ForceToProcess(const std::vector<Shared<IItem>>& lootedItems);

 private:
  void CountDown(const std::string& contextKey, int IItem::* field);
  /// Every count from `worn` down to 1 of items whose field is at least each value from `value` down to 0.
  void ReportWornAtLeast(const std::string& contextKey, int value, int worn);

  Ref<QuestTriggersHandler> _handler;
  Inject<InventoryManager> _inventoryManager;
  Inject<UpgradeItemManager> _upgradeItemManager;
};

/// Reports the account level as a quest trigger.
class QuestPlayerLevelProcessor : public Object {
 public:
  explicit QuestPlayerLevelProcessor(Ref<QuestTriggersHandler> handler) : _handler(std::move(handler)) {}

  void OnInjected() override;

 private:
  void OnLevelChanged(int newPlayerLevel);

  Ref<QuestTriggersHandler> _handler;
  Inject<SaveGame> _saveGame;
};

}  // namespace torvane
