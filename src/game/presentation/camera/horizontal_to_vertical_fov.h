#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Camera;
class VirtualCamera;
}  // namespace engine

namespace torvane {

/// While enabled, holds a camera's horizontal field of view whatever the shape of its picture. Past the width at which
/// that would leave it less than `_leastVerticalFieldOfView` high (0: never), it holds that height instead, so that a
/// wide picture shows more at its sides rather than a strip cut through the middle. A picture narrower than
/// `_narrowestAspect` (0: none) sees as high as one of that shape, and less at its sides, rather than far ahead.
class HorizontalToVerticalFOV : public Component {
 public:
  void Describe(Archive& archive) override;

  float FOV() const { return _fieldOfView; }
  void SetFOV(float fov);
  /// From 0, where a picture narrower than `_narrowestAspect` sees only as high as one of that shape, to 1, where it
  /// keeps the horizontal angle whatever its shape and sees higher instead.
  void SetWidthHeld(float share);
  /// Disable it first, or the next frame overwrites what this restores.
  void RestoreFOV();
  void UpdateCameraFov();
  /// The vertical angle.
  float GetFOV() const;

 private:
  void Awake() override;
  void LateUpdate() override { UpdateCameraFov(); }

  float _fieldOfView = 25;
  float _leastVerticalFieldOfView = 0;
  float _narrowestAspect = 0;
  float _widthHeld = 0;
  Ref<VirtualCamera> _virtualCamera;
  Ref<Camera> _camera;
  bool _getFOVFromTargetRTCamera = false;
  float _defaultFOVonVirtualCamera = 0;
  float _defaultFOVonCamera = 0;
};

}  // namespace torvane
