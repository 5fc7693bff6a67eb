/*
 * Gives buttons and toggles their click sound by making it an ordinary listener of the control's
 * own event. Awake subscribes it, and RemoveAllAndAddListener empties the event and subscribes it
 * again ahead of the new action, so a control keeps its sound when its action is replaced. The
 * sound's name starts from a default that the archive can replace under the key "sound".
 */
#include "game/ui/widgets/better_button.h"

#include "engine/serial/archive.h"
#include "engine/ui/image.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"

namespace torvane {

TORVANE_TYPE(BetterButton);
TORVANE_TYPE(BetterToggle);

// The sound's name is set here, not in the header, so that a new sound in the list rebuilds only those who play it.
BetterButton::BetterButton() : _onClickFMODEvent(SoundsVariables::Click) {}

BetterToggle::BetterToggle() : _onClickFMODEvent(SoundsVariables::Click) {}

void BetterButton::Describe(Archive& archive) {
  Button::Describe(archive);
  TORVANE_KEYS(archive, "sound", _onClickFMODEvent);
}

void BetterButton::Awake() {
  Button::Awake();
  RefreshSound();
}

void BetterButton::RefreshSound() {
  // Taking it off first keeps the sound single when Awake and RemoveAllAndAddListener both come
  // here, in whichever order.
  OnClick.Unsubscribe(this, &BetterButton::PlayClickSound);
  OnClick.Subscribe(this, &BetterButton::PlayClickSound);
}

void BetterButton::RemoveAllAndAddListener(const Action<>& action) {
  OnClick.Clear();
  RefreshSound();
  // An empty action leaves the sound as the only listener.
  if (action) OnClick.Subscribe(action);
}

void BetterButton::SwapSprite(const Shared<Sprite>& sprite) {
  if (const Ref<Image> image = GetImage()) image->SetSprite(sprite);
}

void BetterButton::PlayClickSound() {
  if (_soundManager) _soundManager->OneShotSound(_onClickFMODEvent);
}

void BetterToggle::Describe(Archive& archive) {
  Toggle::Describe(archive);
  TORVANE_KEYS(archive, "sound", _onClickFMODEvent);
}

void BetterToggle::Awake() {
  Toggle::Awake();
  RefreshSound();
}

void BetterToggle::RefreshSound() {
  OnValueChanged.Unsubscribe(this, &BetterToggle::PlayClickSound);
  OnValueChanged.Subscribe(this, &BetterToggle::PlayClickSound);
}

void BetterToggle::RemoveAllAndAddListener(const Action<bool>& action) {
  OnValueChanged.Clear();
  RefreshSound();
  if (action) OnValueChanged.Subscribe(action);
}

void BetterToggle::PlayClickSound(bool isOn) {
  // Turning off is silent, so moving from one toggle to another sounds once.
  if (isOn && _soundManager) _soundManager->OneShotSound(_onClickFMODEvent);
}

}  // namespace torvane
