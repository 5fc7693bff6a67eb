/*
 * Dresses the preview hero from override items first and the inventory second, and remembers where
 * the scene's camera stood. The builder asks GetWornItemByType for each lookup, so overrides reach
 * it without touching what the player wears. The camera's methods need a loaded scene, since the
 * default pose is taken when SceneLoaded is raised.
 */
#include "game/inventory/preview/player_preview_visual.h"

#include "engine/inject/container.h"
#include "engine/scene/transform.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/inventory/preview/player_preview_scene_references.h"
#include "game/inventory/preview/projected_scene_references.h"
#include "game/ui/widgets/visuals/swap_render_texture_camera.h"

namespace torvane {

// Subscribed here so that the handler is in place before the first scene load raises the event.
PlayerPreviewVisual::PlayerPreviewVisual() { SceneLoaded.Subscribe(this, &PlayerPreviewVisual::OnSceneLoaded); }

Shared<PlayerPreviewWearItemBuilder> PlayerPreviewVisual::GetPlayerBuilder() {
  return _diContainer->Create<PlayerPreviewWearItemBuilder>(
      DressingCallbacks({this, &PlayerPreviewVisual::GetWornItemByType}));
}

Shared<IItem> PlayerPreviewVisual::GetWornItemByType(const std::string& type) const {
  // Comes before the overrides, so even an override of a pet's type is ignored.
  if (InventoryManager::IsPet(type)) return nullptr;
  for (const Shared<IItem>& item : _overrideItems) {
    if (item->ItemType == type) return item;
  }
  return _inventoryManager->GetWornItemByType(type);
}

void PlayerPreviewVisual::AddOverrideItems(const std::vector<Shared<IItem>>& items) {
  // Appends, so items of an earlier preview keep winning until ClearOverrideItems is called.
  _overrideItems.insert(_overrideItems.end(), items.begin(), items.end());
}

void PlayerPreviewVisual::UnloadPlayer() {
  ProjectedPlayerVisual::UnloadPlayer();
  _playerBuilder->UnloadAlly();
}

void PlayerPreviewVisual::OnSceneLoaded() {
  // The position is taken in the world but the rotation relative to the parent, and the reset must
  // set them back in the same way.
  _defaultCameraPosition = CameraTransform()->Position();
  _defaultCameraRotation = CameraTransform()->LocalRotation();
  _playerPreviewSceneReferences = Helpers::GetComponentFromScene<PlayerPreviewSceneReferences>(ProjectedScene);
}

void PlayerPreviewVisual::ResetCameraToDefaultPosition() const {
  CameraTransform()->SetPosition(_defaultCameraPosition);
  CameraTransform()->SetLocalRotation(_defaultCameraRotation);
}

Ref<Transform> PlayerPreviewVisual::CameraTransform() const {
  return ProjectedScenesReferences()->RenderTextureCamera->GetTransform();
}

}  // namespace torvane
