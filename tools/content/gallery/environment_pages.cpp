// Each biome as the game camera sees it, with its gate shut and open.

#include "content/gallery/gallery.h"
#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/assets/prefabs.h"
#include "engine/base/checked.h"
#include "engine/render/camera.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/battle/room/environment/environments_config.h"
#include "game/presentation/camera/camera_settings_config.h"
#include "game/presentation/environment/environment_scene_links.h"

namespace torvane {
namespace {

constexpr Vector2Int kGrid{9, 13};
constexpr Vector3 kRoomCentre{9, 0, 13};
constexpr float kCameraDistance = 64;
/// Far enough in front of the camera to keep the depth fine over the room, which lies some 60 metres off.
constexpr float kNearClip = 4;
/// How long the gate's doors take to swing open, and the wait for them and the scenery to come to rest.
constexpr float kDoorsOpening = 0.5f, kSettleSeconds = 2;

void ShowRoom(const std::string& scene, EnvironmentType type, bool open) {
  const CameraSettings settings =
      Assets::Load<CameraSettingsConfig>("config/presentation/CameraSettingsConfig")->Settings;
  const Ref<Camera> camera = SceneObject::Create("camera")->AddComponent<Camera>();
  const Quaternion rotation = Quaternion::Euler(settings.angle.x, settings.angle.y, 0);
  camera->GetTransform()->SetPositionAndRotation(kRoomCentre + rotation * Vector3::Back * kCameraDistance, rotation);
  camera->horizontalFieldOfView = settings.fov;
  camera->nearClipPlane = kNearClip;

  const auto links = Instantiate(Prefabs::Get("scenes/" + scene))->GetComponentInChildren<EnvironmentSceneLinks>();
  links->TryInitCurrentEnvironmentData({type, kGrid});
  if (open) links->OpenDoors(false, kDoorsOpening);
  Gallery::Wait(kSettleSeconds);
}

/// Each scene of the configuration, as the first kind of room of the gallery's size that it dresses.
void AddEnvironments(Gallery& gallery) {
  const auto config = Assets::Load<EnvironmentsConfig>("config/environments");
  std::vector<std::string> shown;
  for (const EnvironmentItem& item : config->EnvironmentItems) {
    const std::string scene(Content::NameOf(item.SceneRef.Key()));
    if (item.EnvironmentType.GridSize != kGrid || Contains(shown, scene)) continue;
    shown.push_back(scene);
    const EnvironmentType type = item.EnvironmentType.EnvironmentType;
    gallery.Page(scene, [&] { ShowRoom(scene, type, false); });
    gallery.Page(scene + "_open", [&] { ShowRoom(scene, type, true); });
  }
}
TORVANE_GALLERY("environments", AddEnvironments);

}  // namespace
}  // namespace torvane
