/*
 * Moves two border points and fits the collider box between them. `UpdateBorderPositions` records
 * a room's centre, half width and height; after that, each fixed step slides the borders by the
 * hero's distance from the centre and refits the box. Changes to the height alone, such as a fade,
 * reach the box at the next refit.
 */
#include "game/presentation/camera/camera_borders.h"

#include "engine/animation/virtual_camera.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "game/presentation/camera/camera_settings_config.h"
#include "game/presentation/camera/game_multi_camera.h"

namespace torvane {

TORVANE_TYPE(CameraBorders);

void CameraBorders::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _border1, _border2, _colliderTransform, _height, _maximumHeight, _timeToSetTargetHeight);
}

void CameraBorders::Awake() { GetTransform()->SetLocalScale(Vector3::One); }

void CameraBorders::OnInjected() {
  _virtualCamera = _gameMultiCamera->GameVirtualCamera();
  _height = _cameraSettingsConfig->Settings.maxBordersHeight;
  ClampCamera();
}

void CameraBorders::UpdateBorderPositions(Vector3 minLeft, Vector3 topRight, float height, float xAxisDelta) {
  // The slide is measured from the room's middle, so the borders and the hero start from the same
  // x.
  _borderXAxisDelta = 0;
  _playerXAxisDelta = xAxisDelta;
  _borderXAxisStartPosition = _playerXAxisStartPosition = (minLeft.x + topRight.x) / 2;
  _border1->SetPosition(minLeft);
  _border2->SetPosition(topRight);
  _height = height;
  SetColliderSize();
}

void CameraBorders::SetBorders(Ref<Transform> border1, Ref<Transform> border2) {
  _border1 = std::move(border1);
  _border2 = std::move(border2);
  SetColliderSize();
}

void CameraBorders::SetColliderSize() {
  const Vector3 span = _border2->Position() - _border1->Position();
  // The box sits midway between the borders and `_height` counts both up and down from there, so
  // 30 gives a vertical scale of 60.
  _colliderTransform->SetPosition(_border1->Position() + span / 2);
  _colliderTransform->SetLocalScale({std::abs(span.x), 2 * _height, std::abs(span.z)});
}

void CameraBorders::ClampCamera() {
  // Without a camera or a hero to follow, the borders stay where they were last put and the box
  // isn't refitted.
  if (!_virtualCamera || !_virtualCamera->follow) return;
  const CameraSettings& settings = _cameraSettingsConfig->Settings;
  // Before the first room there is no width to measure the hero's place by.
  const float offset =
      _playerXAxisDelta == 0
          ? 0
          : Clamp((_playerXAxisStartPosition - _virtualCamera->follow->Position().x) / _playerXAxisDelta, -1, 1);
  const float reach = _borderXAxisDelta + settings.EdgeExtrude;
  const float slide = reach > 0 ? settings.HorizontalMovementCurve.Evaluate(std::abs(offset)) * reach : 0;
  // With a centre of 0, a half width of 10 and the hero at x = 5, the offset is -0.5. If the curve
  // gives 0.5 there and the reach is 2, x becomes 1, on the hero's side.
  const float x = offset < 0 ? _borderXAxisStartPosition + slide : _borderXAxisStartPosition - slide;
  // Both borders take the same x, so the refit gives a box without width, placed by the slide; its
  // depth still comes from their z.
  for (const Ref<Transform>& border : {_border1, _border2})
    border->SetPosition({x, border->Position().y, border->Position().z});
  SetColliderSize();
}

// The swap remembers the present height as the one to fade back to.
void CameraBorders::SetMaximumHeight() { _capturedHeight = std::exchange(_height, _maximumHeight); }

void CameraBorders::StartFadeToTargetHeight() {
  // Two running tweens would both write `_height`, so the earlier one is killed first.
  _previousBlendHeight.Kill();
  _previousBlendHeight = Tweens::Field(this, &CameraBorders::_height, _capturedHeight, _timeToSetTargetHeight);
}

}  // namespace torvane
