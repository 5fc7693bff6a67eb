#pragma once

#include "engine/inject/container.h"
#include "engine/inject/scene_context.h"
#include "game/prelude.h"

namespace torvane {

/// The way to the containers of the loaded scenes, for code that is not itself injected.
class DiResolve {
 public:
  static constexpr std::string_view kGameScene = "GameScene";
  static constexpr std::string_view kUiScene = "UIScene";
  static constexpr std::string_view kRootScene = "RootScene";
  static constexpr std::string_view kLevelEditorScene = "RuntimeLevelEditorLauncher";

  /// Empty unless that scene is loaded and has one.
  static Ref<SceneContext> GetSceneContext(std::string_view sceneName) { return SceneContext::Of(sceneName); }
  static Ref<SceneContext> GetUiSceneContext() { return GetSceneContext(kUiScene); }
  static Ref<SceneContext> GetGameSceneContext() { return GetSceneContext(kGameScene); }
  /// Innermost first.
  static std::vector<Ref<SceneContext>> GetVantoricDISceneContexts();

  /// From the first context that has it; empty if none does.
  template <class T>
  static Shared<T> ResolveDependency() {
    for (const Ref<SceneContext>& context : GetVantoricDISceneContexts()) {
      if (Shared<T> found = context->GetContainer()->TryResolve<T>()) return found;
    }
    return nullptr;
  }

  /// Throws if the first loaded context has no such binding; empty if none is loaded.
  template <class T>
  static Shared<T> ResolveIDDependency(std::string_view idResolve) {
    for (const Ref<SceneContext>& context : GetVantoricDISceneContexts()) {
      if (Shared<T> found = context->GetContainer()->Resolve<T>(idResolve)) return found;
    }
    return nullptr;
  }
};

/// Has its object injected as it wakes, for prefabs that are made without a container.
class VantoricRootZenAutoInjecter : public Component {
 protected:
  void Awake() override;

 private:
  static Ref<Container> GetContainerFromRootScene() { return DiResolve::ResolveDependency<Container>(); }

  bool _hasInjected = false;
};

}  // namespace torvane
