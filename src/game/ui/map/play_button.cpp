/*
 * Two components for starting a run: one passes a click on unless a tutorial takes it, the other
 * keeps the start button's locked look in step with the hard mode and the chapter reached.
 */
#include "game/ui/map/play_button.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/core/game_constants.h"
#include "game/run/modifiers/hard_mode_manager.h"
#include "game/save/save_game.h"
#include "game/tutorial/tutorial_service.h"
#include "game/ui/widgets/better_button.h"

namespace torvane {

TORVANE_TYPE(PlayButton);
TORVANE_TYPE(StartButtonHardModeLock);

void PlayButton::Awake() {
  _button = GetComponent<BetterButton>();
  _button->OnClick.Subscribe(this, [this] {
    // A true result means that a tutorial has taken the click, so listeners hear nothing.
    if (!_tutorialService->CheckStartGameTutorials()) OnClick.Raise();
  });
}

void StartButtonHardModeLock::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _button, _lockImage, _price, _normalSprite, _lockedSprite);
}

bool StartButtonHardModeLock::IsLocked() const {
  // The chapter that the button flies to: the newest of the current line, as far as the map goes.
  const int chapter = std::min(_saveGame->LastUnlockedModeChapterIndex(), GameConstants::MaxChapterIndex);
  return _hardModeManager->IsPastHardChapters(chapter);
}

void StartButtonHardModeLock::Start() {
  _hardModeManager->OnHardModeActiveChanged.Subscribe(this, [this](bool) { Refresh(); });
  _saveGame->OnLastChapterChanged.Subscribe(this, [this](int, GameModeState) { Refresh(); });
  // Set before the first Refresh; from here on OnEnable refreshes too.
  _started = true;
  Refresh();
}

void StartButtonHardModeLock::OnEnable() {
  // Does nothing until Start has run, which draws the first state itself.
  if (_started) Refresh();
}

void StartButtonHardModeLock::Refresh() {
  const bool locked = IsLocked();
  _button->SwapSprite(locked ? _lockedSprite : _normalSprite);
  _lockImage->SetActive(locked);
  _price->SetActive(!locked);
}

}  // namespace torvane
