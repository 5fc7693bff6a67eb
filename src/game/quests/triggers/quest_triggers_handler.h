#pragma once

#include "engine/inject/inject.h"
#include "engine/inject/lifecycle.h"
#include "game/quests/triggers/i_quests_manager.h"

namespace torvane {

class ConsumablesInfo;
class IItem;
class InventoryManager;
class IRewardedVideoModule;
class IShopService;
class LocalDataBase;
class LootBoxService;
class QuestConsumableProcessor;
class QuestInventoryProcessor;
class QuestPlayerLevelProcessor;
class QuestsInGameCache;
class SessionManager;
class PreprocessedShopLot;
class TalentsManager;
class ThemedEventsManager;
enum class LootBoxSource;
struct TriggerActionData;

/// Turns play into quest progress. Features report named triggers; each checked one goes to every quest manager
/// together with the context triggers present at that moment. During a run the actions are also recorded, and replayed
/// when the next room has loaded and on the way back to the menu.
class QuestTriggersHandler : public Object, public virtual IInitializable {
 public:
  static constexpr char RewardTakenString[] = "QuestRewardTaken";

  using Context = std::vector<std::pair<std::string, std::string>>;

  void OnInjected() override;
  void Initialize() override;

  void AddTrigger(const std::string& key, const std::string& value);
  void RemoveTrigger(const std::string& key);
  /// With `saveTrigger` the key stays as context. A manager's failure is logged and does not stop the others.
  void CheckTrigger(const std::string& key, const std::string& value, bool saveTrigger = false);
  /// Adds the context, checks the trigger, and removes the context again.
  void CheckTriggerWith(const Context& context, const std::string& key, const std::string& value);

  /// Adds the numbers of worn legendary and epic items as context.
  void AddInventoryTriggers();
  void ProcessLootInGame(const std::vector<Shared<IItem>>& items, Ref<ConsumablesInfo> consumables);

  /// Empty in the menu.
  Ref<QuestsInGameCache> GameCache() const;
  void CreateGameCache();
  void ExecuteGameCache();
  void ExecuteGameCacheAndRelease();
  /// True only during the replay on the way back to the menu.
  bool InProcessExecuteGameCache() const { return _inProcessExecuteGameCache; }

 private:
  void Record(TriggerActionData action);
  void OnLootboxOpened(const std::string& chestName, LootBoxSource source);
  void OnShopLotApplied(Ref<PreprocessedShopLot> lot);
  void OnConsumableChanged(const std::string& key, int delta);

  QuestTriggers _currentTriggers;
  bool _inProcessExecuteGameCache = false;
  Shared<QuestConsumableProcessor> _consumableProcessor;
  Shared<QuestInventoryProcessor> _inventoryProcessor;
  Shared<QuestPlayerLevelProcessor> _playerLevelProcessor;

  Inject<Container> _container;
  Inject<LocalDataBase> _localDataBase;
  InjectAll<IQuestsManager> _questsManagers;
  Inject<ThemedEventsManager> _themedEventsManager;
  Inject<IRewardedVideoModule> _rewardedVideoModule;
  Inject<LootBoxService> _lootBoxService;
  Inject<InventoryManager> _inventoryManager;
  Inject<TalentsManager> _talentsManager;
  Inject<SessionManager> _sessionManager;
  Inject<IShopService> _shopService;
};

}  // namespace torvane
