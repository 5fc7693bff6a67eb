/*
 * Registers the quest services with the container, so that the journal is reached through
 * `IEventManager`.
 */
#include "game/quests/quests_installer.h"

#include "engine/inject/container.h"
#include "game/quests/journal/event_manager.h"
#include "game/quests/journal/event_manager_processor.h"
#include "game/quests/triggers/quest_triggers_handler.h"

namespace torvane {

void InstallQuests(Container& container) {
  container.Bind<EventManager>().As<IEventManager>();
  // `NonLazy`, so it does not wait for another object to ask for it.
  container.Bind<EventManagerProcessor>().NonLazy();
  container.Bind<QuestTriggersHandler>();
}

}  // namespace torvane
