/*
 * Sets up the save services in the container. The live save starts as a clone of the default
 * asset, and the manager fills it from the file once its dependencies are injected.
 */
#include "game/save/save_installer.h"

#include "engine/assets/assets.h"
#include "engine/inject/container.h"
#include "game/save/consumables/consumables_list_container.h"
#include "game/save/game_progress_resetter.h"
#include "game/save/json_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/save/storage/json_version_hash_storage.h"
#include "game/save/versioning/save_game_version_handler.h"
#include "game/save/versioning/save_game_version_handler_storage.h"
#include "game/server/time/time_manager.h"

namespace torvane {

void InstallSave(Container& container) {
  const Shared<SaveGame> defaultSave = Assets::Load<SaveGame>("config/save/default");
  // The live save and the "Default" one are separate clones, so playing changes neither the preset
  // that a reset copies nor the loaded asset.
  container.BindInstance(defaultSave->Clone());
  container.BindInstance(defaultSave->Clone()).WithId("Default");
  container.BindInstance(Assets::Load<SaveGame>("config/save/cheat")->Clone()).WithId("Cheat");
  container.BindInstance(Assets::Load<ConsumablesListContainer>("config/save/quest_reset_cost"))
      .WithId("QuestResetCost");

  // Created without waiting for a request, because creating it is what loads the file and
  // subscribes the autosaves.
  container.Bind<JSONSaveGameManager>().As<ISaveGameManager>().NonLazy();
  container.Bind<SaveGameVersionHandler>();
  container.Bind<SaveGameVersionHandlerStorage>();
  container.Bind<JsonVersionHashStorage>().As<IVersionHashStorage>();
  container.Bind<GameProgressResetter>().As<IGameProgressResetter>();
  container.Bind<TimeManager>().As<ITimeManager>();
}

}  // namespace torvane
