/*
 * Hands the battle's camera rig to the camera controller once injected, then turns the close-up of
 * a neutral character on or off and poses it. The animator's flag selects the mode, while the
 * framing comes from the config by the character's kind.
 */
#include "game/presentation/camera/game_multi_camera.h"

#include "engine/animation/animator.h"
#include "engine/animation/virtual_camera.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/components/state_components.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/presentation/camera/camera_controller.h"
#include "game/presentation/camera/camera_settings_config.h"

namespace torvane {

TORVANE_TYPE(GameMultiCamera);

void GameMultiCamera::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _cameraAnimator, _npcCamera, _npcCameraConfig, _gameVirtualCamera, _cameraBrain, _gameCamera);
}

void GameMultiCamera::OnInjected() { _cameraController->SetGameCamera(this); }

// Needs an entity even when `npcMode` is false, since its view and component are read either way.
void GameMultiCamera::SetCameraLook(const Ref<Entity>& npcEntity, bool npcMode) {
  // Set before the early returns below, so the mode changes even when there is nothing to frame.
  _cameraAnimator->SetBool("NpcMode", npcMode);
  const Ref<BaseGameObjectController> npcView = npcEntity->GameObjectController;
  const Ref<Transform> npc = npcView ? npcView->GetTransform() : nullptr;
  _npcCamera->lookAt = npc;
  const auto component = npcEntity->GetComponent<NeutralNpcComponent>();
  if (!component) {
    LogError("Npc without npc component");
    return;
  }
  if (!npc) return;  // nothing to frame: the close-up stays where it stood
  const NpcCameraData& view = _npcCameraConfig->GetCameraView(component->NeutralNpcType);
  // The offset runs from camera to character, hence the minus: a character at (0, 0, 10) with an
  // offset of (0, -3, 5) puts the camera at (0, 3, 5).
  _npcCamera->GetTransform()->SetPosition(npc->Position() - view.CameraTransformOffset);
  _npcCamera->fieldOfView = static_cast<float>(view.FieldOfView);
  _npcCamera->trackedObjectOffset = view.TrackedObjectOffset;
}

}  // namespace torvane
