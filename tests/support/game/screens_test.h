#pragma once

#include "drive/driver.h"
#include "engine/inject/container.h"
#include "engine/scene/scene_object.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screens_installer.h"
#include "support/engine_test.h"

namespace torvane {

/// The real screen manager, catalogue, settings and sound, without the rest of the game.
class ScreensTest : public EngineTest {
 protected:
  /// Longer than any load and any fade.
  static constexpr float kSettleSeconds = 0.4f;

  /// Called once the test has added its content.
  void StartScreens() {
    const Ref<Container> container = Container::Root();
    InstallScreens(*container);
    container->BindInstance(SceneObject::Create()->AddComponent<RootScheduler>());
    InstallScreenManager(*container, SceneObject::Create()->GetTransform(), SceneObject::Create()->GetTransform());
    screens = container->Resolve<ScreenManager>();
  }

  void Settle() { StepSeconds(kSettleSeconds); }

  Ref<ScreenManager> screens;
  drive::Driver player;
};

}  // namespace torvane
