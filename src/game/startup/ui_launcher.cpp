/*
 * Runs the launch from the end of loading to the first screen, with log collection counting down
 * beside it. The language's fonts are loaded first, so they are ready for whichever screen
 * follows. An incomplete tutorial takes over at once; otherwise a loading screen covers the
 * attempt to resume a run, and the menu is loaded only if there was none to resume.
 */
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "game/analytics/bug_reports/logs_collection_service.h"
#include "game/config/font_aa_refs_config.h"
#include "game/run/player_progress_manager.h"
#include "game/tutorial/prologue_service.h"
#include "game/tutorial/tutorial_service.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/menu/menu_screen.h"
#include "game/ui/menu/menu_screen_background_loader.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

/// Decides what the player sees first: the tutorial, a run that was left unfinished, or the menu.
class UiLauncher : public Component {
 private:
  static constexpr float kBugReportSeconds = 40;
  /// Where the loading bar stands while the menu has not begun to load.
  static constexpr float kInitialProgress = 0.1f;

  void Start() override { Launch().Forget(); }

  Task<> Launch() {
    _countDown = _logsCollectionService->StartCountDown(this, kBugReportSeconds);
    co_await _fontsConfig->LoadCurrentLanguageAsync(true);

    if (!_tutorialService->TutorialIsCompleted()) {
      // The tutorial gets `EndLogCollection` as a callback, because this path returns before the
      // call at the end of `Launch`.
      _tutorialService->LoadTutorial({this, &UiLauncher::EndLogCollection});
      co_return;
    }

    _screenManager->ShowScreen(ScreensNames::LoadingScreen, LoadingScreenData::OfResources(kInitialProgress));
    const bool isResumed =
        co_await _playerProgressManager->RunUncompletedSessionAsync(_prologueService->IsPrologueChaptersCompleted());
    LogInfo("{}", Format("[LAUNCH] Player continue previous game: {0}", isResumed));
    if (!isResumed) co_await ShowMenu();
    EndLogCollection();
  }

  // Loads the menu and its background behind the loading screen. The progress range starts at
  // `kInitialProgress`, where the bar already stands, so it does not fall back.
  Task<> ShowMenu() {
    const Ref<MenuScreen> menu = (co_await _screenManager->LoadScreen(ScreensNames::Menu)).As<MenuScreen>();
    co_await _menuScreenBackgroundLoader->StartPreloadAsync({kInitialProgress, 1.0f});

    if (menu) menu->ResetResourceViewCount();
    _screenManager->ShowScreen(ScreensNames::Menu);
    if (menu) menu->SetActiveParticleViews(true);
    // Closed last, so that the menu is already shown when the loading screen goes.
    _screenManager->CloseScreen(ScreensNames::LoadingScreen);
  }

  // Stops the countdown that `Launch` started, so `_countDown` must be set before either path gets
  // here.
  void EndLogCollection() {
    _logsCollectionService->StopCountDown(_countDown);
    _logsCollectionService->Stop();
  }

  Inject<ScreenManager> _screenManager;
  Inject<TutorialService> _tutorialService;
  Inject<PrologueService> _prologueService;
  Inject<PlayerProgressManager> _playerProgressManager;
  Inject<LogsCollectionService> _logsCollectionService;
  Inject<FontAARefsConfig> _fontsConfig;
  Inject<MenuScreenBackgroundLoader> _menuScreenBackgroundLoader;
  Task<> _countDown;
};
TORVANE_TYPE(UiLauncher);

}  // namespace torvane
