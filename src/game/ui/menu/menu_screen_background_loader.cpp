/*
 * Loads what the menu needs, one stage after another, while a loading screen shows the progress.
 * StartPreloadAsync runs Preload, which brings in fonts, scenes, the character and the screens,
 * then runs the queued tasks: first the parallel ones together, then the ordered ones in turn. A
 * loading stage reports from 0 to 1 through Slice, which fits it into the whole bar, and
 * ShowProgress fits that into the range given by the caller. A parallel task must be queued before
 * its stage starts, while an ordered one may still join during its own.
 */
#include "game/ui/menu/menu_screen_background_loader.h"

#include "engine/app/background_loading.h"
#include "engine/base/log.h"
#include "engine/base/maths/scalar.h"
#include "engine/scene/scene.h"
#include "game/config/font_aa_refs_config.h"
#include "game/core/assets/addressables_utils.h"
#include "game/core/di_resolve.h"
#include "game/core/logging/log_facade.h"
#include "game/core/logging/time_logger.h"
#include "game/inventory/preview/player_preview_visual.h"
#include "game/inventory/preview/visual_inventory.h"
#include "game/presentation/environment/global_shader_values.h"
#include "game/run/session_manager.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/map/map_in_menu_sub_screen.h"
#include "game/ui/menu/menu_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {
namespace {

constexpr float kParallelTimeoutSeconds = 30;

void ReportFailedTask(std::string_view name, const std::exception& failure) {
  LogError("{0} Failed invoke bg task: {1}; exception: {2}", MenuScreenBackgroundLoader::LogPrefix, name,
           DescribeException(failure));
}

}  // namespace

void MenuScreenBackgroundLoader::OnInjected() { _sessionManager->MenuScreenBackgroundLoader = this; }

Task<> MenuScreenBackgroundLoader::StartPreloadAsync(Vector2 loadingRange) {
  _isActiveLoading = true;
  // Clears the flag on every way out, the rethrown cancellation included.
  const ScopeGuard done([this] { _isActiveLoading = false; });
  _loadingRange = loadingRange;

  try {
    co_await Preload();
    _parallelTasks.clear();
    _orderedTasks.clear();
  } catch (const Cancelled&) {
    // The game is closing: there is no menu to show, and nothing went wrong.
    throw;
  } catch (const std::exception& failure) {
    FirebaseAnalyticsWrapper::LogError(
        fmt::format("{} Menu scenes load error: {}", LogPrefix, DescribeException(failure)));
  }
  // Reached after a failure too, so an error does not leave the player on a loading screen; a
  // cancellation skips it.
  _screenManager->CloseScreen(ScreensNames::LoadingScreen);
  _screenManager->CloseScreen(ScreensNames::SecondLoadingScreen);
}

void MenuScreenBackgroundLoader::AddWaitParallelTaskBeforeCloseLoadingScreen(std::string name, TaskFactory factory) {
  _parallelTasks.push_back({std::move(name), std::move(factory)});
}

void MenuScreenBackgroundLoader::AddWaitOrderedTaskBeforeCloseLoadingScreen(std::string name, TaskFactory factory) {
  _orderedTasks.push_back({std::move(name), std::move(factory)});
}

void MenuScreenBackgroundLoader::Unload() {
  _parallelTasks.clear();
  _orderedTasks.clear();
  _visualInventory->UnloadScene();
  _playerPreviewVisual->UnloadScene();
  _fontConfig->UnloadAllFontsUnusedInCurrentLanguage();
  _fontConfig->UnloadEmojiSprites();
}

Task<> MenuScreenBackgroundLoader::Preload() {
  LogInfo("{} Start", LogPrefix);
  TimeLogger timer(LogPrefix);

  // The slices adjoin: this one covers 0 to 0.15, the next starts at 0.15 and runs to 0.2, and so
  // on up to 0.9. The ordered tasks have no slice, so the bar stays there until they are done.
  co_await _fontConfig->LoadCurrentLanguageAsync(/*loadFullLanguage=*/true, Slice(0, 0.15f));
  timer.AppendLog("Load supported fonts");
  co_await _fontConfig->LoadEmojiSpritesAsync(Slice(0.15f, 0.05f));
  timer.AppendLog("Load emoji");

  EnvironmentLowShaderSettings::ApplyDefaultSettings();
  co_await _playerPreviewVisual->LoadSceneAsync(/*activateOnLoad=*/false, Slice(0.2f, 0.05f));
  timer.AppendLog("Load player preview");
  co_await _visualInventory->LoadSceneAsync(/*activateOnLoad=*/true, Slice(0.25f, 0.05f));
  timer.AppendLog("Inventory scene loading");
  co_await _visualInventory->TryLoadPersAsync(Slice(0.3f, 0.15f));
  timer.AppendLog("Character loading");

  co_await _screenManager->LoadScreens(ScreenManager::MenuScreenNames(), Slice(0.45f, 0.15f));
  timer.AppendLog("Menu screens loading");
  co_await DiResolve::ResolveDependency<MapInMenuSubScreen>()->LoadMapSceneAsync(Slice(0.6f, 0.1f));
  timer.AppendLog("Map scene loading");
  // Comes after the stages above because it draws the inventory scene and turns on the map's
  // render.
  if (const auto menu = _screenManager->GetLoadedScreen<MenuScreen>(ScreensNames::Menu))
    co_await menu->UpdateInventoryView(Slice(0.7f, 0.05f));
  timer.AppendLog("Update inventory render");

  co_await WaitTasksParallelAsync(Slice(0.75f, 0.15f));
  timer.AppendLog("Wait parallel tasks");
  co_await WaitTasksNonParallelAsync();
  ShowProgress(1);
  timer.AppendLog("Wait ordered tasks");
  timer.CompleteAndShowLogs();
  // What loads from here on, the menu open, must leave its frame rate alone.
  BackgroundLoading::SetPriority(ThreadPriority::Low);
}

Task<> MenuScreenBackgroundLoader::WaitTasksParallelAsync(Action<float> onLoadingPercents) {
  std::vector<AddressablesUtils::TaskGroup> groups;
  // A copy is walked, since a factory may queue another task as it is called and so move the
  // vector's storage. A task queued that way is not started in this pass.
  for (const auto& [name, start] : std::vector(_parallelTasks)) {
    try {
      if (start) groups.push_back({name, {start()}});
    } catch (const std::exception& failure) {
      ReportFailedTask(name, failure);
      // Factories after the one that threw are not started; the tasks already running are still
      // awaited below.
      break;
    }
  }

  const auto [completed, failed] = co_await AddressablesUtils::WaitTaskTypesWithCTSAsync(
      groups, kParallelTimeoutSeconds, "MENU TASKS", onLoadingPercents);
  LogInfo("{} {}", LogPrefix, completed);
  if (!failed.empty()) LogError("{} {}", LogPrefix, failed);
}

Task<> MenuScreenBackgroundLoader::WaitTasksNonParallelAsync() {
  // By index, since a task may add another.
  for (size_t i = 0; i < _orderedTasks.size(); ++i) {
    // Copied, as a reference into the vector would dangle if the task added another and the
    // storage grew.
    const NamedFactory task = _orderedTasks[i];
    try {
      if (task.start) co_await task.start();
    } catch (const Cancelled&) {
      throw;
    } catch (const std::exception& failure) {
      ReportFailedTask(task.name, failure);
    }
  }
}

Action<float> MenuScreenBackgroundLoader::Slice(float start, float length) {
  // Slice(0.2, 0.05) at progress 0.5 shows 0.2 + 0.05 * 0.5 = 0.225 of the whole.
  return {this, [this, start, length](float progress) { ShowProgress(start + length * progress); }};
}

// With a range of 0.5 to 1, progress 0.2 is shown as 0.6. When the loading screen is not loaded,
// nothing is shown.
void MenuScreenBackgroundLoader::ShowProgress(float progress) {
  if (const Ref<ScreenBase> screen = _screenManager->GetLoadedScreen(ScreensNames::LoadingScreen))
    screen->SetData(LoadingScreenData::OfResources(Lerp(_loadingRange.x, _loadingRange.y, progress)));
}

}  // namespace torvane
