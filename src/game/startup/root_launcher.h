#pragma once

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

class IFacebookSessionManager;
class SimpleSceneScreenManager;

/// Swaps the splash image for the loading screen, and later brings in the UI scene and the chest scene.
class RootLauncher : public Component {
 public:
  void Describe(Archive& archive) override;

  /// The callback, which may be empty, runs as soon as the UI scene is in.
  Task<> SceneLoading(Action<> onSceneLoadedCallback);

 private:
  void Awake() override { HideSplash().Forget(); }
  void OnApplicationPause(bool paused) override;
  Task<> HideSplash();

  Ref<SceneObject> _splashScreenGo;
  Inject<SimpleSceneScreenManager> _screenManager;
  Inject<IFacebookSessionManager> _facebookSessionManager;
};

}  // namespace torvane
