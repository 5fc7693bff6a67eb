#pragma once

#include "game/ui/screens/screen_base.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace torvane {

class CameraManager;
class HUDScreen;

/// A screen whose elements follow points of the world.
class MoveablesScreenBase : public ScreenBase {
 public:
  /// From the canvas's centre. Without a camera, the centre itself.
  static Vector2 WorldToCanvasPosition(const RectTransform& canvasRect, Vector3 worldPosition,
                                       const Ref<Camera>& camera);

 protected:
  void Awake() override;
  Vector2 ToCanvas(Vector3 worldPosition) const;
  /// A box in screen pixels, in the canvas's units from its centre.
  Rect ScreenToCanvas(Rect screen) const;
  /// The HUD of the run, which what follows the characters keeps clear of; empty while it is not loaded, or hidden.
  Ref<HUDScreen> ShownHud() const;

  Inject<CameraManager> _cameraManager;
  Ref<RectTransform> _canvasRect;
};

}  // namespace torvane
