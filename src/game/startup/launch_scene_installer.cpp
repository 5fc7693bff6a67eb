#include "engine/inject/scene_context.h"
#include "engine/serial/archive.h"
#include "game/prelude.h"

namespace torvane {

/// Gives the launch scene a container like every other scene's, so that its components are injected the same way. It
/// binds nothing: the launch scene only shows the splash and loads the root, and the first picture waits for no
/// service.
class LaunchSceneInstaller : public SceneContext {
 private:
  void InstallBindings(Container&) override {}
};
TORVANE_TYPE(LaunchSceneInstaller);

}  // namespace torvane
