#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/prelude.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

// The bases of the settings screen's controls. Each sits on the object of its button or toggle.
namespace torvane {

class IAnalytics;
class ISoundManager;
class SettingsConfig;

/// A button that changes a setting.
class SettingsButtonBase : public Component {
 public:
  virtual void Click();
  /// Shows the present value; the screen calls it as it opens.
  virtual void Init() {}

 protected:
  void Awake() override;

  Ref<Button> _button;
  Ref<Text> _buttonText;
  Inject<SettingsConfig> _settings;
  Inject<IAnalytics> _analytics;
};

/// A button that cycles through some choices. It sets its state as it wakes, and again when the language changes.
class SwitchableSettingsButton : public SettingsButtonBase {
 public:
  void Describe(Archive& archive) override;
  void Click() override { SetState(_state + 1); }
  virtual void SetState(int state);
  void ResetState() { SetState(_state); }

 protected:
  void Awake() override;

  int _state = 0;
  /// A term for each choice.
  std::vector<std::string> _names;
};

/// A toggle that changes a setting.
class SettingsToggle : public Component {
 public:
  void Describe(Archive& archive) override;
  /// Shows the present value; the screen calls it as it opens.
  virtual void Init() {}
  virtual void SetValueWithoutNotify(bool isOn);
  /// Clicks, and refreshes the view.
  virtual void OnToggleValueChange(bool isOn);
  void RefreshView();

 protected:
  void Awake() override;
  void Start() override { Init(); }
  void PlayClick();

  Inject<SettingsConfig> _settingsConfig;
  Inject<IAnalytics> _analytics;

 private:
  Ref<Toggle> _toggle;
  Ref<SceneObject> _onState;
  Ref<SceneObject> _offState;
  InjectOptional<ISoundManager> _soundManager;
};

/// Some controls that count only while a toggle is on, or only while it is off.
struct ButtonsTexts {
  void Describe(Archive& archive);
  void ActivateButtons(bool isActive) const;

  std::vector<Ref<Button>> Buttons;
  std::vector<Ref<Text>> Texts;
};

/// A toggle that shows one of two objects, or else dims one of two groups of controls.
class SettingsFadeChildsToggle : public SettingsToggle {
 public:
  void Describe(Archive& archive) override;
  void Init() override { RefreshView(); }
  void SetValueWithoutNotify(bool isOn) override;
  void OnToggleValueChange(bool isOn) override;

 private:
  void SetActiveChilds(bool isOn);
  void LerpColorsOnViewObjects(float value);
  void StartFadeAnimation(bool isOn);

  Ref<SceneObject> _trueObject;
  Ref<SceneObject> _falseObject;
  bool _useSimpleOnOff = true;
  ButtonsTexts _trueValueViewObjects;
  ButtonsTexts _falseValueViewObjects;
  float _fadeActivityTime = 0.1f;
  Color _fadeColor{0.5f, 0.5f, 0.5f, 1};
  Color _baseColor = Color::White;
  Tween _fade;
};

}  // namespace torvane
