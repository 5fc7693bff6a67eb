/*
 * Sets up the container of the battle scene. It first binds the objects that the scene itself
 * holds, then lets each area of the game add its own bindings to the same container. The
 * container's parent is that of the UI scene, which links a run to the services that outlive it.
 */
#include "engine/inject/container.h"
#include "engine/inject/scene_context.h"
#include "engine/serial/archive.h"
#include "game/battle/ai/ai_installer.h"
#include "game/battle/battle_installer.h"
#include "game/battle/characters/characters_installer.h"
#include "game/battle/game_ecs_launcher.h"
#include "game/battle/room/game_scene_references.h"
#include "game/core/di_resolve.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/data/data_installer.h"
#include "game/effects/effects_installer.h"
#include "game/presentation/camera/camera_borders.h"
#include "game/presentation/camera/game_multi_camera.h"
#include "game/presentation/presentation_installer.h"
#include "game/run/run_installer.h"
#include "game/tutorial/tutorial_installer.h"
#include "game/ui/run/run_screens_installer.h"

namespace torvane {
namespace {

/// The composition root of a run. All that it binds lasts until the battle scene is unloaded.
class GameSceneInstaller : public SceneContext {
 public:
  void Describe(Archive& archive) override {
    SceneContext::Describe(archive);
    // The scene's data reaches these references through this list. One left out here would stay
    // null and still be bound below as an instance.
    TORVANE_FIELDS(archive, _gameSceneReferences, _scheduler, _cameraBordersInstance, _gameEcsLauncher,
                   _gameMultiCamera);
  }

 private:
  // The UI scene's container has to exist by the time this scene asks for its parent.
  Ref<Container> ParentContainer() const override { return ContainerOf(DiResolve::kUiScene); }

  void InstallBindings(Container& container) override {
    // The scene's own rig, not the first that a search of every loaded scene would come upon.
    container.BindInstance(_gameMultiCamera);
    // These are bound as existing instances, so whoever injects them gets the scene's own objects
    // and no second copy is created.
    container.BindInstance(_cameraBordersInstance);
    container.BindInstance(_gameSceneReferences);
    container.BindInstance(_scheduler);
    container.BindInstance(_gameEcsLauncher);

    // A system that needs a new binding for a run gets it through one of these installers, as all
    // of them fill this one container.
    InstallBattlePresentation(container);
    InstallCombatRules(container);
    InstallBattle(container);
    InstallRunSession(container);
    InstallCharacterFactories(container);
    InstallEffects(container);
    InstallMonsterAi(container);
    InstallAbilityIcons(container);
    InstallTutorialRooms(container);
  }

  Ref<GameSceneReferences> _gameSceneReferences;
  Ref<BaseScheduler> _scheduler;
  Ref<CameraBorders> _cameraBordersInstance;
  Ref<GameMultiCamera> _gameMultiCamera;
  Ref<GameECSLauncher> _gameEcsLauncher;
};

}  // namespace

TORVANE_TYPE(GameSceneInstaller);

}  // namespace torvane
