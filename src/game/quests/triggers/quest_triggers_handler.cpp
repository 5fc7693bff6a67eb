/*
 * Gathers named triggers from shop, chest, talent, loot and session events in one shared map, and
 * shows that map to the quest managers at every check. In a run, each action is also appended to
 * the cache in the player's progress, and the managers make only their in-game check. When the
 * next level has loaded or the player returns to the menu, the recorded actions run again in their
 * order, now with the full check. Initialize completes the list of managers with the themed ones.
 */
#include "game/quests/triggers/quest_triggers_handler.h"

#include "engine/base/log.h"
#include "engine/inject/container.h"
#include "game/data/local_data_base.h"
#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/talents/talents_manager.h"
#include "game/loot/chests/loot_box_service.h"
#include "game/modes/rotational_mode_data.h"
#include "game/modes/themed/themed_events_manager.h"
#include "game/quests/quest_strings.h"
#include "game/quests/triggers/quest_consumable_processor.h"
#include "game/quests/triggers/quest_processors.h"
#include "game/quests/triggers/quests_in_game_cache.h"
#include "game/run/player_progress.h"
#include "game/run/session_manager.h"
#include "game/shop/ads/ads.h"
#include "game/shop/preprocessed_shop_lot.h"
#include "game/shop/shop_service.h"

namespace torvane {

void QuestTriggersHandler::OnInjected() {
  _lootBoxService->LootboxOpened.Subscribe(this, &QuestTriggersHandler::OnLootboxOpened);
  _lootBoxService->OnLootAddedInGame.Subscribe(this, &QuestTriggersHandler::ProcessLootInGame);
  // The talent's level travels as text: a talent with the key "Armor" at level 3 checks
  // "ArmorUpgrade" with "3".
  _talentsManager->OnTalentUpgrade.Subscribe(this, [this](Ref<SerializableTalent> talent) {
    CheckTrigger(talent->Key + "Upgrade", std::to_string(talent->Level));
  });
  _sessionManager->OnMenuToGame.Subscribe(this, &QuestTriggersHandler::CreateGameCache);
  _sessionManager->OnLoadedNextLevel.Subscribe(this, &QuestTriggersHandler::ExecuteGameCache);
  _sessionManager->OnBackToMenu.Subscribe(this, &QuestTriggersHandler::ExecuteGameCacheAndRelease);
  _shopService->OnShopLotApplied().Subscribe(this, &QuestTriggersHandler::OnShopLotApplied);
  _rewardedVideoModule->OnRewardedVideoShownSuccessfully().Subscribe(
      this, [this] { CheckTrigger(QuestStrings::AdWatched, ""); });

  // Saved, so the key stays in the map as context for later checks, until ExecuteGameCache clears
  // the map.
  CheckTrigger(QuestStrings::EnterGame, QuestStrings::Any, true);

  _consumableProcessor = _container->Create<QuestConsumableProcessor>(
      QuestConsumableProcessor::ChangeAction(this, &QuestTriggersHandler::OnConsumableChanged));
  // ProcessLootInGame uses this processor without a null test, so loot may arrive only after this
  // line has run.
  _inventoryProcessor = _container->Create<QuestInventoryProcessor>(this);
  _playerLevelProcessor = _container->Create<QuestPlayerLevelProcessor>(this);
}

void QuestTriggersHandler::Initialize() {
  // The themed managers join before the loop below, so they too get the handler and the reward
  // subscription. A second call would append them again and double their checks.
  for (const auto& [id, themedEvent] : _themedEventsManager->Managers) _questsManagers.push_back(themedEvent);
  for (const Shared<IQuestsManager>& manager : _questsManagers) {
    manager->SetQuestTriggersHandler(this);
    manager->OnQuestRewardTaken().Subscribe(this,
                                            [this](const std::string& kind) { CheckTrigger(RewardTakenString, kind); });
  }
}

void QuestTriggersHandler::AddTrigger(const std::string& key, const std::string& value) {
  Record({key, value, false, QuestActionType::AddTrigger});
  _currentTriggers[key] = value;
}

void QuestTriggersHandler::RemoveTrigger(const std::string& key) {
  Record({key, "", false, QuestActionType::RemoveTrigger});
  _currentTriggers.erase(key);
}

// The pair enters the map first, so the managers see it beside the context. After AddTrigger("A",
// "1"), CheckTrigger("B", "2") shows them both pairs, then erases B and leaves A.
void QuestTriggersHandler::CheckTrigger(const std::string& key, const std::string& value, bool saveTrigger) {
  // Read once before the loop, so every manager gets the same form of check within one call.
  const bool inRun = GameCache() != nullptr;
  Record({key, value, saveTrigger, QuestActionType::CheckTrigger});
  _currentTriggers[key] = value;
  for (const Shared<IQuestsManager>& manager : _questsManagers) {
    Guarded([&] { inRun ? manager->CheckQuestsInGame(_currentTriggers) : manager->CheckQuests(_currentTriggers); },
            key);
  }
  // This also drops a value that an earlier call saved under the same key.
  if (!saveTrigger) _currentTriggers.erase(key);
}

// A context key that was in the map before is overwritten and then erased, so the context needs
// keys that nothing else relies on.
void QuestTriggersHandler::CheckTriggerWith(const Context& context, const std::string& key, const std::string& value) {
  for (const auto& [contextKey, contextValue] : context) AddTrigger(contextKey, contextValue);
  CheckTrigger(key, value);
  for (const auto& [contextKey, contextValue] : context) RemoveTrigger(contextKey);
}

void QuestTriggersHandler::Record(TriggerActionData action) {
  if (const Ref<QuestsInGameCache> cache = GameCache()) cache->TriggerActions.push_back(std::move(action));
}

// The counts are a snapshot and do not follow later changes of equipment. Worn rarities 4, 3, 3
// and 1 give "1" legendary and "2" epic.
void QuestTriggersHandler::AddInventoryTriggers() {
  constexpr int kEpic = 3;
  constexpr int kLegendary = 4;
  const auto wornOf = [this](int rarity) {
    return std::to_string(std::ranges::count_if(_inventoryManager->GetInventory()->WornItems,
                                                [rarity](const auto& item) { return item->Rarity == rarity; }));
  };
  AddTrigger(QuestStrings::LegendaryItems, wornOf(kLegendary));
  AddTrigger(QuestStrings::EpicItems, wornOf(kEpic));
}

void QuestTriggersHandler::ProcessLootInGame(const std::vector<Shared<IItem>>& items, Ref<ConsumablesInfo>) {
  for (const Shared<IItem>& entry : items) {
    if (const auto item = entry.As<SerializableItem>()) _inventoryProcessor->ItemPickedInGame(item);
  }
}

Ref<QuestsInGameCache> QuestTriggersHandler::GameCache() const {
  return _localDataBase->PlayerProgress->QuestsInGameCache;
}

// An existing cache is kept, so a run that already holds recorded actions does not lose them.
void QuestTriggersHandler::CreateGameCache() {
  if (!GameCache()) _localDataBase->PlayerProgress->QuestsInGameCache = New<QuestsInGameCache>();
}

void QuestTriggersHandler::ExecuteGameCache() {
  // The replay rebuilds the context from the recorded adds, so it must start from an empty map.
  _currentTriggers.clear();
  // Without its cache the run counts as the menu: the managers make their full check, and nothing is recorded again.
  const Shared<QuestsInGameCache> cache = std::exchange(_localDataBase->PlayerProgress->QuestsInGameCache, nullptr);
  if (!cache) return;
#ifndef NDEBUG
  cache->LogGameQuests();
#endif
  // The list is emptied as it is taken, so these actions do not run again at the next level.
  for (const TriggerActionData& action : std::exchange(cache->TriggerActions, {})) {
    switch (action.ActionType) {
      case QuestActionType::AddTrigger:
        AddTrigger(action.Key, action.Value);
        break;
      case QuestActionType::RemoveTrigger:
        RemoveTrigger(action.Key);
        break;
      case QuestActionType::CheckTrigger:
        CheckTrigger(action.Key, action.Value, action.SaveTrigger);
        break;
    }
  }
  // The same cache, now empty, goes back so that the next room is recorded too.
  _localDataBase->PlayerProgress->QuestsInGameCache = cache;
}

void QuestTriggersHandler::ExecuteGameCacheAndRelease() {
  _inProcessExecuteGameCache = true;
  // The guard lowers the flag on every way out, exceptions included.
  const ScopeGuard done([this] { _inProcessExecuteGameCache = false; });
  ExecuteGameCache();
  // ExecuteGameCache has put the cache back, so it is dropped here; later checks then count as
  // menu checks.
  _localDataBase->PlayerProgress->QuestsInGameCache = nullptr;
}

void QuestTriggersHandler::OnLootboxOpened(const std::string& chestName, LootBoxSource source) {
  const Ref<RotationalModeData> mode = _localDataBase->PlayerProgress->GetRotationalModeData();
  // In a run this records seven actions: three adds, the check and three removes.
  CheckTriggerWith({{QuestStrings::LootBoxSource, EnumExtensions::ToQuestString(source)},
                    {QuestStrings::GameMode, EnumExtensions::ToQuestString(_localDataBase->GameModeStates)},
                    {QuestStrings::RotationalModeName, mode ? mode->ModeName : ""}},
                   QuestStrings::LootBoxOpened, chestName);
}

void QuestTriggersHandler::OnShopLotApplied(Ref<PreprocessedShopLot> lot) {
  if (lot->PaymentCurrency != PaymentCurrency::Ads) return;
  // A lot with both consumables and chests reports only the consumables.
  if (!lot->ContentConsumables.empty()) {
    CheckTrigger(QuestStrings::GetFreeConsumables, QuestStrings::Any);
  } else if (!lot->ContentChests.empty()) {
    CheckTrigger(QuestStrings::OpenFreeChest, QuestStrings::Any);
  }
}

void QuestTriggersHandler::OnConsumableChanged(const std::string& key, int delta) {
  // The sign moves into the key: a change of -30 in "Coins" checks "SpendCoins" with "30".
  CheckTrigger((delta > 0 ? "Earn" : "Spend") + key, std::to_string(std::abs(delta)));
}

}  // namespace torvane
