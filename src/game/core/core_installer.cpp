/*
 * Registers the core services for injection; the curves are loaded during the call itself, while
 * the dispatcher is made without waiting for a first request.
 */
#include "game/core/core_installer.h"

#include "engine/assets/assets.h"
#include "engine/inject/container.h"
#include "game/core/game_events.h"
#include "game/core/shared_assets.h"
#include "game/core/tasks/dispatcher.h"

namespace torvane {

void InstallCore(Container& container) {
  container.Bind<GameEvents>();
  container.Bind<Dispatcher>().NonLazy();
  container.BindInstance(Assets::Load<CurvesConfig>("config/curves_config"));
}

}  // namespace torvane
