/*
 * Gives the settings buttons and toggles their shared behaviour: they hook up to the control on
 * waking, and derived classes override the virtual handlers to change an actual setting. A tap on
 * a toggle clicks and refreshes the view, while setting its value from code refreshes the view
 * silently. The fading variant adds its own objects or colours to both routes.
 */
#include "game/ui/settings/settings_controls.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"

namespace torvane {

TORVANE_TYPE(SettingsButtonBase);
TORVANE_TYPE(SwitchableSettingsButton);
TORVANE_TYPE(SettingsToggle);
TORVANE_TYPE(SettingsFadeChildsToggle);

void SettingsButtonBase::Awake() {
  _button = GetComponent<Button>();
  // The handler is virtual, so a derived class's `Click` runs without subscribing again.
  _button->OnClick.Subscribe(this, &SettingsButtonBase::Click);
  _buttonText = GetComponentInChildren<Text>(true);
}

void SettingsButtonBase::Click() { LogInfo("Nothing to do"); }

void SwitchableSettingsButton::Describe(Archive& archive) {
  SettingsButtonBase::Describe(archive);
  TORVANE_KEYS(archive, "term", _names);
}

void SwitchableSettingsButton::Awake() {
  SettingsButtonBase::Awake();
  // Puts the first text on the button, through the virtual `SetState`, so an override already runs
  // during waking.
  ResetState();
  Localization::LanguageChanged().Subscribe(this, &SwitchableSettingsButton::ResetState);
}

void SwitchableSettingsButton::SetState(int state) {
  const int count = static_cast<int>(_names.size());
  // Wraps round once: with three names, a click in state 2 asks for 3 and gets 0. The state passed
  // must therefore be at least 0 and below twice the count.
  _state = state >= count ? state - count : state;
  if (_buttonText) _buttonText->SetText(Helpers::TryGetTranslation(At(_names, _state)));
}

void SettingsToggle::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _toggle);
  TORVANE_OPTIONAL_FIELDS(archive, _onState, _offState);
}

void SettingsToggle::Awake() {
  _toggle->OnValueChanged.Subscribe(this, &SettingsToggle::OnToggleValueChange);
  RefreshView();
}

void SettingsToggle::SetValueWithoutNotify(bool isOn) {
  // The toggle's event stays silent here, so the view has to be refreshed by hand.
  _toggle->SetIsOnWithoutNotify(isOn);
  RefreshView();
}

void SettingsToggle::OnToggleValueChange(bool isOn) {
  PlayClick();
  RefreshView();
}

void SettingsToggle::RefreshView() {
  if (_onState) _onState->SetActive(_toggle->IsOn());
  if (_offState) _offState->SetActive(!_toggle->IsOn());
}

void SettingsToggle::PlayClick() {
  if (_soundManager) _soundManager->OneShotSound(SoundsVariables::Click);
}

void ButtonsTexts::Describe(Archive& archive) { TORVANE_FIELDS(archive, Buttons, Texts); }

void ButtonsTexts::ActivateButtons(bool isActive) const {
  for (const Ref<Button>& button : Buttons) button->SetInteractable(isActive);
}

void SettingsFadeChildsToggle::Describe(Archive& archive) {
  SettingsToggle::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _trueObject, _falseObject);
  TORVANE_FIELDS(archive, _useSimpleOnOff, _trueValueViewObjects, _falseValueViewObjects, _fadeActivityTime, _fadeColor,
                 _baseColor);
}

void SettingsFadeChildsToggle::SetValueWithoutNotify(bool isOn) {
  // The colours jump straight to their end values, without the fade that a tap gets.
  SetActiveChilds(isOn);
  LerpColorsOnViewObjects(isOn ? 1 : 0);
  SettingsToggle::SetValueWithoutNotify(isOn);
}

void SettingsFadeChildsToggle::OnToggleValueChange(bool isOn) {
  SettingsToggle::OnToggleValueChange(isOn);
  SetActiveChilds(isOn);
  if (!_useSimpleOnOff) StartFadeAnimation(isOn);
}

void SettingsFadeChildsToggle::SetActiveChilds(bool isOn) {
  if (_useSimpleOnOff) {
    if (_trueObject) _trueObject->SetActive(isOn);
    if (_falseObject) _falseObject->SetActive(!isOn);
  } else {
    _trueValueViewObjects.ActivateButtons(isOn);
    _falseValueViewObjects.ActivateButtons(!isOn);
  }
}

void SettingsFadeChildsToggle::LerpColorsOnViewObjects(float value) {
  // The groups move in opposite directions: at 1 the true texts have the base colour and the false
  // ones the fade colour, at 0 the reverse.
  for (const Ref<Text>& text : _trueValueViewObjects.Texts) text->color = Color::Lerp(_fadeColor, _baseColor, value);
  for (const Ref<Text>& text : _falseValueViewObjects.Texts) text->color = Color::Lerp(_baseColor, _fadeColor, value);
}

void SettingsFadeChildsToggle::StartFadeAnimation(bool isOn) {
  const float end = isOn ? 1 : 0;
  // The previous fade is stopped first, or both would write the same colours. The new one starts
  // from the opposite end: switching on runs from 0 to 1.
  _fade.Kill();
  _fade = Tweens::Value(this, 1 - end, end, _fadeActivityTime, [this](float value) {
            LerpColorsOnViewObjects(value);
          }).SetUnscaled();
}

}  // namespace torvane
