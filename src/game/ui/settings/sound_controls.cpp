// The switches for sound and music, as toggles and as cycling buttons.

#include "game/analytics/analytics.h"
#include "game/ui/settings/settings_config.h"
#include "game/ui/settings/settings_controls.h"

namespace torvane {
namespace {

/// Switches the sound effects. It clicks after the change, so that switching on is heard.
class SoundToggle : public SettingsToggle {
  void Init() override { SetValueWithoutNotify(_settingsConfig->Sound()); }

  void OnToggleValueChange(bool isOn) override {
    RefreshView();
    _settingsConfig->SetSound(isOn);
    _analytics->SetSound(isOn);
    PlayClick();
  }
};

/// Switches the music.
class MusicToggle : public SettingsToggle {
  void Init() override { SetValueWithoutNotify(_settingsConfig->Music()); }

  void OnToggleValueChange(bool isOn) override {
    SettingsToggle::OnToggleValueChange(isOn);
    _settingsConfig->SetMusic(isOn);
    _analytics->SetMusic(isOn);
  }
};

/// Switches both. It shows as on while either is.
class SoundMusicToggle : public SettingsToggle {
  void Init() override { SetValueWithoutNotify(_settingsConfig->Music() || _settingsConfig->Sound()); }

  void OnToggleValueChange(bool isOn) override {
    SettingsToggle::OnToggleValueChange(isOn);
    _settingsConfig->SetMusic(isOn);
    _settingsConfig->SetSound(isOn);
    _analytics->SetMusic(isOn);
    _analytics->SetSound(isOn);
  }
};

/// A button with the states off and on, which also follows changes made elsewhere.
class OnOffButton : public SwitchableSettingsButton {
 protected:
  void Follow(bool isOn, Event<bool>& changed) {
    _state = isOn;
    changed.Subscribe(this, &OnOffButton::RefreshView);
    SwitchableSettingsButton::Awake();
  }

  virtual void Store(bool isOn) = 0;

 private:
  void SetState(int state) override {
    SwitchableSettingsButton::SetState(state);
    Store(_state == 1);
  }

  void RefreshView(bool isOn) { SwitchableSettingsButton::SetState(isOn); }
};

/// Switches the sound effects.
class SoundButton : public OnOffButton {
  void Awake() override { Follow(_settings->Sound(), _settings->OnSoundChanged); }

  void Store(bool isOn) override {
    _settings->SetSound(isOn);
    _analytics->SetSound(isOn);
  }
};

/// Switches the music.
class MusicButton : public OnOffButton {
  void Awake() override { Follow(_settings->Music(), _settings->OnMusicChanged); }

  void Store(bool isOn) override {
    _settings->SetMusic(isOn);
    _analytics->SetMusic(isOn);
  }
};

TORVANE_TYPE(SoundToggle);
TORVANE_TYPE(MusicToggle);
TORVANE_TYPE(SoundMusicToggle);
TORVANE_TYPE(SoundButton);
TORVANE_TYPE(MusicButton);

}  // namespace
}  // namespace torvane
