// The handlers of the menu chain. They sit on the menu's prefab.

#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "game/core/di_resolve.h"
#include "game/core/game_constants.h"
#include "game/data/local_data_base.h"
#include "game/save/save_game.h"
#include "game/startup/menu/menu_requests.h"
#include "game/startup/pipeline/initialization_request.h"
#include "game/startup/pipeline/request_handler.h"
#include "game/tutorial/tutorial_service.h"
#include "game/ui/map/map_in_menu_sub_screen.h"
#include "game/ui/menu/consolation_screen_data.h"
#include "game/ui/menu/menu_screen_background_loader.h"
#include "game/ui/profile/choose_display_name_screen_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_base.h"

namespace torvane {

/// Holds the chain until the map has moved on to a newly unlocked chapter.
class ShowChapterUnlockedScreenRequestHandler final : public MenuHandler<ShowChapterUnlockedScreenRequest> {
 private:
  // The chapter that the map should move to. The flag is true only if the last session was in the
  // tutorial or prologue and the game is still not in its normal mode.
  struct NewChapter {
    bool isPrologue = false;
    int index = 0;
  };

  // A failure is logged and the chain goes on. ContinueInitialization stands outside the try block
  // so that it runs on both paths, as otherwise the menu would stay held here.
  Task<> Fulfill() override {
    try {
      const bool wasShown = co_await ShowNewChapterUnlockScreen();
      Request()->WasChapterUnlockShown = wasShown;
    } catch (const std::exception& failure) {
      LogError("Error while trying to show new chapter unlock screen: {0}", DescribeException(failure));
    }
    ContinueInitialization();
  }

  // Runs in a fixed order: find the chapter, wait for the map, have the transition prepared behind
  // the loading screen, wait for that screen to close, play the transition, then note the chapter
  // as seen. It returns false only if there is no new chapter.
  Task<bool> ShowNewChapterUnlockScreen() {
    const std::optional<NewChapter> chapter = GetNewUnlockedChapter(*Request());
    if (!chapter) co_return false;

    // The map may not be resolvable yet, so this asks again each frame until it is.
    Ref<MapInMenuSubScreen> map;
    while (!(map = DiResolve::ResolveDependency<MapInMenuSubScreen>())) co_await NextFrame();
    // The task can run after this line has passed, so it holds its own copies of the map and the
    // chapter.
    _menuScreenBackgroundLoader->AddWaitOrderedTaskBeforeCloseLoadingScreen(
        TypeName(), {map, [map, chapter] { return map->PrewarmTransitionAsync(chapter->index, chapter->isPrologue); }});

    // Played any earlier, the transition would be hidden behind a loading screen.
    co_await WaitUntil([this] { return IsClosedAllLoadingScreens(); });
    co_await map->ShowNewChapterTransition(chapter->index, chapter->isPrologue);
    // With the index stored, the comparison in GetNewUnlockedChapter no longer takes this chapter
    // for a new one.
    Request()->LastSessionLastUnlockedChapterIndex = _localDataBase->saveGame->LastUnlockedChapterIndex();
    co_return true;
  }

  std::optional<NewChapter> GetNewUnlockedChapter(const ShowChapterUnlockedScreenRequest& request) const {
    // Going from the tutorial or prologue to the normal mode opens chapter 0. That is decided by
    // the modes alone, since the index need not have grown.
    const bool wasPrologue =
        request.LastSessionMode == GameModeState::Tutorial || request.LastSessionMode == GameModeState::Prologue;
    if (wasPrologue && _localDataBase->GameModeStates == GameModeState::Normal)
      return NewChapter{.isPrologue = false, .index = 0};

    const int current = _localDataBase->saveGame->LastUnlockedChapterIndex();
    // If the last session ended at 2 and the save now says 3, chapter 3 is new. An unchanged 2 is
    // not, nor is an index above the last chapter, which the map could not show.
    if (current <= request.LastSessionLastUnlockedChapterIndex || current > GameConstants::MaxChapterIndex)
      return std::nullopt;
    return NewChapter{wasPrologue, current};
  }

  bool IsClosedAllLoadingScreens() const {
    // A screen that is not loaded counts as not closed, so the wait cannot end before both loading
    // screens have been loaded and become inactive.
    const auto isClosed = [this](const char* name) {
      const Ref<ScreenBase> screen = _screenManager->GetLoadedScreen(name);
      return screen && !screen->IsActive();
    };
    return isClosed(ScreensNames::LoadingScreen) && isClosed(ScreensNames::SecondLoadingScreen);
  }

  InjectLazy<ScreenManager> _screenManager;
  Inject<LocalDataBase> _localDataBase;
  Inject<MenuScreenBackgroundLoader> _menuScreenBackgroundLoader;
};
TORVANE_TYPE(ShowChapterUnlockedScreenRequestHandler);

/// Holds the chain until the consolation reward is claimed.
class ShowConsolationScreenRequestHandler final : public MenuHandler<ShowConsolationScreenRequest> {
 private:
  // The task ends as soon as the screen is asked for. The chain goes on only when the screen calls
  // the action handed to it.
  Task<> Fulfill() override {
    _screenManager->ShowScreen(ScreensNames::ConsolationScreen,
                               New<ConsolationScreenData>(Action<>(this, [this] { ContinueInitialization(); })));
    co_return;
  }

  InjectLazy<ScreenManager> _screenManager;
};
TORVANE_TYPE(ShowConsolationScreenRequestHandler);

/// Holds the chain until the player has chosen a name.
class ChooseDisplayNameRequestHandler final : public MenuHandler<ChooseDisplayNameRequest> {
 public:
  // The preload is registered at injection, ahead of Fulfill, so that the loading screen can cover
  // the loading of the name screen.
  void OnInjected() override {
    MainMenuRequestHandler::OnInjected();
    _menuScreenBackgroundLoader->AddWaitParallelTaskBeforeCloseLoadingScreen(
        TypeName(), {this, &ChooseDisplayNameRequestHandler::PreloadDisplayMenuScreenAsync});
  }

 private:
  Task<> Fulfill() override {
    // Lets a later preload load the screen even if the request already counts as fulfilled by
    // then.
    _needPreload = true;
    const auto data = New<ChooseDisplayNameScreenData>(Action<>(this, [this] { ContinueInitialization(); }),
                                                       /*isChangingName=*/false);
    _screenManager->ShowScreen(ScreensNames::ChooseDisplayName, data);
    co_return;
  }

  Task<> PreloadDisplayMenuScreenAsync() {
    const auto request = _clientInitializer->TryGetRequest<ChooseDisplayNameRequest>();
    // There is nothing to load without a request, or when the request is fulfilled and this
    // handler has not shown the screen since the last preload.
    if (!request || (request->IsFulfilled() && !_needPreload)) co_return;
    co_await _screenManager->LoadScreen(ScreensNames::ChooseDisplayName);
    _needPreload = false;
  }

  InjectLazy<ScreenManager> _screenManager;
  Inject<MenuScreenBackgroundLoader> _menuScreenBackgroundLoader;
  bool _needPreload = false;
};
TORVANE_TYPE(ChooseDisplayNameRequestHandler);

// Starts the tutorial check unless its request is already fulfilled. The chain goes on in both
// cases, with no wait for the player.
class RunTutorialCheckingRequestHandler final : public MenuHandler<RunTutorialCheckingRequest> {
 private:
  Task<> Fulfill() override {
    if (!Request()->IsFulfilled()) _tutorialService->RunTutorialChecking();
    ContinueInitialization();
    co_return;
  }

  Inject<TutorialService> _tutorialService;
};
TORVANE_TYPE(RunTutorialCheckingRequestHandler);

}  // namespace torvane
