/*
 * Holds light and colour values that are read from scene data and pushed to global shader
 * parameters. Two classes have fixed parameter names and defaults, which they can write back when
 * a scene's own tuning should no longer hold. The GlobalShaderSetter component instead takes its
 * names from the data and writes its whole list at Start and after each change.
 */
#pragma once

#include "engine/base/maths.h"
#include "engine/scene/component.h"
#include "engine/serial/archive.h"
#include "game/prelude.h"

namespace torvane {

/// How an environment's light falls on characters and lightmaps.
class GlobalLightIntensity {
 public:
  // These strings must match the parameter names in the shaders exactly, since the name is the
  // only link between the two.
  static constexpr char EnvironmentLightCharacterIntensityParameter[] = "_CharacterExp";
  static constexpr char LightMapBlendParameter[] = "_LightMapBlend";

  void Describe(Archive& archive) { TORVANE_FIELDS(archive, _environmentAddExposureCharacter, _lightMapIntensitive); }

  void ApplyParameters() const;
  // Writes the defaults of a fresh object, 0 for the characters and 1 for the lightmap blend. This
  // object's own fields stay as they are, so ApplyParameters can bring its tuning back.
  void Reset() const { GlobalLightIntensity().ApplyParameters(); }

 private:
  float _environmentAddExposureCharacter = 0;
  float _lightMapIntensitive = 1;
};

/// An environment's tuning of the low-quality lighting.
class EnvironmentLowShaderSettings {
 public:
  static constexpr char LightmapGlobalMultiplyParameter[] = "_lightmapLowSettingsGlobalMultiply";
  static constexpr char TerrainDirLightAddParameter[] = "_terrainDirLightAddLow";
  static constexpr char TerrainDirLightBlendParameter[] = "_terrainDirLightBlendLow";
  static constexpr char EnvironmentDirLightAddParameter[] = "_environmentDirLightAddLow";
  static constexpr char DynamicObjectsColorMulParameter[] = "_dynamicObjectsColorMulLow";

  void Describe(Archive& archive) {
    TORVANE_FIELDS(archive, _lightmapGlobalMultiply, _terrainDirLightAdd, _terrainDirLightBlend,
                   _environmentDirLightAdd, _dynamicObjectsColor);
  }

  void ApplyVariables() const;
  // It is static because it needs no scene's tuning: a temporary object supplies the defaults
  // below, so changing one of them changes what this writes.
  static void ApplyDefaultSettings() { EnvironmentLowShaderSettings().ApplyVariables(); }

 private:
  float _lightmapGlobalMultiply = 1;
  float _terrainDirLightAdd = 0.75f;
  float _terrainDirLightBlend = 0;
  float _environmentDirLightAdd = 0;
  Color _dynamicObjectsColor = Color::White;
};

// One float parameter whose name comes from the data. The value is written as it stands, without a
// range check.
struct KeyFloat {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, Key, Value); }

  void ApplyGlobalShaderFloat() const;

  std::string Key;
  float Value = 0;
};

struct KeyColor {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, Key, Value); }

  void ApplyGlobalShaderColor() const;

  std::string Key;
  Color Value;
};

/// Writes a scene's own global shader values on its first frame.
class GlobalShaderSetter : public Component {
 public:
  void Describe(Archive& archive) override;

  void ApplyGlobalShaderValues() const;
  /// What the renderer holds now.
  float GetGlobalFloat(std::string_view key) const;
  /// A key that is not listed is not written.
  void SetGlobalFloat(std::string_view key, float value);

 private:
  void Start() override { ApplyGlobalShaderValues(); }

  // These lists are what gets written, not a mirror of the renderer: GetGlobalFloat can return
  // something else once other code has written the same name.
  std::vector<KeyFloat> _globalFloatPairs;
  std::vector<KeyColor> _globalColorPairs;
};

}  // namespace torvane
