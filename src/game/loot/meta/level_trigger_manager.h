#pragma once

#include "engine/assets/asset.h"
#include "engine/inject/inject.h"
#include "engine/inject/lifecycle.h"
#include "game/data/run_enums.h"
#include "game/prelude.h"

namespace torvane {

class InventoryManager;
class ISaveGameManager;
class SaveGame;

/// What unlocks one feature. Any one of its conditions suffices.
struct LevelTrigger {
  void Describe(Archive& archive);

  std::string TriggerName;
  /// The account level; negative for never.
  int Level = 0;
  /// The type of an item that comes into the inventory; empty for none.
  std::string ItemType;
  /// The mode in which `LastChapterIndex` must be unlocked.
  GameModeState GameMode = GameModeState::Undefined;
  int LastChapterIndex = 0;
};

/// The table of what unlocks each menu feature.
class LevelTriggersConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  std::vector<LevelTrigger> LevelTriggers;
};

/// Opens menu features step by step. A trigger is hit once and for good; the save keeps the names.
class LevelTriggerManager : public Object, public virtual IInitializable {
 public:
  void OnInjected() override;
  void Initialize() override { CheckAlreadyPickedItems(); }

  bool IsAlreadyTriggered(std::string_view triggerName) const;
  std::optional<LevelTrigger> GetTrigger(std::string_view triggerName) const;

  void HitLevelTrigger(const std::string& triggerName);
  void HitTriggerByLevel(int level);
  void HitTriggerByItemType(const std::string& itemType);
  void HitTriggerByChapter(int lastUnlockedChapter, GameModeState modeState);
  /// Hits the triggers of the items that the inventory holds already.
  void CheckAlreadyPickedItems();
  void UnlockEverything();

  Event<const std::string&> OnLevelTriggerHit;

 private:
  void HitWhere(const std::function<bool(const LevelTrigger&)>& matches);

  Inject<LevelTriggersConfig> _config;
  Inject<SaveGame> _saveGame;
  Inject<InventoryManager> _inventoryManager;
  Inject<ISaveGameManager> _saveGameManager;
};

}  // namespace torvane
