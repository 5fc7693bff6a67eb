/*
 * Keeps the enabled lights and the render settings of each scene. Lights enter and leave the list
 * as they are enabled and disabled, and For picks one of them for a camera. A SceneLighting copies
 * its settings into its scene's entry, which Of creates with defaults on first request.
 */
#include "engine/render/light.h"

#include <map>

#include "engine/base/ordered_set.h"
#include "engine/base/per_app.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/serial/archive.h"

namespace engine {
namespace {

PerApp<OrderedSet<Ref<Light>>> lights;
PerApp<std::map<Ref<Scene>, RenderSettings>> sceneSettings;

}  // namespace

TORVANE_TYPE(Light);
TORVANE_TYPE(SceneLighting);

void Light::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, intensity, shadowStrength, cullingMask);
  archive.Field("colour", color);
}

Ref<Light> Light::For(const Camera& camera) {
  const auto isAtHome = [&](const Ref<Light>& light) {
    return light && light->GetSceneObject()->GetScene() == camera.GetSceneObject()->GetScene();
  };
  Ref<Light> best;
  for (const Ref<Light>& light : *lights) {
    // The last match wins, but a light from another scene never displaces one at home. With home
    // light H enabled before stranger S, H stays; with only strangers, the later one is taken. A
    // null `best` is not at home, so the first match always gets in.
    if ((light->cullingMask & camera.cullingMask) && (isAtHome(light) || !isAtHome(best))) best = light;
  }
  return best;
}

void Light::OnEnable() { lights->insert(this); }
void Light::OnDisable() { lights->erase(this); }

RenderSettings& RenderSettings::Current() { return Of(SceneManager::GetActiveScene()); }

RenderSettings& RenderSettings::Of(const Ref<Scene>& scene) {
  // Entries whose scene is gone are dropped at each lookup. A map does not move its entries, so
  // references to the other scenes' settings stay valid.
  std::erase_if(*sceneSettings, [](const auto& entry) { return !entry.first; });
  return (*sceneSettings)[scene];
}

void RenderSettings::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, ambientMode, ambientLight, ambientSkyColor, ambientEquatorColor, ambientGroundColor, fog,
                 fogColor, fogStartDistance, fogEndDistance, fogDensity);
}

void SceneLighting::Describe(Archive& archive) {
  Component::Describe(archive);
  // Written straight into the component's own archive, so the settings' fields sit beside the
  // component's, not nested.
  settings.Describe(archive);
}

// A whole copy: later changes to `settings` reach the scene only at the next enabling, and
// disabling restores nothing.
void SceneLighting::OnEnable() { RenderSettings::Of(GetSceneObject()->GetScene()) = settings; }

}  // namespace engine
