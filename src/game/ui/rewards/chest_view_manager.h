#pragma once

#include "game/prelude.h"

namespace torvane {

class LootFromLootbox;
class ScreenManager;

/// Queues the screens that present opened chests.
class ChestViewManager : public Object {
 public:
  /// Shows each chest in turn, and empties the list.
  void ShowListLootboxes(std::vector<Shared<LootFromLootbox>>& lootboxes, Ref<ScreenManager> screenManager,
                         bool fromGambler, bool showChestScreen);
};

}  // namespace torvane
