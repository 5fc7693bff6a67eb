#pragma once

#include "engine/inject/inject.h"
#include "game/data/run_enums.h"
#include "game/prelude.h"

namespace torvane {

class BossLairModeData;
class ConsumablesInfo;
class IAnalytics;
class IInstallsAttributor;
class IntArrayContainer;
class InventoryManager;
class LevelUpScreenManager;
class LevelUpService;
class LocalDataBase;
class MetaExpLimits;
class PostSessionActionService;
class RewardData;
class SaveGame;
class SubscriptionManager;
struct TempLevelInfo;
struct TempLevelUpInfo;

/// Works out what a run has earned. It credits nothing: `LocalDataBase::ClearData` does, after the screen.
class RewardScreenHelper : public Object {
 public:
  /// Throws unless the chapter was finished, the hero died or the player quit.
  Shared<RewardData> CreateRewardData(ExitGameState exitGameState, Action<> onContinueAction,
                                      std::optional<int> canvasSortingOrder = {});
  TempLevelInfo CountLevels(float gainedExp) const;

 private:
  int CountRooms(const RewardData& data) const;
  /// Whether the run stands in a room short of the chapter's last, won, whose gate it had passed before a kill.
  bool HasPassedTheGateOf(int room) const;
  Shared<ConsumablesInfo> ConsumablesWithGoldBonus() const;
  void EndBossLair(const BossLairModeData& lair, ExitGameState exitGameState);
  void ReportLevelUps(const std::vector<TempLevelUpInfo>& levelUps, std::optional<int> resultOrder);

  Inject<LocalDataBase> _localDataBase;
  Inject<SaveGame> _saveGame;
  Inject<IntArrayContainer> _metaProgression{"MetaProgression"};
  Inject<LevelUpService> _levelUpService;
  Inject<MetaExpLimits> _metaExpLimits;
  Inject<LevelUpScreenManager> _levelUpScreenManager;
  Inject<IAnalytics> _analytics;
  Inject<InventoryManager> _inventoryManager;
  Inject<IInstallsAttributor> _installsAttributor;
  Inject<PostSessionActionService> _postSessionActionService;
  Inject<SubscriptionManager> _subscriptionManager;
};

}  // namespace torvane
