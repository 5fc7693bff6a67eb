#pragma once

#include "game/data/run_enums.h"
#include "game/loot/meta/post_session_action_type.h"
#include "game/prelude.h"

namespace torvane {

class IntArrayContainer;
class InventoryManager;
class IShopService;
class LocalDataBase;
class SaveGame;
class ScreensConfig;
class TalentsManager;
class TutorialService;
class UpgradeItemManager;

/// Chooses ways to get stronger after a death in a chapter, and keeps the one picked until the menu carries it out.
class PostSessionActionService : public Object {
 public:
  /// One or two different suggestions, if the result screen offers any.
  std::optional<std::vector<PostSessionActionType>> IsViewPostSessionAction(ExitGameState exitGameState);
  /// The one picked on the result screen, which the menu carries out.
  PostSessionActionType ActiveAction = PostSessionActionType::None;

 private:
  std::vector<PostSessionActionType> GetRandomActionTypes() const;
  bool HasUpgradeTalent() const;
  bool HasUpgradeItemRarity() const;
  bool HasUpgradeItemLevel() const;
  bool HasOpenEpicChest() const;
  bool HasOpenSilverChest() const;
  bool HasGetBossReward() const;
  bool HasGetConsumables() const;
  bool HasGetItems() const;
  bool CanOpenChests() const;
  bool HasKeys(std::string_view consumable) const;
  /// The player levels that the run's experience will bring.
  int CountLevels() const;

  Inject<LocalDataBase> _localDataBase;
  Inject<SaveGame> _saveGame;
  Inject<InventoryManager> _inventoryManager;
  Inject<UpgradeItemManager> _upgradeItemManager;
  Inject<TalentsManager> _talentsManager;
  Inject<IntArrayContainer> _metaProgression{"MetaProgression"};
  Inject<ScreensConfig> _screensConfig;
  InjectLazy<TutorialService> _tutorialService;
  InjectLazy<IShopService> _shopService;
};

}  // namespace torvane
