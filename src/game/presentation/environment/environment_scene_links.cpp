/*
 * Joins a scene's sub-levels, each with its gate, navigation mesh and day presets, and sends calls
 * to the one in use. TryInitCurrentEnvironmentData chooses that one by storing its index, and most
 * later calls reach it through GetCurrentSubLevel. Until a choice is made, those calls do nothing
 * or return an empty result. Start-up, closing and clean-up go over all sub-levels instead.
 */
#include "game/presentation/environment/environment_scene_links.h"

#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/scene/transform.h"
#include "game/presentation/environment/day_presets.h"
#include "game/presentation/environment/environment_gates.h"

namespace torvane {

TORVANE_TYPE(EnvironmentSceneLinks);

void EnvironmentSceneLinks::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _subLevels, DirectionalLight, _lowQualityLightSettings, _lightIntensity);
  TORVANE_OPTIONAL_FIELDS(archive, _blobShadowsLight);
}

void EnvironmentSceneLinks::Awake() {
  _lightIntensity.ApplyParameters();
  GetTransform()->SetAsFirstSibling();
  // Lets the gates save their closed rotation before anything here opens them.
  for (const auto& subLevel : _subLevels) subLevel->Gate->InitWithAwake();
}

void EnvironmentSceneLinks::OnDestroy() {
  _lightIntensity.Reset();
  for (const auto& subLevel : _subLevels) {
    // The loop's tween belongs to the config asset, not to this component, so it has to be stopped
    // here or it could run on after the scene.
    if (subLevel->DayPresetsConfig) subLevel->DayPresetsConfig->KillLoop();
  }
}

bool EnvironmentSceneLinks::TryInitCurrentEnvironmentData(const EnvironmentData& envData) {
  bool found = false;
  // The loop does not stop at a match: every sub-level is given the data, and the last to accept
  // it becomes current. If none does, the earlier index stays.
  for (int i = 0; i < Count(_subLevels); ++i) {
    if (!_subLevels[i]->ActivateWithEnvironmentData(envData, DirectionalLight)) continue;
    _currentEnvIndex = i;
    found = true;
  }
  if (!found)
    LogError("Can't find sub level with type: {}, grid ({}, {})", EnumName(envData.EnvironmentType), envData.GridSize.x,
             envData.GridSize.y);
  return found;
}

// Has to come before PlayLoopDayPreset, as a config without an order starts no loop.
void EnvironmentSceneLinks::SetOrderConfigToSubLevels(const Ref<DayPresetsOrderConfig>& orderConfig) {
  for (const auto& subLevel : _subLevels) {
    if (subLevel->DayPresetsConfig) subLevel->DayPresetsConfig->SetDayPresetsOrder(orderConfig);
  }
}

void EnvironmentSceneLinks::ResetEnvObjects() {
  // Off and on again, so that an animated gate starts afresh.
  if (const auto current = GetCurrentSubLevel()) current->Gate->SetActive(false);
  for (const auto& subLevel : _subLevels) subLevel->Reset();
}

void EnvironmentSceneLinks::OpenDoors() {
  // Opens the gates of all sub-levels in one second, with no shine and with the obstacles left
  // alone.
  for (const auto& subLevel : _subLevels) subLevel->Gate->OpenDoors(1, {});
}

void EnvironmentSceneLinks::CloseDoors() {
  for (const auto& subLevel : _subLevels) subLevel->Gate->Reset();
}

void EnvironmentSceneLinks::OpenDoors(bool isNextLvlWithBoss, float openTime) {
  const Ref<EnvironmentSubLevelData> current = GetCurrentSubLevel();
  if (!current) return;
  const auto shine = [this, isNextLvlWithBoss] {
    // The lights are looked up when the gate reports, not when the opening begins.
    for (const auto& light : GetLevelEffects<EnvironmentGateShine>()) light->ActivateShine(isNextLvlWithBoss);
  };
  // The obstacles' delay starts together with the doors and is counted apart from openTime.
  current->GateNavMesh->DisableDoorsObstaclesWithDelay();
  current->Gate->OpenDoors(openTime, {this, shine});
}

Ref<EnvironmentSubLevelData> EnvironmentSceneLinks::GetCurrentSubLevel() const {
  // A negative index means that no sub-level has been chosen yet.
  if (_currentEnvIndex < 0) return nullptr;
  return At(_subLevels, _currentEnvIndex);
}

std::vector<Ref<SceneObject>> EnvironmentSceneLinks::GetLadders() const {
  const auto current = GetCurrentSubLevel();
  return current ? current->GateNavMesh->GetLadders() : std::vector<Ref<SceneObject>>{};
}

Vector3 EnvironmentSceneLinks::GetRootOffset() const {
  const auto current = GetCurrentSubLevel();
  // Without a parent object the offset is zero, the same as for a parent at the origin.
  return current && current->EnvironmentParentGo ? current->EnvironmentParentGo->GetTransform()->Position() : Vector3{};
}

// Null also when the current sub-level has no presets, so the day calls below then do nothing.
Ref<DayPresetsConfig> EnvironmentSceneLinks::CurrentDayPresets() const {
  const auto current = GetCurrentSubLevel();
  return current ? current->DayPresetsConfig : nullptr;
}

void EnvironmentSceneLinks::PlayLoopDayPresetFrom(const std::string& presetName, float percentsComplete) {
  if (const auto presets = CurrentDayPresets()) presets->PlayLoopPresetFrom(presetName, percentsComplete);
}

void EnvironmentSceneLinks::PlayLoopDayPreset() {
  if (const auto presets = CurrentDayPresets()) presets->PlayLoop();
}

void EnvironmentSceneLinks::PauseLoopDayPreset() {
  if (const auto presets = CurrentDayPresets()) presets->PauseLoop();
}

// The pair can be given back to PlayLoopDayPresetFrom: a progress of 0.4 starts the new blend at
// 0.4. The preset it leads to is picked anew, so it may differ where a row has several names.
std::optional<DayPresetProgress> EnvironmentSceneLinks::GetLastDayPresetCompleteValues() const {
  const auto presets = CurrentDayPresets();
  return presets ? presets->GetLastLoopDayPresetCompleteValues() : std::nullopt;
}

}  // namespace torvane
