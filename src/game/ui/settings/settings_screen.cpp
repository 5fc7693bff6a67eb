// The settings screen, and its buttons that lead elsewhere.

#include "engine/base/codecs.h"
#include "engine/base/format.h"
#include "engine/input/device.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "game/config/ab/promocode_ab_configuration.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/guild/profile/user_profile_info.h"
#include "game/server/accounts/username_component.h"
#include "game/server/nakama_session_manager.h"
#include "game/startup/boot.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/profile/choose_display_name_screen_data.h"
#include "game/ui/run/pause/change_control_side_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/modal_screen_base.h"
#include "game/ui/settings/settings_config.h"
#include "game/ui/settings/settings_controls.h"
#include "game/ui/tooltips/tooltip_helper.h"
#include "game/ui/widgets/small_buttons.h"

namespace torvane {
namespace {

/// Shows the present settings as it opens, and saves them as it closes. A prefab may leave out any control.
class SettingsScreen : public ModalScreenBase {
 public:
  void Describe(Archive& archive) override {
    ModalScreenBase::Describe(archive);
    TORVANE_FIELDS(archive, _closeSettingsButton);
    TORVANE_OPTIONAL_FIELDS(archive, _soundButton, _musicButton, _dynamicResolutionButton, _adaptiveGraphicsButton,
                            _graphicsButton, _promocodeRow);
  }

 private:
  void Start() override {
    _closeSettingsButton->OnClick.Subscribe(this, &SettingsScreen::Close);
    if (!_promocodeRow) return;
    _promocodeRow->SetActive(_promocodeAbConfiguration->PromocodeEnabled());
    // Nothing claims a promo code yet, so a tap on the row only says that it is to come.
    if (const Ref<LockableButton> lockable = _promocodeRow->GetComponent<LockableButton>()) lockable->Lock();
  }

  void ScreenOpened() override {
    ModalScreenBase::ScreenOpened();
    for (const Ref<SettingsToggle>& toggle : {_soundButton, _musicButton}) {
      if (toggle) toggle->Init();
    }
    if (_graphicsButton) _graphicsButton->Init();
    for (const Ref<SettingsToggle>& toggle : {_dynamicResolutionButton, _adaptiveGraphicsButton}) {
      if (toggle) toggle->Init();
    }
    // A sign-in while the screen is open can make the account anew, under another id: the Change button's does, where
    // the server has lost its records.
    _nakamaSessionManager->SignedIn().Unsubscribe(this, &SettingsScreen::ShowAccount);
    _nakamaSessionManager->SignedIn().Subscribe(this, &SettingsScreen::ShowAccount);
  }

  void ScreenClosed() override {
    ModalScreenBase::ScreenClosed();
    _nakamaSessionManager->SignedIn().Unsubscribe(this, &SettingsScreen::ShowAccount);
    _settingsConfig->Save();
  }

  /// The session's id at once: the profile stores it only once the account has been given the profile. The name
  /// follows the profile by itself.
  void ShowAccount(Shared<ISession> session) {
    if (const Ref<UsernameComponent> username = GetComponentInChildren<UsernameComponent>(true))
      username->ShowUsername(session->Username());
  }

  Ref<SettingsToggle> _soundButton;
  Ref<SettingsToggle> _musicButton;
  Ref<SettingsToggle> _dynamicResolutionButton;
  Ref<SettingsToggle> _adaptiveGraphicsButton;
  Ref<SettingsButtonBase> _graphicsButton;
  Ref<Button> _closeSettingsButton;
  Ref<SceneObject> _promocodeRow;
  Inject<PromocodeAbConfiguration> _promocodeAbConfiguration;
  Inject<SettingsConfig> _settingsConfig;
  Inject<INakamaSessionManager> _nakamaSessionManager;
};

/// Does something when the button on its object is pressed.
class ActionButton : public Component {
 protected:
  InjectLazy<ScreenManager> _screenManager;

 private:
  virtual void OnButtonClick() = 0;
  void Awake() override { GetComponent<Button>()->OnClick.Subscribe(this, &ActionButton::OnButtonClick); }
};

/// Opens the list of languages.
class LanguageButton : public ActionButton {
  void OnButtonClick() override { _screenManager->ShowScreen(ScreensNames::LanguageSelectScreen); }
};

/// Opens the choice of the control side, and names the side that is chosen, as the graphics and the language beside
/// it name theirs.
class OpenSideControlButton : public ActionButton {
  /// The name of each side, in the order of their numbers.
  static constexpr std::string_view kSideTerms[] = {"settings/side_left", "settings/side_middle", "settings/side_right",
                                                    "settings/side_auto"};
  static constexpr char kUnknownSideTerm[] = "settings/change";

  void Start() override {
    _settings->OnChangeSideEvent.Subscribe(this, &OpenSideControlButton::ShowSide);
    ShowSide();
  }

  void ShowSide() {
    const int side = _settings->SelectedControlSide();
    const bool isKnown = side >= 0 && side < std::ssize(kSideTerms);
    GetComponentInChildren<Text>(true)->SetTerm(std::string(isKnown ? kSideTerms[side] : kUnknownSideTerm));
  }

  void OnButtonClick() override {
    _screenManager->ShowScreen(ScreensNames::ChangeSideControlScreen,
                               New<ChangeControlSideData>(ScreensNames::ChangeSideControlScreen));
  }

  Inject<SettingsConfig> _settings;
};

/// Begins a mail to support, with the player's user name in its subject. Where no mail program opens it, the
/// player is told where to write, and the address is put on the clipboard.
class FeedbackButton : public ActionButton {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _email, _subject);
  }

 private:
  static constexpr char kNoMailTerm[] = "settings/feedback_no_mail";

  void OnButtonClick() override {
    const std::string subject = fmt::format("{}[{}]", _subject, _credentialsStorage->Username());
    if (Device::OpenUrl(fmt::format("mailto:{}?subject={}", _email, EscapeUri(subject)))) return;
    Device::SetClipboard(_email);
    _tooltipHelper->ShowToolTipNotTranslate(GetSceneObject(), Format(Helpers::TryGetTranslation(kNoMailTerm), _email));
  }

  std::string _email;
  std::string _subject = "Feedback";
  Inject<IUserProfileInfoStorage> _credentialsStorage;
  Inject<TooltipHelper> _tooltipHelper;
};

/// Opens the name dialog, once it is sure of a session.
class ChangeNameSettings : public ActionButton {
  void OnButtonClick() override { OnChangeNameButtonClick().Forget(); }

  Task<> OnChangeNameButtonClick() {
    _screenManager->ShowScreen(ScreensNames::AsyncOp);
    if (co_await _nakamaSessionManager->RefreshSessionAsyncIfExpired()) {
      _screenManager->ShowScreen(ScreensNames::ChooseDisplayName,
                                 New<ChooseDisplayNameScreenData>(Action<>(), /*isChangingName=*/true));
    } else {
      const Action<> retry(this, &ChangeNameSettings::OnChangeNameButtonClick);
      _screenManager->ShowScreen(ScreensNames::ConnectionErrorScreen, New<ConnectionErrorScreenData>(retry));
    }
    _screenManager->CloseScreen(ScreensNames::AsyncOp);
  }

  Inject<INakamaSessionManager> _nakamaSessionManager;
};

/// Shows the game's version, and copies it on a tap.
class VersionLabel : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _versionLabel, _versionButton, _addVersionTerm, _disableInRelease);
  }

 private:
  static constexpr char kVersionTerm[] = "settings/game_version";

  void Awake() override {
    _versionButton->OnClick.Subscribe(this, &VersionLabel::OnVersionClick);
    Localization::LanguageChanged().Subscribe(this, &VersionLabel::UpdateText);
    UpdateText();
  }

  bool NeedDisable() const { return _disableInRelease && Helpers::IsReleaseBuild(); }

  void UpdateText() {
    if (NeedDisable()) return _versionLabel->SetText("");
    _versionLabel->SetText(_addVersionTerm ? Format(Helpers::TryGetTranslation(kVersionTerm), kGameVersion)
                                           : kGameVersion);
  }

  void OnVersionClick() { Device::SetClipboard(_versionLabel->GetText()); }

  Ref<Text> _versionLabel;
  Ref<Button> _versionButton;
  bool _addVersionTerm = true;
  bool _disableInRelease = false;
};

TORVANE_TYPE(SettingsScreen);
TORVANE_TYPE(LanguageButton);
TORVANE_TYPE(OpenSideControlButton);
TORVANE_TYPE(FeedbackButton);
TORVANE_TYPE(ChangeNameSettings);
TORVANE_TYPE(VersionLabel);

}  // namespace
}  // namespace torvane
