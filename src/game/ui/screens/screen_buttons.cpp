// Buttons that open or close a screen by name, for prefabs to use without any code.

#include "engine/async/time.h"
#include "engine/serial/archive.h"
#include "engine/ui/controls/button.h"
#include "game/server/time/i_time_manager.h"
#include "game/ui/screens/double_tap.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_base.h"

namespace torvane {
namespace {

/// Opens or closes a screen as it is: no data, no queue, no `OnScreenOpen`. With no name it is the button's own screen,
/// so `ScreenActivationButton: {}` is a close button.
class ScreenActivationButton : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _screenName, _flag);
    TORVANE_OPTIONAL_FIELDS(archive, _screenBase);
  }

 private:
  void Awake() override {
    if (!_screenBase) _screenBase = GetComponentInParent<ScreenBase>(true);
    GetComponent<Button>()->OnClick.Subscribe(this, &ScreenActivationButton::SetScreenActivation);
  }

  Task<> SetScreenActivation() {
    const Ref<ScreenManager> screens = _screenBase->GetScreenManager();
    Ref<ScreenBase> screen = _screenName.empty() ? _screenBase : screens->GetLoadedScreen(_screenName);
    if (!screen && _flag) screen = co_await screens->LoadScreen(_screenName);
    if (!screen) co_return;
    if (_flag) screen->RefreshScreen();
    screen->SetActivation(_flag);
  }

  std::string _screenName;
  bool _flag = false;
  Ref<ScreenBase> _screenBase;
};

/// Shows a screen without a record, if need be only once the device's clock has been checked against the server's.
/// A tap just after that screen has closed opens nothing: it is the second of a double tap on the screen's close
/// button, which may lie over this one, as the settings' close button lies over the menu's gear, and would open the
/// screen again at once.
class ShowScreenButton : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _screenName, _checkConnect);
  }

 private:
  void Awake() override {
    if (const Ref<Button> button = GetComponent<Button>())
      button->OnClick.Subscribe(this, &ShowScreenButton::OnItemClick);
  }

  void Start() override {
    _screenManager->OnScreenClose.Subscribe(this, [this](const std::string& name) {
      if (name == _screenName) _closedAt = Time::Precise().unscaledNow;
    });
  }

  void OnItemClick() {
    if (_closedAt && Time::Precise().unscaledNow - *_closedAt < kDoubleTapSeconds) return;
    if (!_checkConnect || _timeManager->IsTimeSynchronized(TimeSynchronizationPeriod::Short)) return Show();
    _screenManager->SyncServerTimeWithErrorScreenAsync({this, &ShowScreenButton::Show}).Forget();
  }

  void Show() {
    _screenManager->ShowScreen(
        _screenName, Action<Ref<ScreenBase>>([](const Ref<ScreenBase>& screen) { screen->SetData(nullptr); }));
  }

  std::string _screenName;
  bool _checkConnect = false;
  std::optional<double> _closedAt;
  InjectLazy<ScreenManager> _screenManager;
  InjectLazy<ITimeManager> _timeManager;
};

TORVANE_TYPE(ScreenActivationButton);
TORVANE_TYPE(ShowScreenButton);

}  // namespace
}  // namespace torvane
