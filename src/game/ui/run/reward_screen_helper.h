/*
 * Declares a helper that builds a run's reward data from the way the run ended and counts levels
 * from an experience total.
 */
#pragma once

#include "engine/inject/inject.h"
#include "game/data/run_enums.h"
#include "game/prelude.h"

namespace torvane {

class IAnalytics;
class IInstallsAttributor;
class IntArrayContainer;
class InventoryManager;
class LocalDataBase;
class MetaExpLimits;
class RewardData;
class SaveGame;
class SubscriptionManager;
struct TempLevelInfo;

/// Works out what a run has earned.
class RewardScreenHelper : public Object {
 public:
  // Leaving out canvasSortingOrder passes an empty optional, so "no order given" stays distinct
  // from order 0.
  Shared<RewardData> CreateRewardData(ExitGameState exitGameState, Action<> onContinueAction,
                                      std::optional<int> canvasSortingOrder = {});
  TempLevelInfo CountLevels(float experience) const;

 private:
  void ReportLevelUp(int receivedLevels);

  Inject<LocalDataBase> _localDataBase;
  Inject<SaveGame> _saveGame;
  // Asked for by an id as well as by type, so the string must match the one the container is bound
  // under.
  Inject<IntArrayContainer> _metaProgression{"MetaProgression"};
  Inject<MetaExpLimits> _metaExpLimits;
  Inject<IAnalytics> _analytics;
  Inject<InventoryManager> _inventoryManager;
  Inject<IInstallsAttributor> _installsAttributor;
  Inject<SubscriptionManager> _subscriptionManager;
};

}  // namespace torvane
