/*
 * Passes camera requests to whichever rig is registered, and leaves them without effect while
 * there is none. Each late tick copies distance, angle and field of view from the settings, so a
 * changed setting shows on the next one.
 */
#include "game/presentation/camera/camera_controller.h"

#include "engine/animation/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/transform.h"
#include "game/presentation/camera/camera_settings_config.h"
#include "game/presentation/camera/game_multi_camera.h"

namespace torvane {

Ref<VirtualCamera> CameraController::PlayerVirtualCamera() const {
  return _gameMultiCamera ? _gameMultiCamera->GameVirtualCamera() : nullptr;
}

void CameraController::SetPlayer(Ref<Transform> player) {
  // The player is kept even without a rig, but `follow` is set only here, so the rig has to be
  // registered first.
  _playerTransform = player;
  if (const auto camera = PlayerVirtualCamera()) camera->follow = player;
}

void CameraController::SetNpcMode(bool npcMode, Ref<Entity> npcEntity) {
  if (_gameMultiCamera) _gameMultiCamera->SetCameraLook(npcEntity, npcMode);
}

void CameraController::SaveVirtualCameraDamping() {
  // Clearing first means that a save without a camera leaves nothing to restore, instead of the
  // damping from an earlier save.
  _virtualCameraDamping.reset();
  if (const auto camera = PlayerVirtualCamera()) _virtualCameraDamping = camera->damping;
}

void CameraController::SetVirtualCameraDamping(Vector3 damping) {
  if (const auto camera = PlayerVirtualCamera(); camera && _virtualCameraDamping) camera->damping = damping;
}

void CameraController::RestoreVirtualCameraDamping() {
  if (_virtualCameraDamping) SetVirtualCameraDamping(*_virtualCameraDamping);
}

void CameraController::UpdateCameraPosition() {
  const Ref<VirtualCamera> camera = PlayerVirtualCamera();
  if (!_playerTransform || !camera) return;
  const CameraSettings& settings = _config->Settings;
  const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
  camera->cameraDistance = settings.range;
  camera->GetTransform()->SetEulerAngles({settings.angle.x, settings.angle.y, 0});
  // The setting is a horizontal angle and the camera takes a vertical one: 90 degrees at 16:9
  // becomes about 59.
  camera->fieldOfView = Camera::HorizontalToVerticalFieldOfView(settings.fov, aspect);
}

}  // namespace torvane
