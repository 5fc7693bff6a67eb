#pragma once

#include "engine/base/ordered_map.h"
#include "engine/base/time_span.h"
#include "game/loot/chests/loot_box_service.h"
#include "game/ui/screens/manager/screen_manager_user.h"

namespace torvane {

class ChestsInChaptersConfig;
class ChestViewManager;
class ISaveGameManager;
class ISoundManager;
class PlayerProgressManager;

/// Drops the chests of rooms, modes and the save, and queues the screens that present loot.
class LootboxHelper : public Object, public virtual IScreenManagerUser {
 public:
  using OpenedChests = std::vector<Shared<LootFromLootbox>>;

  /// Each of these two hands itself over when it is made.
  void SetScreenManager(Ref<ScreenManager> screenManager) override;
  void SetPlayerProgressManager(Ref<PlayerProgressManager> playerProgressManager);

  /// Opens and shows the saved chests, if the menu is open and no run is unfinished.
  void TryToDropSavedChests();
  /// Opens the saved chests, newest first. Their items are capped at the chapter's force. Writes no save: the caller
  /// writes the save, with the run's file first when the loot went to the run.
  OpenedChests TryToDropSavedLootboxes(bool inGame);
  /// Whether the current room drops chests.
  bool CheckRoomForChests() const;
  /// Opens the chests that the current room drops.
  OpenedChests TryToDropLootboxes(bool inGame, LootBoxSource lootBoxSource);
  /// Empty when the probabilities leave a share to nothing, and the draw falls into it.
  static std::string GetRandomChestConfig(const OrderedMap<std::string, float>& chestInRoomInfos);
  /// Empty for a cheat.
  Shared<LootFromLootbox> TryToDropLootbox(const std::string& chestName, bool inGame, LootBoxSource lootBoxSource);
  Ref<ChestConfig> GetChestConfigByKey(std::string_view key) const { return _lootBoxService->GetChestConfigByKey(key); }

  /// Empties the list.
  void ShowListLootboxes(OpenedChests& loot, bool showChestScreen);
  /// Without a sound, these play the usual one of rewards.
  void ShowSmallRewardsScreen(Shared<ConsumablesInfo> consumables, std::string_view openRewardsScreenSound = {});
  void ShowSmallRewardsScreen(LootItems lootedItems, std::string_view openRewardsScreenSound = {});
  void ShowSmallRewardsScreen(LootItems lootedItems, Shared<ConsumablesInfo> consumables,
                              std::string_view openRewardsScreenSound = {}, std::optional<int> priority = {});
  void ShowNoAdsScreen(TimeSpan noAdsTime);
  /// Presents each thing in turn, then a summary if there were several.
  void ShowPresentationLootAndRewardsSmallScreens(const LootItems& items, Shared<ConsumablesInfo> consumables);
  void ShowChestScreenAndSmallRewardsScreen(Ref<LootFromLootbox> loot);
  void ShowPresentationLootScreen(Shared<IItem> item, std::string_view openRewardsScreenSound = {});

 private:
  void OnMenuToggled(const std::string& screenName, bool isOpen);

  Ref<ScreenManager> _screenManager;
  Ref<PlayerProgressManager> _playerProgressManager;
  bool _inMenu = false;

  Inject<SaveGame> _saveGame;
  Inject<LootBoxService> _lootBoxService;
  Inject<ChestsInChaptersConfig> _chestsInChaptersConfig;
  Inject<LocalDataBase> _localDataBase;
  Inject<ChestViewManager> _chestViewManager;
  Inject<ISoundManager> _soundManager;
  Inject<ISaveGameManager> _saveGameManager;
};

}  // namespace torvane
