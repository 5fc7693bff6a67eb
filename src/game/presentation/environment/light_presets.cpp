#include "game/presentation/environment/light_presets.h"

#include "engine/render/light.h"
#include "engine/scene/transform.h"

namespace torvane {

DirectionalLightPreset DirectionalLightPreset::GetPresetFromLight(const Ref<Light>& light) {
  return {light->GetTransform()->Rotation(), light->color, light->intensity};
}

void DirectionalLightPreset::ApplyToLight(const Ref<Light>& light) const {
  light->GetTransform()->SetRotation(rotation);
  light->color = LightColor;
  light->intensity = Intensitive;
}

}  // namespace torvane
