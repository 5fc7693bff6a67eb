#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/analytics/analytics.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/effects/spells/abilities_activation_config.h"
#include "game/presentation/scripts/color_animation.h"
#include "game/ui/run/pause/change_control_side_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/modal_screen_base.h"
#include "game/ui/settings/settings_config.h"
#include "game/ui/widgets/better_button.h"

namespace torvane {
namespace {

/// The room in which the tutorial asks for the side.
constexpr int kTutorialRoomIndex = 3;

/// One of the layouts on offer.
struct SideControlPanel {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, _button, _check, _colorChangers); }

  void SetValue(bool value) const {
    for (const Ref<ColorAnimation>& changer : _colorChangers) changer->AnimateColor(value ? 0 : 1);
    _check->SetActive(value);
  }

  Ref<BetterButton> _button;
  Ref<SceneObject> _check;
  std::vector<Ref<ColorAnimation>> _colorChangers;
};

/// Chooses where the spell buttons lie, or that spells cast themselves. Nothing changes until it is confirmed, and a
/// confirmed choice of what was shown on opening leaves the settings as they were: marking the side that was already
/// in force must not exchange a first launch's layout, or a side that was never chosen, for a chosen one.
class ChangeControlSideScreen : public ModalScreenBase {
 public:
  void Describe(Archive& archive) override {
    ModalScreenBase::Describe(archive);
    TORVANE_FIELDS(archive, _continueButton, _leftPanel, _centerPanel, _rightPanel, _autoPanel);
    TORVANE_OPTIONAL_FIELDS(archive, _negativeButton);
  }

  void SetData(Shared<IScreenData> screenData) override {
    const Shared<ChangeControlSideData> data = screenData.As<ChangeControlSideData>();
    if (!data) return;
    if (_negativeButton)
      _negativeButton->RemoveAllAndAddListener(
          {this, [this, data] { _screenManager->CloseScreen(data->CurrentScreen); }});
    _continueButton->RemoveAllAndAddListener({this, [this, data] { Confirm(data->CurrentScreen); }});
    for (int side = 0; const SideControlPanel* panel : Panels())
      panel->_button->RemoveAllAndAddListener({this, [this, side = side++] { Click(side); }});
    _openingSide = _settings->SelectedControlSide();
    Click(_openingSide);
  }

 private:
  /// By side.
  std::array<const SideControlPanel*, 4> Panels() const {
    return {&_leftPanel, &_centerPanel, &_rightPanel, &_autoPanel};
  }

  void Click(int selectedControlSide) {
    _tempSelectedControlSideValue = selectedControlSide;
    for (int side = 0; const SideControlPanel* panel : Panels()) panel->SetValue(side++ == selectedControlSide);
  }

  void Confirm(const std::string& currentScreen) {
    const int side = _tempSelectedControlSideValue;
    const std::string oldHud = ScreensNames::GameHud();
    Close();
    if (side != _openingSide) {
      _settings->SetSelectedControlSide(side);
      CheckIfAutoactivation(oldHud);
    }
    _screenManager->CloseScreen(currentScreen);
    _analytics->LogChangeActivBtn(static_cast<EventConstants::SelectedPosition>(side), ChangeSource());
    _analytics->SetPlayerControlSide(side);
  }

  /// A loaded HUD of the wrong kind is exchanged for the right one, which waits hidden.
  void CheckIfAutoactivation(const std::string& oldHud) {
    _abilitiesActivationConfig->DetermineAutoactivation();
    const std::string newHud = ScreensNames::GameHud();
    if (newHud == oldHud || !_screenManager->IsScreenLoaded(oldHud)) return;
    _screenManager->UnloadScreen(oldHud);
    _screenManager->LoadScreen(newHud).Forget();
  }

  EventConstants::ChangeButtonsSource ChangeSource() const {
    using enum EventConstants::ChangeButtonsSource;
    if (!_localDataBase->InGame) return META_GAMEPLAY_SETTINGS;
    return _localDataBase->LevelModel()->GetCurrentLevelIndex() == kTutorialRoomIndex ? TUTOR : CORE_GAMEPLAY_SETTINGS;
  }

  Ref<BetterButton> _negativeButton;
  Ref<BetterButton> _continueButton;
  SideControlPanel _leftPanel;
  SideControlPanel _centerPanel;
  SideControlPanel _rightPanel;
  SideControlPanel _autoPanel;
  Inject<SettingsConfig> _settings;
  InjectLazy<AbilitiesActivationConfig> _abilitiesActivationConfig;
  Inject<IAnalytics> _analytics;
  Inject<LocalDataBase> _localDataBase;
  int _tempSelectedControlSideValue = 0;
  /// The side marked when the screen opened.
  int _openingSide = 0;
};
TORVANE_TYPE(ChangeControlSideScreen);

}  // namespace
}  // namespace torvane
