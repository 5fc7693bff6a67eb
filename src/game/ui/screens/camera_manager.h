#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Camera;
}

namespace torvane {

/// The cameras over whose pictures UI is placed. The latest counts.
class CameraManager : public Object {
 public:
  void AddCamera(Ref<Camera> camera) { _cameras.push_back(std::move(camera)); }
  void RemoveCamera(const Ref<Camera>& camera);
  /// Empty if there is none.
  Ref<Camera> GetCamera() const;

 private:
  std::vector<Ref<Camera>> _cameras;
};

/// Registers the camera on its object, for as long as that lives.
class CameraInstaller : public Component {
 public:
  void OnInjected() override;

 private:
  void OnDestroy() override;

  Inject<CameraManager> _cameraManager;
  Ref<Camera> _camera;
};

}  // namespace torvane
