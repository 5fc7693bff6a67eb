#pragma once

#include "engine/assets/asset.h"
#include "engine/base/maths.h"
#include "engine/render/light.h"
#include "engine/serial/archive.h"
#include "game/prelude.h"

namespace torvane {

/// The sun.
struct DirectionalLightPreset {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, rotation, LightColor, Intensitive, ShadowsStrength); }

  /// All zero for no light.
  static DirectionalLightPreset GetPresetFromLight(const Ref<Light>& light);
  static DirectionalLightPreset Lerp(const DirectionalLightPreset& from, const DirectionalLightPreset& to, float t);
  void ApplyPresetToLight(const Ref<Light>& light) const;

  Quaternion rotation;
  Color LightColor;
  float Intensitive = 1;
  float ShadowsStrength = 1;
};

/// The ambient light, which is the colour of the shade.
struct EnvironmentLightPreset {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, Mode, SkyColor, EquatorColor, GroundColor, AmbientColor); }

  static EnvironmentLightPreset GetFromCurrentScene();
  static EnvironmentLightPreset Lerp(const EnvironmentLightPreset& from, const EnvironmentLightPreset& to, float t);
  void ApplyToCurrentScene() const;

  AmbientMode Mode = AmbientMode::Trilight;
  Color SkyColor;
  Color EquatorColor;
  Color GroundColor;
  Color AmbientColor;
};

/// A sun and its shade.
struct LightPreset {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, Name, DirectionalLightPreset, EnvironmentLightPreset); }

  /// The result has no name.
  static LightPreset Lerp(const LightPreset& from, const LightPreset& to, float t);
  void ApplyToCurrentScene(const Ref<Light>& mainDirectionalLight) const;

  std::string Name;
  torvane::DirectionalLightPreset DirectionalLightPreset;
  torvane::EnvironmentLightPreset EnvironmentLightPreset;
};

/// A scene's fog.
struct FogPreset {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, Color, Density, StartDistance, EndDistance); }

  static FogPreset GetFromCurrentScene();
  static FogPreset Lerp(const FogPreset& from, const FogPreset& to, float t);
  void ApplyFog() const;

  engine::Color Color;
  float Density = 0;
  float StartDistance = 0;
  float EndDistance = 0;
};

/// The lights of the menu's 3D scenes.
class LightPresetsConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  std::vector<std::string> GetLightPresetNames() const;
  /// Throws unless exactly one has that name.
  const LightPreset& GetLightPresetByName(std::string_view lightPresetName) const;
  const LightPreset& GetDefaultLightPreset() const;

  std::vector<LightPreset> Presets;
};

}  // namespace torvane
