/*
 * Runs the switch of difficulty from the player's tap to the finished change of the map. The
 * toggle's handler sets the mode, saves it and starts a transition that HardModeSceneReferences
 * carries out. That object lives in the map's scene, so it is looked up on demand, initialized
 * once and then kept. The map's render texture event is the cue for setting the light without a
 * blend, and while the mode is locked a change of the last chapter is the cue for showing the
 * panel.
 */
#include "game/ui/map/hard_mode/hard_mode_ui_panel.h"

#include "engine/base/log.h"
#include "engine/base/scope_guard.h"
#include "engine/inject/container.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/controls/toggle.h"
#include "game/run/modifiers/hard_mode_manager.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/ui/map/hard_mode/hard_mode_light_switcher.h"
#include "game/ui/map/hard_mode/hard_mode_scene_references.h"
#include "game/ui/map/map_in_menu_sub_screen.h"

namespace torvane {

TORVANE_TYPE(HardModeUiPanel);

void HardModeUiPanel::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _mapInMenuSubScreen, _activateHardModeToggle, _rootPanel);
}

void HardModeUiPanel::Start() {
  _activateHardModeToggle->OnValueChanged.Subscribe(this, &HardModeUiPanel::ActivateHardMode);
  _activateHardModeToggle->SetIsOn(_hardModeManager->IsActiveMode());
  _mapInMenuSubScreen->OnSetRenderTexture.Subscribe(
      this, [this](const Shared<RenderTexture>&) { ActivateImmediateMode(_hardModeManager->IsActiveMode()); });
  CheckActivateHardMode(true);
  _rootPanel->SetActive(_hardModeManager->IsUnlockedMode());
}

void HardModeUiPanel::OnDestroy() { CheckActivateHardMode(false); }

void HardModeUiPanel::CheckActivateHardMode(bool isSubscribe) {
  // Once the mode is unlocked there is nothing to watch for. The handler below drops its own
  // subscription when it sees the unlock, so the call from OnDestroy has none left to remove then.
  if (_hardModeManager->IsUnlockedMode()) return;
  if (isSubscribe) {
    _saveGame->OnLastChapterChanged.Subscribe(this, &HardModeUiPanel::SaveGameOnOnLastChapterChanged);
  } else {
    _saveGame->OnLastChapterChanged.Unsubscribe(this, &HardModeUiPanel::SaveGameOnOnLastChapterChanged);
  }
}

void HardModeUiPanel::SaveGameOnOnLastChapterChanged(int, GameModeState) {
  // A new chapter need not be the one that unlocks the mode; until it is, the subscription stays
  // for the next change.
  if (!_hardModeManager->IsUnlockedMode()) return;
  _rootPanel->SetActive(true);
  _saveGame->OnLastChapterChanged.Unsubscribe(this, &HardModeUiPanel::SaveGameOnOnLastChapterChanged);
}

void HardModeUiPanel::ActivateHardMode(bool isActiveMode) {
  // Comes first, because the save has to store the new mode and the map's transition reads it to
  // choose monsters and markers.
  _hardModeManager->SetActiveMode(isActiveMode);
  // Written at once: else only the next run or a pause of the app would, and a crash at the menu would take the switch
  // back. A disk that refuses the write leaves that next save to store it.
  Guarded([this] { _saveGameManager->Save(); }, "Saving the hard mode's switch");
  // Not awaited: the handler returns to the toggle while the map is still moving.
  PlayTransitionAsync(isActiveMode).Forget();
}

Task<> HardModeUiPanel::PlayTransitionAsync(bool isActiveMode) {
  // Before the map has loaded there is nothing to move: it is built, and lit, for the saved mode.
  if (!InjectSceneReferences()) co_return;
  // Locked for the length of the move, so that a second tap can't start an opposite transition on
  // top of this one.
  _activateHardModeToggle->SetInteractable(false);
  // The guard unlocks on every way out, a failed transition included. It holds its own reference
  // to the toggle and tests it, since the toggle may be gone by the time the move ends.
  const ScopeGuard unlock([toggle = _activateHardModeToggle] {
    if (toggle) toggle->SetInteractable(true);
  });
  co_await _hardModeSceneReferences->ActivateVisualModeAsync(isActiveMode);
}

void HardModeUiPanel::ActivateImmediateMode(bool isActiveHardMode) {
  // References already held mean that the light was set earlier, or that a transition has taken it
  // over; jumping the blend now would cut into that.
  if (_hardModeSceneReferences || !InjectSceneReferences()) return;
  _hardModeSceneReferences->ActivateVisualModeImmediate(isActiveHardMode);
}

bool HardModeUiPanel::InjectSceneReferences() {
  if (_hardModeSceneReferences) return true;
  _hardModeSceneReferences = SceneManager::FindObjectOfType<HardModeSceneReferences>(true);
  if (!_hardModeSceneReferences) return false;
  _hardModeSceneReferences->Initialize(_mapInMenuSubScreen, _container->Resolve<HardModeLightSwitcher>(), _saveGame);
  return true;
}

}  // namespace torvane
