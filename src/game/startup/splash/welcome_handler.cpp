/*
 * Asks for the player's consent during start-up and lets the chain go on only once the account has
 * stored it. `Fulfill` just opens the screen; a press of its button runs `Accept`, which repeats
 * `StoreConsent` until it succeeds and then continues the initialization. The analytics events of
 * this step are held back by a subscription until the analytics container reports that it is
 * initialized.
 */
#include "engine/base/log.h"
#include "engine/ui/controls/button.h"
#include "game/analytics/attribution/installs_attributor.h"
#include "game/analytics/hub/analytics_container.h"
#include "game/analytics/watchers/game_time_tracker.h"
#include "game/guild/profile/user_profile_info.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/startup/pipeline/request_handler.h"
#include "game/startup/splash/splash_requests.h"
#include "game/ui/dialogs/welcome_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/simple_scene_screen_manager.h"

namespace torvane {

/// Shows the welcome screen, and stores the player's consent in the account.
class ShowWelcomeScreenRequestHandler final : public SplashHandler<ShowWelcomeScreenRequest> {
 private:
  static constexpr int kAcceptButtonId = 1;
  static constexpr int kConsentTutorialStep = 1;

  Task<> Fulfill() override {
    BeginStep();
    _gameTimeTracker->Reset();
    _screenManager->ShowScreen(ScreensNames::WelcomeScreen,
                               Action<Ref<ScreenBase>>(this, &ShowWelcomeScreenRequestHandler::OnScreenLoaded));
    // The task ends here, but the step stays open until `Accept` calls `ContinueInitialization`.
    co_return;
  }

  void OnScreenLoaded(Ref<ScreenBase> screen) {
    _welcomeScreen = screen.Cast<WelcomeScreen>();
    _welcomeScreen->GetButton()->OnClick.Subscribe(this, [this] {
      _soundManager->OneShotSound(SoundsVariables::Click);
      _analytics->LogButtonPress(kAcceptButtonId);
      Accept().Forget();
    });
  }

  Task<> Accept() {
    // The first press gets the old value, false, and goes on; a press during the update gets true
    // and leaves. The guard must come after this check, or a rejected press would clear the flag
    // of the one still running.
    if (std::exchange(_isAsyncOpInProgress, true)) co_return;
    const ScopeGuard done([this] { _isAsyncOpInProgress = false; });

    // The loop below has no limit on tries: two failed updates mean two waits and a third attempt.
    _welcomeScreen->SetLoadingState(true);
    while (!co_await StoreConsent()) co_await WaitForReconnect();

    // Subscribe before `ContinueInitialization`, because a later request of the chain initializes
    // the analytics and the event could otherwise be missed.
    if (const auto hub = _analytics.As<AnalyticsContainer>())
      hub->OnInitialize.Subscribe(this, &ShowWelcomeScreenRequestHandler::OnAnalyticsInitialized);
    _installsAttributor->LogImportantTutorialStep(kConsentTutorialStep);
    ContinueInitialization();
    _screenManager->CloseScreen(ScreensNames::WelcomeScreen);
  }

  Task<bool> StoreConsent() {
    // Starting from `Error` sends an exception down the same path as an update that was refused.
    ProfileUpdateResult result = ProfileUpdateResult::Error;
    try {
      _userProfileInfo->GetUserMetadata().Consent = true;
      result = co_await _userProfileInfo->UpdateAccountAsync();
    } catch (const std::exception&) {
      LogException();
    }
    if (result == ProfileUpdateResult::Updated) co_return true;
    LogWarning("Couldn't update user consent, result: {0}", EnumName(result));
    TakeBackTheConsent();
    co_return false;
  }

  /// The update stores the profile before it sends it. Left there, a consent that the account never took would spare
  /// the next launch its welcome, and the account would go on without it.
  void TakeBackTheConsent() {
    _userProfileInfo->GetUserMetadata().Consent = false;
    Guarded([this] { _userProfileInfoStorage->Save(); });
  }

  /// Analytics starts only after the consent, so this step's events had to wait.
  void OnAnalyticsInitialized() {
    _analytics->LogTutorialStep(EventConstants::TUTORIAL_STEP::Start);
    _analytics->LogTutorialStep(EventConstants::TUTORIAL_STEP::TermOfUseAccepted);
    _analytics->LogFulfillingRequestEnd(_initializationRequest);
    // Without this, a second initialization event would log the same steps again.
    _analytics.As<AnalyticsContainer>()->OnInitialize.UnsubscribeAll(this);
  }

  Inject<IUserProfileInfo> _userProfileInfo;
  Inject<IUserProfileInfoStorage> _userProfileInfoStorage;
  Inject<ISoundManager> _soundManager;
  Inject<IGameTimeTracker> _gameTimeTracker;
  Inject<IInstallsAttributor> _installsAttributor;
  Ref<WelcomeScreen> _welcomeScreen;
  bool _isAsyncOpInProgress = false;
};
TORVANE_TYPE(ShowWelcomeScreenRequestHandler);

}  // namespace torvane
