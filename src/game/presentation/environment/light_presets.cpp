/*
 * Turns a scene's light and fog into plain values that can be blended and written back. The usual
 * path is to take two presets, Lerp between them by t and apply the result. LightPreset hands
 * blending and applying on to its sun half and its ambient half, while fog is handled on its own.
 * The sun's values live in the Light that the caller passes, but ambient and fog values live in
 * the shared RenderSettings::Current(), so the last preset applied wins.
 */
#include "game/presentation/environment/light_presets.h"

#include "engine/base/checked.h"
#include "engine/base/errors.h"
#include "engine/base/find_by.h"
#include "engine/scene/transform.h"

namespace torvane {

DirectionalLightPreset DirectionalLightPreset::GetPresetFromLight(const Ref<Light>& light) {
  // The rotation is zero in all four parts as well, which is not a valid turn; Lerp below takes
  // care when both sides hold it.
  if (!light) return {{0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0};
  return {light->GetTransform()->Rotation(), light->color, light->intensity, light->shadowStrength};
}

DirectionalLightPreset DirectionalLightPreset::Lerp(const DirectionalLightPreset& from,
                                                    const DirectionalLightPreset& to, float t) {
  const auto parts = [](Quaternion q) { return std::array{q.x, q.y, q.z, q.w}; };
  // Rotations with exactly equal parts are passed on without any arithmetic, so two all-zero ones
  // stay as they are. The floats need engine::Lerp because a plain Lerp would find this struct's
  // own.
  return {parts(from.rotation) == parts(to.rotation) ? from.rotation : Quaternion::Lerp(from.rotation, to.rotation, t),
          Color::Lerp(from.LightColor, to.LightColor, t), engine::Lerp(from.Intensitive, to.Intensitive, t),
          engine::Lerp(from.ShadowsStrength, to.ShadowsStrength, t)};
}

void DirectionalLightPreset::ApplyPresetToLight(const Ref<Light>& light) const {
  // Without a light there is nothing to write to, so a scene without a sun can still take the
  // ambient half of a LightPreset.
  if (!light) return;
  light->GetTransform()->SetRotation(rotation);
  light->color = LightColor;
  light->intensity = Intensitive;
  light->shadowStrength = ShadowsStrength;
}

EnvironmentLightPreset EnvironmentLightPreset::GetFromCurrentScene() {
  const RenderSettings& scene = RenderSettings::Current();
  return {scene.ambientMode, scene.ambientSkyColor, scene.ambientEquatorColor, scene.ambientGroundColor,
          scene.ambientLight};
}

EnvironmentLightPreset EnvironmentLightPreset::Lerp(const EnvironmentLightPreset& from,
                                                    const EnvironmentLightPreset& to, float t) {
  // A mode cannot be mixed, so it switches halfway: t = 0.49 still gives the first mode and t =
  // 0.5 the second, while the colours blend all the way.
  return {t < 0.5f ? from.Mode : to.Mode, Color::Lerp(from.SkyColor, to.SkyColor, t),
          Color::Lerp(from.EquatorColor, to.EquatorColor, t), Color::Lerp(from.GroundColor, to.GroundColor, t),
          Color::Lerp(from.AmbientColor, to.AmbientColor, t)};
}

void EnvironmentLightPreset::ApplyToCurrentScene() const {
  RenderSettings& scene = RenderSettings::Current();
  scene.ambientEquatorColor = EquatorColor;
  scene.ambientLight = AmbientColor;
  scene.ambientSkyColor = SkyColor;
  scene.ambientGroundColor = GroundColor;
  scene.ambientMode = Mode;
}

LightPreset LightPreset::Lerp(const LightPreset& from, const LightPreset& to, float t) {
  // Before the :: these names mean the types, although LightPreset has members of the same names;
  // in ApplyToCurrentScene below, before a dot, they mean the members.
  return {"", DirectionalLightPreset::Lerp(from.DirectionalLightPreset, to.DirectionalLightPreset, t),
          EnvironmentLightPreset::Lerp(from.EnvironmentLightPreset, to.EnvironmentLightPreset, t)};
}

void LightPreset::ApplyToCurrentScene(const Ref<Light>& mainDirectionalLight) const {
  DirectionalLightPreset.ApplyPresetToLight(mainDirectionalLight);
  EnvironmentLightPreset.ApplyToCurrentScene();
}

FogPreset FogPreset::GetFromCurrentScene() {
  const RenderSettings& scene = RenderSettings::Current();
  return {scene.fogColor, scene.fogDensity, scene.fogStartDistance, scene.fogEndDistance};
}

FogPreset FogPreset::Lerp(const FogPreset& from, const FogPreset& to, float t) {
  return {Color::Lerp(from.Color, to.Color, t), engine::Lerp(from.Density, to.Density, t),
          engine::Lerp(from.StartDistance, to.StartDistance, t), engine::Lerp(from.EndDistance, to.EndDistance, t)};
}

void FogPreset::ApplyFog() const {
  // Taken by reference, so that the assignments change the live scene. Only these four values are
  // written; a preset does not say whether fog is on.
  RenderSettings& scene = RenderSettings::Current();
  scene.fogColor = Color;
  scene.fogDensity = Density;
  scene.fogStartDistance = StartDistance;
  scene.fogEndDistance = EndDistance;
}

TORVANE_TYPE(LightPresetsConfig);

void LightPresetsConfig::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Presets);
  // The previews light themselves with the first.
  if (archive.IsReading() && Presets.empty())
    archive.Fail("presets: the first is the default that the previews are lit with, so there is one at least");
}

std::vector<std::string> LightPresetsConfig::GetLightPresetNames() const {
  std::vector<std::string> names;
  for (const LightPreset& preset : Presets) names.push_back(preset.Name);
  return names;
}

const LightPreset& LightPresetsConfig::GetLightPresetByName(std::string_view lightPresetName) const {
  // Counts before it looks up, so that a name used twice is refused just like a missing one,
  // rather than one of the two being picked silently.
  if (std::ranges::count(Presets, lightPresetName, &LightPreset::Name) != 1) {
    throw RangeError(fmt::format("There is no single light preset named {}", lightPresetName));
  }
  // The count has shown that there is a match, so the pointer can be followed. The result refers
  // into Presets and lasts only while that list is unchanged.
  return *FindBy(Presets, &LightPreset::Name, lightPresetName);
}

// Needs a preset to return, which the check in Describe ensures for a config that was read from an
// archive.
const LightPreset& LightPresetsConfig::GetDefaultLightPreset() const { return First(Presets); }

}  // namespace torvane
