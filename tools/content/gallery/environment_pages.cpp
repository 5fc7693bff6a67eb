// Each biome as the game camera sees it, with its gate shut and open.

#include "content/gallery/gallery.h"
#include "engine/assets/assets.h"
#include "engine/assets/prefabs.h"
#include "engine/render/camera.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/presentation/camera/camera_settings_config.h"
#include "game/presentation/environment/environment_scene_links.h"

namespace torvane {
namespace {

constexpr Vector2Int kGrid{9, 13};
constexpr Vector3 kRoomCentre{9, 0, 13};
constexpr float kCameraDistance = 64;

void ShowRoom(const std::string& scene, EnvironmentType type, bool open) {
  const CameraSettings settings =
      Assets::Load<CameraSettingsConfig>("config/presentation/CameraSettingsConfig")->Settings;
  const Ref<Camera> camera = SceneObject::Create("camera")->AddComponent<Camera>();
  const Quaternion rotation = Quaternion::Euler(settings.angle.x, settings.angle.y, 0);
  camera->GetTransform()->SetPositionAndRotation(kRoomCentre + rotation * Vector3::Back * kCameraDistance, rotation);
  camera->horizontalFieldOfView = settings.fov;
  camera->nearClipPlane = 4;

  const auto links = Instantiate(Prefabs::Get("scenes/" + scene))->GetComponentInChildren<EnvironmentSceneLinks>();
  links->TryInitCurrentEnvironmentData({type, kGrid});
  if (open) links->OpenDoors(false, 0.5f);
  Gallery::Wait(2);
}

void AddEnvironments(Gallery& gallery) {
  const std::pair<std::string, EnvironmentType> scenes[] = {{"ForestScene", EnvironmentType::Forest_2},
                                                            {"MeadowScene", EnvironmentType::Green_field_flowers},
                                                            {"ThicketScene", EnvironmentType::Thicket_Swampy},
                                                            {"SwampScene", EnvironmentType::Thicket_2},
                                                            {"DesertScene", EnvironmentType::Desert_1},
                                                            {"BadlandsScene", EnvironmentType::Desert_4},
                                                            {"RuinsScene", EnvironmentType::Ancient_Ruins_v1},
                                                            {"OasisScene", EnvironmentType::Greek_Oasis},
                                                            {"FrostScene", EnvironmentType::Snow},
                                                            {"IceCaveScene", EnvironmentType::Snow_Cave},
                                                            {"FrozenRuinsScene", EnvironmentType::Snow_Ancient},
                                                            {"GlacierScene", EnvironmentType::Snow_Ancient_2},
                                                            {"VolcanoScene", EnvironmentType::Burning_Village},
                                                            {"NecropolisScene", EnvironmentType::Necropolis_v1},
                                                            {"BurialGroundScene", EnvironmentType::Burial_Ground_v1},
                                                            {"CursedCoastScene", EnvironmentType::Cursed_Coast_1}};
  for (const auto& [scene, type] : scenes) {
    gallery.Page(scene, [&] { ShowRoom(scene, type, false); });
    gallery.Page(scene + "_open", [&] { ShowRoom(scene, type, true); });
  }
}
TORVANE_GALLERY("environments", AddEnvironments);

}  // namespace
}  // namespace torvane
