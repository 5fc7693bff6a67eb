#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/inject/container.h"
#include "engine/inject/scene_context.h"
#include "engine/serial/archive.h"
#include "game/analytics/analytics_installer.h"
#include "game/battle/battle_installer.h"
#include "game/battle/characters/characters_installer.h"
#include "game/battle/pools/game_pool.h"
#include "game/config/downloads/downloads_installer.h"
#include "game/core/core_installer.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/data/data_installer.h"
#include "game/effects/effects_installer.h"
#include "game/effects/spells/spell_activation_installer.h"
#include "game/guild/profile/profile_installer.h"
#include "game/inventory/inventory_installer.h"
#include "game/inventory/preview/previews_installer.h"
#include "game/loot/loot_installer.h"
#include "game/modes/themed/themed_events_installer.h"
#include "game/presentation/presentation_installer.h"
#include "game/quests/quests_installer.h"
#include "game/run/run_installer.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_installer.h"
#include "game/server/server_installer.h"
#include "game/shop/ads/ads_installer.h"
#include "game/shop/shop_installer.h"
#include "game/startup/pipeline/initialization_progress.h"
#include "game/startup/startup_installer.h"
#include "game/startup/unfinished_services_installer.h"
#include "game/tutorial/tutorial_installer.h"
#include "game/ui/run/run_screens_installer.h"
#include "game/ui/screens/manager/simple_scene_screen_manager.h"
#include "game/ui/screens/screens_installer.h"
#include "game/ui/settings/settings_config.h"
#include "services/local_services_installer.h"

namespace torvane {

/// The composition root: binds every service that lives as long as the game, and saves when the game is paused or ends.
/// Where several bindings share an interface, the order of these calls is the order of its list.
class RootSceneInstaller : public SceneContext {
 public:
  /// Raised once every binding is made, for code outside the game to add its own; nothing in the game listens.
  static inline PerApp<Event<Container&>> OnBindContainer;

  void Describe(Archive& archive) override {
    SceneContext::Describe(archive);
    TORVANE_FIELDS(archive, _rootScheduler, _rootScreenManager, _initializationProgress, _gamePoolRoot,
                   _canvasPoolRoot);
  }

 private:
  void InstallBindings(Container& container) override {
    services::InstallLocalServices(container);
    InstallClientServer(container);
    InstallSystems(container);
    OnBindContainer->Raise(container);
  }

  void InstallClientServer(Container& container) {
    InstallStartupChains(container);
    container.BindInstance(_initializationProgress);
    InstallServer(container);
    InstallProfile(container);
    InstallAnalytics(container);
    InstallAds(container);
    InstallShop(container);
    InstallUnfinishedServices(container);
  }

  void InstallSystems(Container& container) {
    InstallCore(container);
    container.BindInstance(_rootScheduler);

    InstallInventory(container);
    InstallData(container);
    InstallEffectsBook(container);

    InstallSave(container);
    InstallQuests(container);
    InstallThemedEvents(container);

    InstallRuns(container);

    InstallSpellActivation(container);
    InstallTutorial(container);
    InstallDownloads(container);

    container.BindInstance(_rootScreenManager);
    InstallScreens(container);
    InstallRunScreenConfigs(container);

    InstallLoot(container);

    // The pools, and what outlasts every room: input and the rooms' tables, the screens' stages, the camera and the
    // sounds.
    GamePool::SetRoot(_gamePoolRoot, _canvasPoolRoot);
    InstallGamePools(container);
    InstallRooms(container);
    InstallProjectedScenes(container);
    InstallPresentation(container);
  }

  /// Quitting pauses first, so this is for a restart within the process.
  void OnDisable() override {
    if (!Application::Current().IsQuitting()) SaveAll();
  }

  void OnApplicationPause(bool paused) override {
    if (paused) SaveAll();
  }

  void SaveAll() {
    Guarded([this] { GetContainer()->Resolve<ISaveGameManager>()->Save(); });
    Guarded([this] { GetContainer()->Resolve<SettingsConfig>()->Save(); });
  }

  Ref<RootScheduler> _rootScheduler;
  Ref<SimpleSceneScreenManager> _rootScreenManager;
  Ref<InitializationProgress> _initializationProgress;
  Ref<Transform> _gamePoolRoot;
  Ref<Transform> _canvasPoolRoot;
};
TORVANE_TYPE(RootSceneInstaller);

}  // namespace torvane
