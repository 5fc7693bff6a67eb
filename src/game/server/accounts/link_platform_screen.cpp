/*
 * Runs one start-up step as a chain of dialogs. Fulfill opens the link offer and returns, and the
 * step then stays open until CloseScreenAndProceedWithInitialization ends it, from the "Later"
 * button or after a successful link. The link button runs LinkPlatformService, whose result picks
 * what follows: Linked ends the step, Disabled shows a notice, Conflict asks whether to switch
 * accounts, and other results leave the offer on screen. Switching accounts does not end the step
 * but loads the launch scene. _linking and _hasProceeded guard against repeated presses.
 */
#include "engine/assets/content_check.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "game/analytics/analytics.h"
#include "game/core/di_resolve.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/save/game_progress_resetter.h"
#include "game/server/accounts/service_linker.h"
#include "game/server/connection_settings.h"
#include "game/shop/ads/ads.h"
#include "game/startup/boot.h"
#include "game/startup/pipeline/request_handler.h"
#include "game/startup/splash/splash_requests.h"
#include "game/ui/counters/attract_particles_on_top.h"
#include "game/ui/dialogs/agreement_dialog_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/simple_scene_screen_manager.h"

namespace torvane {
namespace {

constexpr int kFirstButtonId = 1;
constexpr int kSecondButtonId = 2;
// How long ClearPlayerData keeps the server connection disabled after the reset.
constexpr float kResetDelay = 0.2f;

}  // namespace

/// The start-up step that offers a returning player to link the platform's account. If that account already has a game
/// of its own, it offers to switch to that one, which wipes this device's progress and starts the app over.
class LinkPlatformScreen final : public SplashHandler<LinkPlatformRequest> {
 public:
  /// Notes every term of the link dialogs for the content check: one the texts lack would show as its key.
  static void ExpectTexts() {
    constexpr std::string_view kWhere = "LinkPlatformScreen";
    // These terms are looked up through ServerText, so they are checked with the group in front:
    // "link" is expected as the group's name, a slash and "link". A term added to ServerText calls
    // belongs in this list.
    for (const std::string_view key : {PlatformLinkHeaderTerm, PlatformLinkTerm, LinkTerm, LaterTerm,
                                       PlatformDisabledHeaderTerm, PlatformDisabledMessageTerm}) {
      ContentCheck::ExpectKey("term", fmt::format("{}/{}", LocalizationAliases::ClientServerGroup, key), kWhere);
    }
    // These are passed to TryGetTranslation without a group, so the key is checked as it stands;
    // "settings/change_account_warning" already carries its own prefix.
    for (const std::string_view key :
         {ChangeAccountWarningTerm, AcceptTerm, LocalizationAliases::Ok, LocalizationAliases::Cancel}) {
      ContentCheck::ExpectKey("term", key, kWhere);
    }
  }

 private:
  static constexpr char PlatformLinkHeaderTerm[] = "platform_link_header";
  static constexpr char PlatformLinkTerm[] = "platform_link_description";
  static constexpr char LinkTerm[] = "link";
  static constexpr char LaterTerm[] = "later";
  static constexpr char PlatformDisabledHeaderTerm[] = "platform_disabled_header";
  static constexpr char PlatformDisabledMessageTerm[] = "platform_disabled_message";
  static constexpr char ChangeAccountWarningTerm[] = "settings/change_account_warning";
  static constexpr char AcceptTerm[] = "Accept";

  static std::string ServerText(std::string_view key) {
    return Helpers::TryGetTranslation(key, LocalizationAliases::ClientServerGroup);
  }

  Task<> Fulfill() override {
    // The returned task is complete at once, so BeginStep is what holds the start-up chain until
    // EndStep is called.
    BeginStep();
    Show(ScreensNames::AgreementSecondDialog,
         New<AdvancedAgreementDialogData>(ServerText(PlatformLinkHeaderTerm), ServerText(PlatformLinkTerm),
                                          ServerText(LaterTerm), ServerText(LinkTerm),
                                          Action<>(this, &LinkPlatformScreen::OnLinkButtonClick),
                                          Action<>(this, &LinkPlatformScreen::CloseScreenAndProceedWithInitialization),
                                          ShowButtonTypes::Both, /*dontCloseOnButtonClick=*/true));
    // Since the dialog does not close on a click, a cancelled or failed link leaves it up and the
    // player can try again or choose "Later".
    return {};
  }

  void Show(const std::string& screenName, Shared<IScreenData> data) {
    _analytics->LogScreenOpen(screenName);
    _screenManager->ShowScreen(screenName, std::move(data));
  }

  void OnPress(int buttonId) {
    _soundManager->OneShotSound(SoundsVariables::Click);
    _analytics->LogButtonPress(buttonId);
  }

  void CloseScreenAndProceedWithInitialization() {
    // "Later" can be pressed while a link is under way, and the chain must be continued only once.
    if (std::exchange(_hasProceeded, true)) return;
    OnPress(kFirstButtonId);
    _screenManager->CloseScreen(ScreensNames::AgreementSecondDialog);
    EndStep();
  }

  void OnLinkButtonClick() {
    OnPress(kSecondButtonId);
    // A second press during a running link still clicks and is logged, but starts nothing. Holding
    // the task in a member is what makes that check possible.
    if (!_linking.IsRunning()) _linking = LinkPlatformService();
  }

  Task<> LinkPlatformService() {
    const ServiceLinkResult result = co_await _serviceLinker->LinkServiceAsync(ServiceType::Platform);
    LogInfo("Service link result: {}", result);
    _screenManager->CloseScreen(ScreensNames::AsyncOp);
    if (result == ServiceLinkResult::Linked) CloseScreenAndProceedWithInitialization();
    if (result == ServiceLinkResult::Disabled) ShowUnsupportedService();
    // The platform login has succeeded by now and only the server refused the link, so both
    // answers to this dialog have to deal with a signed-in platform account.
    if (result == ServiceLinkResult::Conflict) OfferAccountChange();
  }

  void ShowUnsupportedService() {
    Show(ScreensNames::AdvancedAgreementDialogScreen,
         New<AdvancedAgreementDialogData>(
             ServerText(PlatformDisabledHeaderTerm), ServerText(PlatformDisabledMessageTerm), "",
             Helpers::TryGetTranslation(LocalizationAliases::Ok), nullptr, nullptr, ShowButtonTypes::FirstButton));
  }

  void OfferAccountChange() {
    Show(ScreensNames::AgreementDialog,
         New<AgreementDialogData>(
             Helpers::TryGetTranslation(ChangeAccountWarningTerm), Helpers::TryGetTranslation(AcceptTerm),
             Helpers::TryGetTranslation(LocalizationAliases::Cancel),
             Action<>(this, &LinkPlatformScreen::SwitchAccount), Action<>(this, &LinkPlatformScreen::KeepAccount)));
  }

  Task<> SwitchAccount() {
    OnPress(kFirstButtonId);
    // The order matters. The reset needs the connection disabled, while NakamaServiceLinker
    // answers Error to an unlink when it is disabled, so the unlinking waits until ClearPlayerData
    // has enabled it again. The platform is excepted because its login leads to the account being
    // switched to.
    co_await ClearPlayerData();
    co_await UnlinkAllExcept(_serviceLinker, ServiceType::Platform);
    _screenManager->CloseScreen(ScreensNames::AgreementDialog);
    if (const auto particles = DiResolve::ResolveDependency<AttractParticlesOnTop>()) particles->SetActivation(false);
    SceneManager::LoadSceneAsync(kLaunchScene);
    _rewardedVideoModule->LoadRewardedAd();
  }

  Task<> ClearPlayerData() {
    // Offline meanwhile, so that nothing uploads the emptied progress to the account that is being left.
    _nakamaConnectionSettings->SetEnabled(false);
    // The guard enables the connection on every way out, including an exception from the reset,
    // and does so after the delay below has passed.
    const ScopeGuard online([this] { _nakamaConnectionSettings->SetEnabled(true); });
    _gameProgressResetter->ResetGameProgress();
    co_await DelayRealtime(kResetDelay);
  }

  Task<> KeepAccount() {
    OnPress(kSecondButtonId);
    // Signs out of the platform, undoing the login that the link attempt made. The link offer is
    // still open underneath, so the step goes on waiting for an answer there.
    co_await _serviceLinker->UnlinkServiceAsync(ServiceType::Platform);
    _screenManager->CloseScreen(ScreensNames::AgreementDialog);
  }

  Inject<IServiceLinker> _serviceLinker;
  Inject<INakamaConnectionSettings> _nakamaConnectionSettings;
  InjectLazy<IGameProgressResetter> _gameProgressResetter;
  Inject<ISoundManager> _soundManager;
  Inject<IRewardedVideoModule> _rewardedVideoModule;
  Task<> _linking;
  // Set by the first call that ends the step and never cleared.
  bool _hasProceeded = false;
};

TORVANE_TYPE(LinkPlatformScreen);
// ExpectTexts is static, so the check needs no screen instance and none of the injected services.
TORVANE_CONTENT_CHECK([](ContentCheck&) { LinkPlatformScreen::ExpectTexts(); });

}  // namespace torvane
