/*
 * Writes groups of tuned values into the renderer's global shader parameters. These are shared by
 * everything that is drawn, so the last writer of a name wins and a value stays until something
 * writes it again.
 */
#include "game/presentation/environment/global_shader_values.h"

#include "engine/base/find_by.h"
#include "engine/render/shader.h"

namespace torvane {

void GlobalLightIntensity::ApplyParameters() const {
  // Both values are held within 0 to 1 on the way out, while the fields keep what was read: 1.4 is
  // written as 1, and -0.2 as 0.
  Shader::SetGlobalFloat(EnvironmentLightCharacterIntensityParameter, Clamp01(_environmentAddExposureCharacter));
  Shader::SetGlobalFloat(LightMapBlendParameter, Clamp01(_lightMapIntensitive));
}

void EnvironmentLowShaderSettings::ApplyVariables() const {
  // Unlike the light intensities, these go out unclamped, so a multiplier of 1.5 stays 1.5.
  Shader::SetGlobalFloat(LightmapGlobalMultiplyParameter, _lightmapGlobalMultiply);
  Shader::SetGlobalFloat(TerrainDirLightAddParameter, _terrainDirLightAdd);
  Shader::SetGlobalFloat(TerrainDirLightBlendParameter, _terrainDirLightBlend);
  Shader::SetGlobalFloat(EnvironmentDirLightAddParameter, _environmentDirLightAdd);
  Shader::SetGlobalColor(DynamicObjectsColorMulParameter, _dynamicObjectsColor);
}

void KeyFloat::ApplyGlobalShaderFloat() const { Shader::SetGlobalFloat(Key, Value); }

void KeyColor::ApplyGlobalShaderColor() const { Shader::SetGlobalColor(Key, Value); }

TORVANE_TYPE(GlobalShaderSetter);

void GlobalShaderSetter::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _globalFloatPairs, _globalColorPairs);
}

void GlobalShaderSetter::ApplyGlobalShaderValues() const {
  for (const KeyFloat& pair : _globalFloatPairs) pair.ApplyGlobalShaderFloat();
  for (const KeyColor& pair : _globalColorPairs) pair.ApplyGlobalShaderColor();
}

float GlobalShaderSetter::GetGlobalFloat(std::string_view key) const { return Shader::GetGlobalFloat(key); }

void GlobalShaderSetter::SetGlobalFloat(std::string_view key, float value) {
  // Changes the listed value first, so that the pass below writes the new one. That pass writes
  // the whole list, even when the key is not in it, and so also puts back listed values that were
  // changed elsewhere.
  if (KeyFloat* pair = FindBy(_globalFloatPairs, &KeyFloat::Key, key)) pair->Value = value;
  ApplyGlobalShaderValues();
}

}  // namespace torvane
