#include "game/startup/startup_installer.h"

#include "engine/inject/container.h"
#include "game/startup/menu/menu_requests.h"
#include "game/startup/pipeline/client_initializer.h"
#include "game/startup/splash/splash_requests.h"

namespace torvane {
namespace {

/// Each is also bound as itself, for the requests that read another's outcome.
template <class... Requests>
void BindChain(Container& container, const char* chainId) {
  (container.Bind<Requests>().template As<IInitializationRequest>().WithId(chainId), ...);
}

}  // namespace

// A request without a handler halts its chain: add the two together. The splash chain's handlers are in
// scenes/RootScene, and the menu chain's on the menu's prefab.
void InstallStartupChains(Container& container) {
  using namespace InitializationConstants;

  // clang-format off
  BindChain<InitializeNakamaRequest,
            PlatformSignInRequest,
            AcquireUniqueUserIdRequest,
            ForceDownloadGameProgressRequest,
            SyncGameProgressRequest,
            SyncGameConfigurationRequest,
            SyncNewsLocalizationRequest,
            SyncUserProfileRequest,
            UpdateEmptyNameOnServerRequest,
            ShowWelcomeScreenRequest,
            InitializeAdsAndAnalyticsRequest,
            InitializeServicesRequest,
            InitializeAnalyticsUserPropertiesRequest,
            ApplyABConfigurationRequest,
            InitializeSmartLookRequest,
            LinkPlatformRequest,
            DownloadContentRequest,
            LoadUiSceneRequest>(container, SplashScreenId);

  BindChain<ShowChapterUnlockedScreenRequest,
            ShowConsolationScreenRequest,
            ChooseDisplayNameRequest,
            RunTutorialCheckingRequest,
            PostSessionActionRequest>(container, MainMenuId);
  // clang-format on

  container.Bind<SplashScreenClientInitializer>().As<IClientInitializer>().WithId(SplashScreenId);
  container.Bind<MainMenuClientInitializer>().As<IClientInitializer>().WithId(MainMenuId);
}

}  // namespace torvane
