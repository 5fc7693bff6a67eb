/*
 * Puts the loading screen in place of the splash image, then adds the UI scene and the chest scene
 * to the running one. The caller's callback runs between the two loads, and the loading screen
 * closes after a short real-time pause. A failed load goes to FailToStart and does not reach that
 * close.
 */
#include "game/startup/root_launcher.h"

#include "engine/app/background_loading.h"
#include "engine/async/waits.h"
#include "engine/scene/scene.h"
#include "engine/serial/archive.h"
#include "game/core/di_resolve.h"
#include "game/server/accounts/linkable_service.h"
#include "game/startup/boot.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/simple_scene_screen_manager.h"

namespace torvane {
namespace {

constexpr char kChestScene[] = "Chests";
/// Gives the UI scene time to put up a screen of its own.
constexpr float kHandOverSeconds = 0.5f;

}  // namespace

TORVANE_TYPE(RootLauncher);

void RootLauncher::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _splashScreenGo);
}

Task<> RootLauncher::SceneLoading(Action<> onSceneLoadedCallback) {
  BackgroundLoading::SetPriority(ThreadPriority::High);
  try {
    const SceneLoad uiScene = SceneManager::LoadSceneAsync(std::string(DiResolve::kUiScene), LoadSceneMode::Additive);
    _screenManager->ShowScreen(ScreensNames::LoadingScreen, LoadingScreenData::OfResources(0));
    co_await uiScene;
    // Runs inside the try block, so an exception from the callback also counts as a failed start.
    if (onSceneLoadedCallback) onSceneLoadedCallback();
    SceneManager::LoadScene(kChestScene, LoadSceneMode::Additive);
  } catch (const Cancelled&) {
    // Cancelling is not a failure, so it passes on to the caller instead of reaching FailToStart.
    throw;
  } catch (const std::exception& failure) {
    FailToStart(failure);
    co_return;
  }
  co_await DelayRealtime(kHandOverSeconds);
  _screenManager->CloseScreen(ScreensNames::LoadingScreen);
}

void RootLauncher::OnApplicationPause(bool paused) {
  if (_facebookSessionManager) _facebookSessionManager->OnApplicationPause(paused);
}

Task<> RootLauncher::HideSplash() {
  co_await _screenManager->LoadScreen(ScreensNames::LoadingScreen);
  // The image goes only once the loading screen is loaded, so that there is something to take its
  // place.
  if (_splashScreenGo) _splashScreenGo->SetActive(false);
}

}  // namespace torvane
