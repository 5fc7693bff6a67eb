/*
 * Turns game happenings into journal records. Once its dependencies are injected it subscribes to
 * them, and from then on each callback builds one record and hands it to the event manager.
 */
#include "game/quests/journal/event_manager_processor.h"

#include "engine/inject/container.h"
#include "game/data/local_data_base.h"
#include "game/loot/chests/loot_box_service.h"
#include "game/modes/rotational_mode_data.h"
#include "game/quests/journal/i_event_manager.h"
#include "game/quests/triggers/quest_consumable_processor.h"
#include "game/run/player_progress.h"
#include "game/shop/ads/ads.h"

namespace torvane {

void EventManagerProcessor::OnInjected() {
  // The processor is created through the container, with a callback bound to this object that
  // receives the key and the change of each consumable.
  _consumableProcessor = _container->Create<QuestConsumableProcessor>(
      QuestConsumableProcessor::ChangeAction(this, &EventManagerProcessor::OnConsumableChanged));
  _rewardedVideoModule->OnRewardedVideoShownSuccessfully().Subscribe(
      this, [this] { _eventManager->AddEvent(journal::AdWatched{}); });
  _lootBoxService->LootboxOpened.Subscribe(this, &EventManagerProcessor::OnLootboxOpened);
}

void EventManagerProcessor::OnConsumableChanged(const std::string& key, int delta) {
  _eventManager->AddEvent(journal::ConsumableChange{key, delta});
}

void EventManagerProcessor::OnLootboxOpened(const std::string& chestName, LootBoxSource source) {
  const Ref<RotationalModeData> mode = _localDataBase->PlayerProgress->GetRotationalModeData();
  // A chest opened outside a run is recorded with an undefined mode, whatever mode the local data
  // still holds. The rotational mode's name is left empty when there is none.
  const GameModeState gameMode = _localDataBase->InGame ? _localDataBase->GameModeStates : GameModeState::Undefined;
  _eventManager->AddEvent(
      journal::LootBoxOpened{chestName, gameMode, source, mode ? journal::Text(mode->ModeName) : std::nullopt});
}

}  // namespace torvane
