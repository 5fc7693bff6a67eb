#pragma once

#include "engine/base/maths.h"
#include "engine/inject/inject.h"
#include "engine/inject/lifecycle.h"
#include "game/prelude.h"

namespace engine {
class VirtualCamera;
}  // namespace engine

namespace torvane {

class CameraSettingsConfig;
class Entity;
class GameMultiCamera;

/// The battle's way to the game camera. It outlives the rigs: each battle scene's own registers here.
class CameraController : public Object, public ILateTickable {
 public:
  void SetGameCamera(Ref<GameMultiCamera> rig) { _gameMultiCamera = std::move(rig); }
  /// Empty without a rig.
  Ref<VirtualCamera> PlayerVirtualCamera() const;
  void SetPlayer(Ref<Transform> player);
  /// Turns the camera to a neutral character, or back to the room.
  void SetNpcMode(bool npcMode, Ref<Entity> npcEntity);

  void SaveVirtualCameraDamping();
  /// Does nothing until a damping has been saved. Zero makes the camera jump to the hero.
  void SetVirtualCameraDamping(Vector3 damping);
  void RestoreVirtualCameraDamping();

  void LateTick() override { UpdateCameraPosition(); }

 private:
  void UpdateCameraPosition();

  Inject<CameraSettingsConfig> _config;
  Ref<Transform> _playerTransform;
  Ref<GameMultiCamera> _gameMultiCamera;
  std::optional<Vector3> _virtualCameraDamping;
};

}  // namespace torvane
