#pragma once

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Animator;
class Camera;
class CameraBrain;
class VirtualCamera;
}  // namespace engine

namespace torvane {

class CameraController;
class Entity;
class NpcCameraConfig;

/// The battle scene's camera rig: one view follows the hero, and another frames a neutral character.
class GameMultiCamera : public Component {
 public:
  void Describe(Archive& archive) override;

  void OnInjected() override;
  void SetCameraLook(const Ref<Entity>& npcEntity, bool npcMode);

  const Ref<VirtualCamera>& GameVirtualCamera() const { return _gameVirtualCamera; }
  const Ref<CameraBrain>& GetCameraBrain() const { return _cameraBrain; }
  const Ref<Camera>& GameCamera() const { return _gameCamera; }

 private:
  Inject<CameraController> _cameraController;
  Ref<Animator> _cameraAnimator;
  Ref<VirtualCamera> _npcCamera;
  Shared<NpcCameraConfig> _npcCameraConfig;
  Ref<VirtualCamera> _gameVirtualCamera;
  Ref<CameraBrain> _cameraBrain;
  Ref<Camera> _gameCamera;
};

}  // namespace torvane
