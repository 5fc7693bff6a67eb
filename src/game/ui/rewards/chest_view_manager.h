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
  /// The chest, then each thing that it gave, then a summary if there were several. A hidden chest has only the
  /// summary.
  void ShowLootBoxScreens(const LootFromLootbox& lootbox, Ref<ScreenManager> screenManager, bool fromGambler,
                          bool showChestScreen);
};

}  // namespace torvane
