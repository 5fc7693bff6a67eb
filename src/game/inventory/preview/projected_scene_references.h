#pragma once

#include "engine/base/ordered_map.h"
#include "engine/inject/scene_context.h"
#include "game/prelude.h"

namespace engine {
class Light;
}

namespace torvane {

class SwapRenderTextureCamera;
class VisualInventoryBackground;

/// The parts of a 3D scene that the menu shows through a texture.
class ProjectedSceneReferences : public Object {
 public:
  Ref<SwapRenderTextureCamera> RenderTextureCamera;
  Ref<torvane::VisualInventoryBackground> VisualInventoryBackground;
  Ref<Light> MainLight;
};

/// The projected scenes by name. One that has been unloaded keeps an empty entry.
class UiProjectedSceneReferences : public Object {
 public:
  OrderedMap<std::string, Shared<ProjectedSceneReferences>> References;
};

/// Publishes the parts of its projected scene for as long as that is loaded.
class UiProjectedSceneInstaller : public SceneContext {
 public:
  void Describe(Archive& archive) override;

 protected:
  Ref<Container> ParentContainer() const override;
  void InstallBindings(Container& container) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  Ref<SwapRenderTextureCamera> _renderTextureCamera;
  Ref<VisualInventoryBackground> _visualInventoryBackground;
  Ref<Light> _light;
  Ref<UiProjectedSceneReferences> _registry;
  Ref<ProjectedSceneReferences> _published;
};

}  // namespace torvane
