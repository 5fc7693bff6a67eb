/*
 * Turns world points and screen boxes into positions on this screen's own rect. `Awake` caches
 * that rect and both member conversions dereference it, so they must not run earlier.
 */
#include "game/ui/run/moveables_screen_base.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/run/hud/hud_screen.h"
#include "game/ui/screens/camera_manager.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

Vector2 MoveablesScreenBase::WorldToCanvasPosition(const RectTransform& canvasRect, Vector3 worldPosition,
                                                   const Ref<Camera>& camera) {
  if (!camera) return Vector2::Zero;
  const Vector3 viewport = camera->WorldToViewportPoint(worldPosition);
  const Vector2 size = canvasRect.Size();
  // Viewport coordinates run from 0 to 1 with 0.5 in the middle, hence the shift: on a rect 1000
  // wide, x = 0.75 gives 250 right of the centre.
  return {(viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y};
}

void MoveablesScreenBase::Awake() {
  ScreenBase::Awake();
  _canvasRect = RectTransform::Of(*this);
}

Vector2 MoveablesScreenBase::ToCanvas(Vector3 worldPosition) const {
  return WorldToCanvasPosition(*_canvasRect, worldPosition, _cameraManager->GetCamera());
}

Rect MoveablesScreenBase::ScreenToCanvas(Rect screen) const { return _canvasRect->ScreenRectToLocal(screen); }

Ref<HUDScreen> MoveablesScreenBase::ShownHud() const {
  const Ref<ScreenManager>& screens = GetScreenManager();
  const Ref<HUDScreen> hud = screens ? HUDScreen::FindLoaded(*screens) : nullptr;
  // A loaded HUD can still be inactive, itself or through a parent, and then counts as absent.
  return hud && hud->GetSceneObject()->ActiveInHierarchy() ? hud : nullptr;
}

}  // namespace torvane
