#include "engine/inject/container.h"
#include "engine/inject/scene_context.h"
#include "engine/serial/archive.h"
#include "game/core/di_resolve.h"
#include "game/inventory/preview/previews_installer.h"
#include "game/run/run_installer.h"
#include "game/ui/counters/attract_particles_on_top.h"
#include "game/ui/inventory/item_element_view_pool.h"
#include "game/ui/map/hard_mode/hard_mode_light_switcher.h"
#include "game/ui/menu/menu_screen_background_loader.h"
#include "game/ui/run/run_screens_installer.h"
#include "game/ui/screens/screens_installer.h"

namespace torvane {

/// Binds the services of the screens, in a child of the root scene's container.
class UISceneInstaller : public SceneContext {
 public:
  void Describe(Archive& archive) override {
    SceneContext::Describe(archive);
    TORVANE_FIELDS(archive, _screensRoot, _screenRootHidden, _topParticles, _itemElementViewPool);
  }

 private:
  Ref<Container> ParentContainer() const override { return ContainerOf(DiResolve::kRootScene); }

  void InstallBindings(Container& container) override {
    InstallRunLaunchers(container);

    InstallScreenManager(container, _screensRoot, _screenRootHidden);

    InstallRunScreens(container);

    // The heroes' previews, the menu's loading, the hard map's light, and what the menu's screens share: the reward
    // particles over them and the bag's cells.
    InstallPreviews(container);
    container.Bind<MenuScreenBackgroundLoader>().NonLazy();
    container.Bind<HardModeLightSwitcher>().NonLazy();
    container.BindInstance(_topParticles);
    container.BindInstance(_itemElementViewPool);
  }

  Ref<Transform> _screensRoot;
  Ref<Transform> _screenRootHidden;
  Ref<AttractParticlesOnTop> _topParticles;
  Ref<ItemElementViewPool> _itemElementViewPool;
};
TORVANE_TYPE(UISceneInstaller);

}  // namespace torvane
