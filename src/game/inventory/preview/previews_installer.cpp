#include "game/inventory/preview/previews_installer.h"

#include "?Container PlayerPreviewVisual UiProjectedSceneReferences VisualInventory"

namespace torvane {

void InstallProjectedScenes(Container& container) { container.Bind<UiProjectedSceneReferences>(); }

void InstallPreviews(Container& container) {
  container.Bind<VisualInventory>();
  container.Bind<PlayerPreviewVisual>();
}

}  // namespace torvane
