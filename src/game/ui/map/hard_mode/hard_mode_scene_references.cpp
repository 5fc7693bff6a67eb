/*
 * Moves the map's directional light between the two day presets. A paused tween made in Awake
 * serves the switch of difficulty, played forward or backward beside the map's own transition,
 * while SwitchLight bypasses it and applies a preset directly when the light switcher raises its
 * event. Initialize brings the references from outside and makes the first subscription; from then
 * on enabling and disabling the component add and remove it.
 */
#include "game/ui/map/hard_mode/hard_mode_scene_references.h"

#include "engine/async/waits.h"
#include "engine/render/light.h"
#include "engine/serial/archive.h"
#include "game/presentation/environment/day_presets.h"
#include "game/save/save_game.h"
#include "game/ui/map/hard_mode/hard_mode_light_switcher.h"
#include "game/ui/map/map_in_menu_sub_screen.h"

namespace torvane {

TORVANE_TYPE(HardModeSceneReferences);

void HardModeSceneReferences::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _dirLight, _dayPresetsConfig, _switchTime);
}

void HardModeSceneReferences::Awake() {
  const DayPreset *normal = NormalPreset(), *hard = HardPreset();
  // With either preset missing there is no tween, and the methods below that use it test for that,
  // so the map still changes mode without a blend.
  if (!normal || !hard) return;
  // Built once, and kept paused between switches so that it can run either way.
  _lightTween = DayPreset::StartBlendPresets(
      this, {.From = *normal, .To = *hard, .DirectionalLight = _dirLight, .Time = _switchTime});
  if (_lightTween) _lightTween.SetAutoKill(false).Pause();
}

void HardModeSceneReferences::Initialize(Ref<MapInMenuSubScreen> mapSubScreen,
                                         Ref<HardModeLightSwitcher> modeLightSwitcher, Ref<SaveGame> saveGame) {
  _mapSubScreen = std::move(mapSubScreen);
  _modeLightSwitcher = std::move(modeLightSwitcher);
  _saveGame = std::move(saveGame);
  // Set before the first subscription, and from here on OnEnable and OnDisable act. An enable that
  // comes earlier has no switcher to subscribe to and is passed over.
  _isInjected = true;
  Subscribe();
}

void HardModeSceneReferences::OnEnable() {
  if (_isInjected) Subscribe();
}

void HardModeSceneReferences::OnDisable() {
  if (_isInjected) Unsubscribe();
}

void HardModeSceneReferences::Subscribe() {
  // Initialize and OnEnable can both ask for the subscription; the flag keeps it to one, so one
  // event applies the light once.
  if (_subscribed) return;
  _subscribed = true;
  if (_modeLightSwitcher) _modeLightSwitcher->OnSwitch.Subscribe(this, &HardModeSceneReferences::SwitchLight);
}

void HardModeSceneReferences::Unsubscribe() {
  if (!_subscribed) return;
  if (_modeLightSwitcher) _modeLightSwitcher->OnSwitch.Unsubscribe(this, &HardModeSceneReferences::SwitchLight);
  _subscribed = false;
}

void HardModeSceneReferences::SwitchLight(bool isNormal) {
  // In normal mode the map has the normal light already, so a screen that opens or closes changes
  // nothing.
  if (!_saveGame || !_saveGame->HardModeSaveData.IsEnabledMode) return;
  if (const DayPreset* preset = isNormal ? NormalPreset() : HardPreset()) {
    preset->LightPreset.ApplyToCurrentScene(_dirLight);
  }
}

Task<> HardModeSceneReferences::ActivateVisualModeAsync(bool isActiveHardMode) {
  // Started before the map's transition is awaited, so that light and map change together. The
  // same tween serves both ways: forward ends in the hard light, backward in the normal one.
  if (_lightTween) isActiveHardMode ? _lightTween.PlayForward() : _lightTween.PlayBackwards();
  if (_mapSubScreen) co_await _mapSubScreen->ActivateHardModeTransitionAsync(isActiveHardMode);
  // Waits for what is left of the blend: with a switch time of 3 and a map move of 1 second, about
  // 2 seconds more. A missing tween ends the wait at once.
  co_await WaitWhile([this] { return _lightTween && _lightTween.IsPlaying(); });
}

void HardModeSceneReferences::ActivateVisualModeImmediate(bool isActiveHardMode) {
  // At the blend's end, however long it lasts, so that the map opens in the full hard light.
  if (isActiveHardMode && _lightTween) _lightTween.Goto(_lightTween.Duration());
}

const DayPreset* HardModeSceneReferences::NormalPreset() const { return FindPreset("NORMAL"); }
const DayPreset* HardModeSceneReferences::HardPreset() const { return FindPreset("HARD"); }

const DayPreset* HardModeSceneReferences::FindPreset(std::string_view name) const {
  if (!_dayPresetsConfig) return nullptr;
  const auto& presets = _dayPresetsConfig->DayPresets;
  const auto found = std::ranges::find(presets, name, &DayPreset::PresetName);
  return found == presets.end() ? nullptr : &*found;
}

}  // namespace torvane
