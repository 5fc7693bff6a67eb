/*
 * Turns a horizontal angle into the vertical one that cameras take, and writes it to the plain
 * camera, the virtual one or both. `Awake` records their own angles before the first update
 * overwrites them, and `RestoreFOV` puts those back.
 */
#include "game/presentation/camera/horizontal_to_vertical_fov.h"

#include <algorithm>

#include "engine/animation/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(HorizontalToVerticalFOV);

void HorizontalToVerticalFOV::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _fieldOfView, _getFOVFromTargetRTCamera);
  TORVANE_OPTIONAL_FIELDS(archive, _virtualCamera, _camera, _leastVerticalFieldOfView, _narrowestAspect);
}

void HorizontalToVerticalFOV::Awake() {
  if (!_virtualCamera) _virtualCamera = GetComponent<VirtualCamera>();
  if (_camera) _defaultFOVonCamera = _camera->fieldOfView;
  if (_virtualCamera) _defaultFOVonVirtualCamera = _virtualCamera->fieldOfView;
  // With no camera to drive, the component switches itself off and is spared the update each
  // frame.
  if (!_camera && !_virtualCamera) SetEnabled(false);
}

void HorizontalToVerticalFOV::SetFOV(float fov) {
  _fieldOfView = fov;
  UpdateCameraFov();
}

void HorizontalToVerticalFOV::SetWidthHeld(float share) {
  _widthHeld = Clamp01(share);
  UpdateCameraFov();
}

void HorizontalToVerticalFOV::RestoreFOV() {
  if (_camera) _camera->fieldOfView = _defaultFOVonCamera;
  if (_virtualCamera) _virtualCamera->fieldOfView = _defaultFOVonVirtualCamera;
}

void HorizontalToVerticalFOV::UpdateCameraFov() {
  const float fov = GetFOV();
  if (_camera) _camera->fieldOfView = fov;
  if (_virtualCamera) _virtualCamera->fieldOfView = fov;
}

float HorizontalToVerticalFOV::GetFOV() const {
  const Vector2 size = (_getFOVFromTargetRTCamera && _camera ? _camera->PixelSize() : Screen::Size()).ToVector2();
  // The floor on the aspect shrinks as `_widthHeld` grows. With `_narrowestAspect` at 0.5, a 400
  // by 1000 picture counts as 0.5 when the share is 0, but as its real 0.4 when the share is 1.
  const float aspect = std::max(size.x / size.y, _narrowestAspect * (1 - _widthHeld));
  // A horizontal 90 degrees at an aspect of 2 gives about 53 vertically, so a least angle of 60
  // would win.
  return std::max(Camera::HorizontalToVerticalFieldOfView(_fieldOfView, aspect), _leastVerticalFieldOfView);
}

}  // namespace torvane
