// The splash steps that start the game's own services, once the player has consented.

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/analytics/analytics.h"
#include "game/analytics/analytics_data.h"
#include "game/analytics/attribution/installs_attributor.h"
#include "game/analytics/events_helper.h"
#include "game/analytics/watchers/game_time_tracker.h"
#include "game/analytics/wrappers/smart_look_analytics_wrapper.h"
#include "game/config/config_helpers.h"
#include "game/config/downloads/content_downloading.h"
#include "game/config/downloads/free_space_checker.h"
#include "game/core/logging/crashlytics.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/local_data_base.h"
#include "game/guild/notifications/global_notifications.h"
#include "game/guild/notifications/push_notifications_service.h"
#include "game/guild/profile/user_profile_info.h"
#include "game/inventory/inventory_manager.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/save/save_game.h"
#include "game/server/news/important_news_service.h"
#include "game/shop/ads/ads.h"
#include "game/shop/billing/in_app_purchases_service.h"
#include "game/startup/pipeline/initialization_progress.h"
#include "game/startup/pipeline/request_handler.h"
#include "game/startup/root_launcher.h"
#include "game/startup/splash/splash_requests.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/simple_scene_screen_manager.h"
#include "game/ui/settings/settings_config.h"

namespace torvane {

/// Starts analytics, crash reports, attribution and ads. For the rest of the launch it tells them of focus and pause.
class AdsAndAnalyticsRequestHandler final : public SplashHandler<InitializeAdsAndAnalyticsRequest> {
 private:
  Task<> Fulfill() override {
    BeginWatchedStep();
    const bool consent = _userProfileInfoStorage->GetUserMetadata().Consent;
    _gameTimeTracker->StartTrack();
    co_await InitializeAnalyticsAsync(consent);

    // These three run on unawaited, so a slow crash, attribution or ad service does not hold up
    // the chain; only analytics must be ready before the step ends.
    _crashlytics->InitializeAsync(consent).Forget();
    _installsAttributor->InitializeAsync().Forget();
    _ads->InitializeAsync(consent).Forget();
    EndStepWithProgress();
  }

  Task<> InitializeAnalyticsAsync(bool consent) {
    co_await _analytics->InitializeAsync(consent);
    // Started after the await, because its starting value comes from the analytics data. Unscaled
    // time keeps it counting while game time is slowed or stopped.
    _analytics->StartTimer(AnalyticsTimer::LIFETIME_TIMER, _analytics->GetAnalyticsData().LifetimeSec,
                           /*useUnscaledDeltaTime=*/true);
  }

  // The engine can raise this whatever step the chain is at, hence the check for an empty
  // reference.
  void OnApplicationFocus(bool hasFocus) override {
    if (_analytics) _analytics->OnApplicationFocus(hasFocus);
  }

  void OnApplicationPause(bool isPaused) override {
    if (_gameTimeTracker) _gameTimeTracker->OnApplicationPause(isPaused);
  }

  Inject<ICrashlytics> _crashlytics;
  Inject<IAds> _ads;
  Inject<IInstallsAttributor> _installsAttributor;
  Inject<IUserProfileInfoStorage> _userProfileInfoStorage;
  Inject<IGameTimeTracker> _gameTimeTracker;
};
TORVANE_TYPE(AdsAndAnalyticsRequestHandler);

/// Checks the free space, and starts notifications, news and the store.
class InitializeServicesRequestHandler final : public SplashHandler<InitializeServicesRequest> {
 private:
  Task<> Fulfill() override {
    // On false the step stays open and nothing below has run. The callback starts Fulfill again
    // from the top, so the space is checked anew. The watch begins only after a passed check, so
    // the countdown does not run while the player frees space.
    if (!co_await _freeSpaceChecker->CheckFreeSpaceForStartAsync({this, [this] { Fulfill().Forget(); }})) co_return;
    BeginWatchedStep();

    _pushNotificationsService->Initialize();
    // Clears what earlier sessions left delivered or scheduled; a notification that is still
    // wanted has to be scheduled again after this point.
    _pushNotificationsService->RemoveAllDeliveredNotifications();
    _pushNotificationsService->CancelAllScheduledNotifications();
    _importantNewsService->PreloadImportantNews().Forget();
    _globalNotifications->QueryNotificationsAsync().Forget();
    _inAppPurchasesService->Initialize().Forget();
    // The chain waits for the store alone; the news, the global notifications and the purchase
    // service's own start above may finish after the step has ended.
    co_await _inAppPurchasesService->InitializeStore();
    EndStepWithProgress();
  }

  void OnDestroy() override {
    if (_inAppPurchasesService) _inAppPurchasesService->Dispose();
  }

  Inject<IImportantNewsService> _importantNewsService;
  Inject<IPushNotificationsService> _pushNotificationsService;
  Inject<IGlobalNotifications> _globalNotifications;
  Inject<IInAppPurchasesService> _inAppPurchasesService;
  Inject<FreeSpaceChecker> _freeSpaceChecker;
};
TORVANE_TYPE(InitializeServicesRequestHandler);

/// Tells the analytics services who is playing, how strong the hero is, and with which settings.
class InitializeAnalyticsUserPropertiesRequestHandler final
    : public SplashHandler<InitializeAnalyticsUserPropertiesRequest> {
 private:
  Task<> Fulfill() override {
    BeginStep();
    ReportPlayer();
    ReportHero();
    ReportSettings();
    EndStepWithProgress();
    co_return;
  }

  void ReportPlayer() {
    _analytics->SetUserId(_userProfileInfoStorage->Username());
    _analytics->SetFirstTimeOpen(_userProfileInfoStorage->CreateTime());
    _analytics->SetIsPad(ConfigHelpers::IsPad());
    _analytics->SetPlayerLevel(_saveGame->PlayerLevel());
    _analytics->SetMaxStage(0);
    _analytics->SetMaxLevel(0);
  }

  void ReportHero() {
    // Comes first, since the ratings below are computed from these characteristics and the
    // inventory.
    _localDataBase->RecalculateCharacteristics();
    const auto ratings =
        EventsHelper::CalculatePlayerRatings(_localDataBase->PlayerCharacteristics(), _inventoryManager);
    _analytics->SetPlayerForceRating(ratings.force);
    _analytics->SetPlayerHp(ratings.hp);
    _analytics->SetPlayerAttack(ratings.attack);
    _analytics->SetPlayerArmor(ratings.armor);
  }

  void ReportSettings() {
    _analytics->SetPlayerControlSide(_settingsConfig->SelectedControlSide());
    _analytics->SetSound(_settingsConfig->Sound());
    _analytics->SetMusic(_settingsConfig->Music());
    _analytics->SetGraphicsLevel(_settingsConfig->QualitySettings());
  }

  Inject<LocalDataBase> _localDataBase;
  Inject<SaveGame> _saveGame;
  Inject<InventoryManager> _inventoryManager;
  Inject<SettingsConfig> _settingsConfig;
  Inject<IUserProfileInfoStorage> _userProfileInfoStorage;
};
TORVANE_TYPE(InitializeAnalyticsUserPropertiesRequestHandler);

// Starts the session wrapper and goes on at once. It uses neither BeginStep nor EndStep, so the
// step logs no start or end in analytics and does not move the bar.
class InitializeSmartLookRequestHandler final : public SplashHandler<InitializeSmartLookRequest> {
 private:
  Task<> Fulfill() override {
    _smartLookAnalytics->InitializeSmartLook();
    Request()->InitFullfillRequestFromHandler({this, [this] { _smartLookAnalytics->ResetSession(); }}, true);
    ContinueInitialization();
    co_return;
  }

  Inject<ISmartLookAnalytics> _smartLookAnalytics;
};
TORVANE_TYPE(InitializeSmartLookRequestHandler);

/// Waits for the content that the player's progress needs, and leaves the rest to the background.
class DownloadContentRequestHandler final : public SplashHandler<DownloadContentRequest> {
 private:
  static constexpr char LogPrefix[] = "[Addressables]";

  Task<> Fulfill() override {
    // The cheat passes over the whole step: no content download, no extra sounds, and no start or
    // end in analytics.
    if (VantoricCheat::Get()->SkipAddressablesLoading()) {
      ContinueInitialization();
      co_return;
    }

    // Not a watched step: a download longer than 20 seconds would otherwise have a bug report
    // sent.
    BeginStep();
    // Awaited before any download, since RefreshProgressBar drops updates while this screen is not
    // loaded.
    co_await _screenManager->LoadScreen(ScreensNames::LoadingScreen);
    co_await _contentDownloading->InitAsync();
    _contentDownloading->LogAllContentDownloadingStates();
    co_await DownloadRequiredContent();

    LogInfo("{} Prepare loading addressables in background", LogPrefix);
    // Only the preparation is awaited; the background download and the extra sounds then run on
    // past the end of the step.
    co_await _contentDownloading->PrepareDownloadNotBlockingContentAsync();
    LogInfo("{} Starting loading addressables in background", LogPrefix);
    _contentDownloading->DownloadNotBlockingContentAsync().Forget();
    _soundLoader->LoadAdditionalSoundAssetsAsync().Forget();
    // Leaves out UpdateProgress, since in this step the bar shows the download's own progress and
    // not the count of steps.
    EndStep();
  }

  Task<> DownloadRequiredContent() {
    const LoadingStatus status = _contentDownloading->GetLoadingStatusForLastLabelContent();
    // With everything in place there is nothing to download, so an empty task is returned and no
    // progress is shown.
    if (status == LoadingStatus::DownloadedAndInstalled) return {};

    const std::string title = ContentLoadingTitle(status);
    // The title is copied into the callback, because this method returns while the download may
    // still be running. A reported 0.5 goes to the bar as it is.
    return _contentDownloading->DownloadRequiredForCurrentGameContentAsync(
        {this, [this, title](float progress) {
           _progressBar->RefreshProgressBar(progress, ContentLoadingText(title, progress));
         }});
  }

  Inject<IAAContentDownloading> _contentDownloading;
  Inject<ISoundLoader> _soundLoader;
  Inject<InitializationProgress> _progressBar;
};
TORVANE_TYPE(DownloadContentRequestHandler);

/// The last step: hands the screen over to the UI scene.
class LoadUiSceneRequestHandler final : public SplashHandler<LoadUiSceneRequest> {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _launcher);
    // These two may be left out of the scene, and OnLoaded checks for them; Fulfill uses the
    // launcher without a check, so that one must be set.
    TORVANE_OPTIONAL_FIELDS(archive, _splashScreenGO, _mainRootCamera);
  }

 private:
  Task<> Fulfill() override {
    BeginWatchedStep();
    // The returned task outlasts the step: OnLoaded ends the step once the UI scene is in, while
    // SceneLoading goes on to the chest scene and closes the loading screen later.
    return _launcher->SceneLoading({this, &LoadUiSceneRequestHandler::OnLoaded});
  }

  void OnLoaded() {
    EndStep();
    // The splash image and the root camera are left alone until the UI scene is in, so a load that
    // fails does not switch them off.
    if (_splashScreenGO) _splashScreenGO->SetActive(false);
    if (_mainRootCamera) _mainRootCamera->SetActive(false);
  }

  Ref<RootLauncher> _launcher;
  Ref<SceneObject> _splashScreenGO;
  Ref<SceneObject> _mainRootCamera;
};
TORVANE_TYPE(LoadUiSceneRequestHandler);

}  // namespace torvane
