#pragma once

#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace torvane {

class HardModeManager;
class InventoryManager;
class LevelTriggerManager;
class LocalDataBase;
class SaveGame;
class ScreenManager;
class StageLevelPresetsCollection;
class TutorialStates;
class UpgradeItemManager;

/// Says, for each of the menu's tutorials, whether its moment has come. It changes nothing.
class MenuTutorialConditions : public Object {
 public:
  /// The key of the first tutorial that is due, other than the boosters', among those that `isOffered` accepts.
  std::optional<std::string> FirstDue(const Action<bool(const std::string&)>& isOffered) const;
  /// As `FirstDue`, but talents count as soon as they are unlocked.
  bool IsAnyReady(const Action<bool(const std::string&)>& isOffered) const;
  bool IsBoosterDue() const;
  bool HasStrongerItemInBag() const;
  bool CanUpgradeWornItem() const;

  Ref<ScreenManager> screenManager;
  /// Whether the last news of the guild named one.
  bool justJoinedToClan = false;
  /// The talents were explained since the menu was entered, which is enough for one stay.
  bool isTalentsTutorialShown = false;

 private:
  struct Row {
    const char* key;
    bool (MenuTutorialConditions::*isDue)() const;
  };
  static const Row kByPriority[];

  bool IsPickItemDue() const;
  bool IsUpgradeLevelItemDue() const;
  bool IsUpgradeRarityItemDue() const;
  bool IsNewBlueprintDue() const;
  bool IsOpenChestDue() const;
  bool IsGuildDue() const;
  bool AreTalentsUnexplained() const;
  bool IsTalentsDue() const;
  bool IsGoldRushDue() const;
  bool IsDungeonDue() const;
  bool IsPortalsDue() const;
  bool IsInstantLootDue() const;
  bool IsHardModeDue() const;
  bool IsGuildJoinedDue() const;
  bool HasPlayedChapter(int chapterIndex) const;
  bool IsNormalMode() const;
  const TutorialStates& States() const;

  Inject<LocalDataBase> _localDataBase;
  Inject<SaveGame> _saveGame;
  Inject<LevelTriggerManager> _levelTriggerManager;
  Inject<InventoryManager> _inventoryManager;
  Inject<UpgradeItemManager> _upgradeItemManager;
  Inject<StageLevelPresetsCollection> _stageLevelPresetsCollection;
  Inject<HardModeManager> _hardModeManager;
};

}  // namespace torvane
