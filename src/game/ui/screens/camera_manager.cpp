/*
 * Keeps the cameras in order of registration, where CameraInstaller enters its own once injected
 * and takes it out when destroyed.
 */
#include "game/ui/screens/camera_manager.h"

#include "engine/render/camera.h"

namespace torvane {

TORVANE_TYPE(CameraInstaller);

void CameraManager::RemoveCamera(const Ref<Camera>& camera) {
  // Also sweeps out references whose camera is already gone.
  std::erase_if(_cameras, [&](const Ref<Camera>& other) { return !other || other == camera; });
}

Ref<Camera> CameraManager::GetCamera() const {
  // Searches from the newest back, passing over dead references.
  for (auto camera = _cameras.rbegin(); camera != _cameras.rend(); ++camera) {
    if (*camera) return *camera;
  }
  return nullptr;
}

void CameraInstaller::OnInjected() {
  _camera = GetComponent<Camera>();
  _cameraManager->AddCamera(_camera);
}

void CameraInstaller::OnDestroy() {
  if (_cameraManager) _cameraManager->RemoveCamera(_camera);
}

}  // namespace torvane
