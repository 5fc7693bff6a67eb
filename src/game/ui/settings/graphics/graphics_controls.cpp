// The controls and read-outs of the graphics settings.

#include "engine/base/format.h"
#include "engine/locale/localization.h"
#include "engine/render/quality_settings.h"
#include "engine/serial/archive.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics.h"
#include "game/ui/settings/graphics/custom_graphics_setup.h"
#include "game/ui/settings/settings_controls.h"

namespace torvane {
namespace {

GraphicsUserSetup LiveSetup() {
  return CustomGraphicsSetup::GetCurrentGraphicsUserSetup().value_or(GraphicsUserSetup());
}

/// Cycles through the quality levels that this device may have.
class GraphicsSettingsButton : public SwitchableSettingsButton {
  static constexpr char GraphicsQualityTerm[] = "settings/graphics_quality/{0}";

  static int TryIncreaseGraphicsLevel(int level) {
    return level > CustomGraphicsSetup::GetMaximumGraphicsQualityOnThisDevice() ? 0 : level;
  }

  void Awake() override {
    _names = QualitySettings::Names();
    // The player's own level: one that the adaptation has lowered must not become the choice.
    _state = CustomGraphicsSetup::GetUserGraphicsQualityLevel();
    SwitchableSettingsButton::Awake();
    CustomGraphicsSetup::OnGraphicsSettingsChanged().Subscribe(this, &GraphicsSettingsButton::Init);
  }

  void Init() override {
    _state = QualitySettings::QualityLevel();
    UpdateView();
  }

  void SetState(int state) override {
    _state = TryIncreaseGraphicsLevel(state % QualitySettings::LevelCount());
    UpdateView();
    CustomGraphicsSetup::ApplyCustomAndDefaultGraphics(_state);
    _analytics->SetGraphicsLevel(_state);
  }

  void UpdateView() {
    const std::string& name = At(_names, _state);
    if (_buttonText)
      _buttonText->SetText(Localization::GetTranslation(Format(GraphicsQualityTerm, name)).value_or(name));
  }
};

/// Lets the quality follow the frame rate.
class AdaptiveGraphicsToggle : public SettingsFadeChildsToggle {
  void Init() override { SetValueWithoutNotify(LiveSetup().UseAdaptiveGraphics); }

  void OnToggleValueChange(bool isOn) override {
    SettingsFadeChildsToggle::OnToggleValueChange(isOn);
    CustomGraphicsSetup::SetActivateAdaptiveGraphics(isOn);
  }
};

/// A button that moves a number one step up or down.
template <class Number>
class StepButton : public SettingsButtonBase {
 public:
  void Describe(Archive& archive) override {
    SettingsButtonBase::Describe(archive);
    TORVANE_FIELDS(archive, _isIncrease, _stepValue);
  }

 protected:
  explicit StepButton(Number stepValue) : _stepValue(stepValue) {}
  Number Step() const { return _isIncrease ? _stepValue : -_stepValue; }

 private:
  bool _isIncrease = true;
  Number _stepValue;
};

/// Steps the resolution scale.
class ChangeDynamicResolutionValueButton : public StepButton<float> {
 public:
  ChangeDynamicResolutionValueButton() : StepButton(0.1f) {}
  void Click() override { CustomGraphicsSetup::ChangeStaticResolutionWithStep(Step()); }
};

/// Steps the frame rate.
class ChangeTargetFramerateValueButton : public StepButton<int> {
 public:
  ChangeTargetFramerateValueButton() : StepButton(10) {}
  void Click() override { CustomGraphicsSetup::SetOffsetTargetFrameRate(Step()); }
};

/// Keeps the text on its object in step with the graphics settings.
class GraphicsReadout : public Component {
  virtual std::string Value(const GraphicsUserSetup& setup) const = 0;

  void Start() override {
    CustomGraphicsSetup::OnGraphicsSettingsChanged().Subscribe(this, &GraphicsReadout::UpdateView);
    UpdateView();
  }

  void UpdateView() { GetComponent<Text>()->SetText(Value(LiveSetup())); }
};

/// Shows the resolution scale.
class DynamicResolutionView : public GraphicsReadout {
  std::string Value(const GraphicsUserSetup& setup) const override {
    return fmt::format("{}%", RoundToInt(setup.UserResolutionScale * 100));
  }
};

/// Shows the frame rate.
class TargetFrameRateView : public GraphicsReadout {
  std::string Value(const GraphicsUserSetup& setup) const override {
    return std::to_string(setup.TargetFrameRate == 0 ? GraphicsUserSetup().TargetFrameRate : setup.TargetFrameRate);
  }
};

TORVANE_TYPE(GraphicsSettingsButton);
TORVANE_TYPE(AdaptiveGraphicsToggle);
TORVANE_TYPE(ChangeDynamicResolutionValueButton);
TORVANE_TYPE(ChangeTargetFramerateValueButton);
TORVANE_TYPE(DynamicResolutionView);
TORVANE_TYPE(TargetFrameRateView);

}  // namespace
}  // namespace torvane
