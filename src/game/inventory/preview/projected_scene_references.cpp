/*
 * Publishes the camera, background and main light of a projected scene under the scene's name, so
 * that code outside the scene can find them. The installer resolves the shared registry from its
 * parent, the root scene's container, fills an entry in Awake and empties it in OnDestroy.
 * InstallBindings has to run before Awake, which uses the registry without a check.
 */
#include "game/inventory/preview/projected_scene_references.h"

#include "engine/inject/container.h"
#include "engine/render/light.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/core/di_resolve.h"
#include "game/inventory/preview/visual_inventory_background.h"
#include "game/ui/widgets/visuals/swap_render_texture_camera.h"

namespace torvane {

TORVANE_TYPE(UiProjectedSceneInstaller);

void UiProjectedSceneInstaller::Describe(Archive& archive) {
  SceneContext::Describe(archive);
  TORVANE_FIELDS(archive, _renderTextureCamera, _visualInventoryBackground, _light);
}

Ref<Container> UiProjectedSceneInstaller::ParentContainer() const { return ContainerOf(DiResolve::kRootScene); }

void UiProjectedSceneInstaller::InstallBindings(Container& container) {
  _registry = container.Resolve<UiProjectedSceneReferences>();
}

void UiProjectedSceneInstaller::Awake() {
  const auto references = New<ProjectedSceneReferences>();
  references->RenderTextureCamera = _renderTextureCamera;
  references->VisualInventoryBackground = _visualInventoryBackground;
  references->MainLight = _light;
  // An entry left by an earlier load under this name, null or not, is overwritten, so a name never
  // has two.
  _published = _registry->References.insert_or_assign(GetSceneObject()->GetScene()->name, references);
}

void UiProjectedSceneInstaller::OnDestroy() {
  // With no registry there is no entry to empty.
  if (!_registry) return;
  // The scene may have been loaded again by now, and that entry is not this one's.
  for (auto& [name, references] : _registry->References) {
    if (references == _published) references = nullptr;
  }
}

}  // namespace torvane
