/*
 * Binds the registry of projected scenes apart from the two preview heroes, because the root scene
 * and the UI scene each install their own part.
 */
#include "game/inventory/preview/previews_installer.h"

#include "engine/inject/container.h"
#include "game/inventory/preview/player_preview_visual.h"
#include "game/inventory/preview/projected_scene_references.h"
#include "game/inventory/preview/visual_inventory.h"

namespace torvane {

void InstallProjectedScenes(Container& container) { container.Bind<UiProjectedSceneReferences>(); }

void InstallPreviews(Container& container) {
  container.Bind<VisualInventory>();
  container.Bind<PlayerPreviewVisual>();
}

}  // namespace torvane
