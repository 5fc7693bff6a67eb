#pragma once

#include "engine/assets/asset.h"
#include "game/prelude.h"

namespace engine {
class Light;
}

namespace torvane {

struct DirectionalLightPreset {
  static DirectionalLightPreset GetPresetFromLight(const Ref<Light>& light);
  void ApplyToLight(const Ref<Light>& light) const;

  Quaternion rotation;
  Color LightColor;
  float Intensitive = 1;
};

struct EnvironmentLightPreset {
  void ApplyToCurrentScene() const;
};

struct LightPreset {
  std::string Name;
  torvane::DirectionalLightPreset DirectionalLightPreset;
  torvane::EnvironmentLightPreset EnvironmentLightPreset;
};

/// The light of each time of day.
class LightPresetsConfig : public Asset {
 public:
  const LightPreset& GetDefaultLightPreset() const;
};

}  // namespace torvane
