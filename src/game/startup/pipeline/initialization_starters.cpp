#include "engine/async/waits.h"
#include "engine/scene/component.h"
#include "game/analytics/bug_reports/logs_collection_service.h"
#include "game/startup/pipeline/client_initializer.h"
#include "game/tutorial/tutorial_service.h"

namespace torvane {

/// Starts the splash chain, a moment after the root scene has appeared.
class SplashScreenInitializationStarter : public Component {
 private:
  static constexpr float kStartDelay = 1.0f;

  void Start() override { StartChain().Forget(); }

  Task<> StartChain() {
    co_await Delay(kStartDelay);
    _logsCollectionService->Start();
    _clientInitializer->StartInitialization();
  }

  Inject<IClientInitializer> _clientInitializer{InitializationConstants::SplashScreenId};
  Inject<LogsCollectionService> _logsCollectionService;
};
TORVANE_TYPE(SplashScreenInitializationStarter);

/// Runs the menu chain for as long as the menu exists, once the tutorial is over.
class MainMenuInitializationStarter : public Component {
 private:
  void Start() override {
    if (_tutorialService->TutorialIsCompleted()) _clientInitializer->StartInitialization();
  }

  void OnDestroy() override {
    if (_clientInitializer) _clientInitializer->StopInitialization();
  }

  Inject<IClientInitializer> _clientInitializer{InitializationConstants::MainMenuId};
  Inject<TutorialService> _tutorialService;
};
TORVANE_TYPE(MainMenuInitializationStarter);

}  // namespace torvane
