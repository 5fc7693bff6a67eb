/*
 * Decides whether a sub-level is the scenery for a room, shows or hides it accordingly, and brings
 * it back to its closed state between rooms. A sub-level that matches starts its day presets on
 * the given light and then listens to them, so that each preset applied later switches the
 * particles listed under its name.
 */
#include "game/presentation/environment/environment_sub_level_data.h"

#include "engine/base/checked.h"
#include "engine/base/find_by.h"
#include "engine/particles/particle_system.h"
#include "engine/serial/archive.h"
#include "game/presentation/environment/day_presets.h"
#include "game/presentation/environment/environment_gates.h"

namespace torvane {

TORVANE_TYPE(EnvironmentSubLevelData);

void EnvironmentSubLevelData::PSKeyPair::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Key);
  TORVANE_OPTIONAL_FIELDS(archive, EnablePss, DisablePss);
}

void EnvironmentSubLevelData::Describe(Archive& archive) {
  // Puts the two values of the nested EnvironmentData among the sub-level's own fields, under
  // names written out by hand.
  archive.Fields("EnvironmentType, GridSize", {EnvironmentData.EnvironmentType, EnvironmentData.GridSize});
  TORVANE_FIELDS(archive, _otherTypes, Gate, GateNavMesh, _levelVisual, DayPresetsConfig, _psPairsForDayPresets);
  TORVANE_OPTIONAL_FIELDS(archive, EnvironmentParentGo);
}

// The further types widen only the kind of room, so the grid size must match in either case. The
// parameter's type needs its namespace, because the plain name means the member in here.
bool EnvironmentSubLevelData::Serves(const torvane::EnvironmentData& envData) const {
  return envData == EnvironmentData ||
         (envData.GridSize == EnvironmentData.GridSize && Contains(_otherTypes, envData.EnvironmentType));
}

bool EnvironmentSubLevelData::ActivateWithEnvironmentData(const torvane::EnvironmentData& envData,
                                                          const Ref<Light>& directionalLight) {
  const bool matches = Serves(envData);
  // The parent object is optional: without one nothing is shown or hidden, but the presets still
  // start and the result is the same.
  if (EnvironmentParentGo) EnvironmentParentGo->SetActive(matches);
  if (matches && DayPresetsConfig) {
    DayPresetsConfig->InitPreset(directionalLight);
    DayPresetsConfig->OnNewApplyPreset.Subscribe(this, &EnvironmentSubLevelData::ActivatePsForCurrentPreset);
  }
  return matches;
}

void EnvironmentSubLevelData::ActivatePsForCurrentPreset(const std::string& currentPresetName) {
  const PSKeyPair* pair = FindBy(_psPairsForDayPresets, &PSKeyPair::Key, currentPresetName);
  // A preset without a pair leaves the particles as the preset before it set them.
  if (!pair) return;
  // Stopping comes first, so a system that stands in both lists ends up playing.
  for (const Ref<ParticleSystem>& particles : pair->DisablePss) {
    if (particles) particles->Stop();
  }
  for (const Ref<ParticleSystem>& particles : pair->EnablePss) {
    if (particles) particles->Play();
  }
}

void EnvironmentSubLevelData::Reset() {
  // Gate and GateNavMesh are used unchecked here, so both must be set; Describe reads them as
  // required fields, unlike the parent object.
  Gate->SetActive(true);
  Gate->Reset();
  for (const auto& visual : GetLevelEffects<IEnvironmentLevelVisual>()) visual->Reset();
  // The scene serves the next room too, whose closed gate must block the way again.
  for (const Ref<SceneObject>& obstacle : GateNavMesh->GetNavmeshObstacles()) {
    if (obstacle) obstacle->SetActive(true);
  }
}

}  // namespace torvane
