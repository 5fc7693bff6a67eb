/*
 * Declares a listener that needs no calls from its user after injection: its handlers are private
 * and are reached through the subscriptions made in OnInjected.
 */
#pragma once

#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace torvane {

class IEventManager;
class IRewardedVideoModule;
class LocalDataBase;
class LootBoxService;
class QuestConsumableProcessor;
// A scoped enum declared this way has int beneath it, so it can be passed by value here without
// its enumerators.
enum class LootBoxSource;

/// Writes wallet changes, watched videos and opened chests to the journal.
class EventManagerProcessor : public Object {
 public:
  void OnInjected() override;

 private:
  void OnConsumableChanged(const std::string& key, int delta);
  void OnLootboxOpened(const std::string& chestName, LootBoxSource source);

  Shared<QuestConsumableProcessor> _consumableProcessor;

  Inject<Container> _container;
  Inject<IEventManager> _eventManager;
  Inject<IRewardedVideoModule> _rewardedVideoModule;
  Inject<LootBoxService> _lootBoxService;
  Inject<LocalDataBase> _localDataBase;
};

}  // namespace torvane
