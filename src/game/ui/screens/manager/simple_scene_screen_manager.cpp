/*
 * Loads screens from a catalogue by name, then shows and closes them. Requests for one name share
 * a single load through _loadScreenHandles, and a finished screen moves to _loadedScreens, where
 * later requests find it at once. Showing waits for the load, prepares the screen and only then
 * opens it. A failed load gives a null screen and leaves no entry behind, so the name can be
 * requested again.
 */
#include "game/ui/screens/manager/simple_scene_screen_manager.h"

#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/inject/container.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/core/assets/addressables_utils.h"
#include "game/core/logging/log_facade.h"
#include "game/ui/screens/catalogue/screens_config.h"
#include "game/ui/screens/manager/screen_loading.h"

namespace torvane {

TORVANE_TYPE(SimpleSceneScreenManager);

void SimpleSceneScreenManager::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _screensConfig);
}

Task<Ref<ScreenBase>> SimpleSceneScreenManager::LoadScreen(std::string screenName) {
  ScreenLoading::Trace(LogPrefix, "Load", screenName);
  // A request that finds the screen loading waits for that load and then for the end of its frame, so that the
  // request that started the load is served first.
  while (const Task<Ref<ScreenBase>>* running = _loadScreenHandles.Find(screenName)) {
    // The task is copied because CreateScreen erases its map entry when it ends, which would leave
    // the pointer dangling during the wait.
    const Task<Ref<ScreenBase>> load = *running;
    co_await load;
    co_await WaitForEndOfFrame();
  }
  // If the load that was waited for failed, nothing is found here and this request starts a load
  // of its own.
  if (const Ref<ScreenBase> screen = Find(screenName)) co_return screen;
  const Task<Ref<ScreenBase>> load = CreateScreen(screenName);
  // A load that ended at once has already run its erase. Storing it now would leave an entry that
  // nothing removes, and the loop above would never end for that name.
  if (!load.IsCompleted()) _loadScreenHandles[screenName] = load;
  co_return co_await load;
}

Task<Ref<ScreenBase>> SimpleSceneScreenManager::CreateScreen(std::string screenName) {
  // Runs on each way out, failures included, so that waiting requests do not find a stale load.
  const ScopeGuard done([&] { _loadScreenHandles.erase(screenName); });
  try {
    // Loaded on first use, and inside the try, so that an exception here is logged and ends in a
    // null screen like other failures.
    if (!_screensConfig) _screensConfig = Assets::Load<ScreensConfig>("config/root_screens");
    const std::optional<ScreenInfo> screenInfo = _screensConfig->GetScreenByName(screenName);
    if (!screenInfo) {
      ScreenLoading::LogFailure(LogPrefix, screenName, NullError("The catalogue has no such screen"));
      co_return nullptr;
    }
    const AssetHandleT<SceneObject> handle = screenInfo->ScreenRef.InstantiateAsync(HiddenParent());
    LogInfo("Root Screen Manager: open {}", screenName);
    co_await AddressablesUtils::SafeAwait(handle);

    // Every fault is logged before any stops the load: without a container the screen still shows, uninjected.
    const Ref<SceneObject> instance = ScreenLoading::InstanceOf(handle, LogPrefix, screenName);
    if (!_diContainer)
      FirebaseAnalyticsWrapper::LogError(fmt::format("{} DiContainer with null: {}", LogPrefix, screenName));
    if (!instance) LogError("{}: Non valid go: {}", LogPrefix, screenName);
    if (!_diContainer) LogError("{}: Non valid container: {}", LogPrefix, screenName);
    const Ref<ScreenBase> screen = ScreenLoading::ScreenOn(instance, handle, LogPrefix, screenName);
    if (_diContainer) _diContainer->InjectTree(instance);
    // Leaving the inactive parent lets the screen wake, so this comes after the injection. It
    // comes before the calls below because ScreenBase finds its canvas in Awake if none was set,
    // and they use that canvas.
    screen->GetTransform()->SetParent(GetTransform(), false);
    // Done while the screen info is still empty: ScreenBase then just disables the canvas. With a
    // name set, it would play the closing sequence and raise OnClose for a screen that never
    // opened.
    screen->SetActivation(false);
    screen->SetOrder(screenInfo->Priority);
    screen->SetScreenInfo(*screenInfo);
    // Entered last, so that a lookup by name never gets a half prepared screen.
    _loadedScreens[screenInfo->Name] = screen;
    co_return screen;
  } catch (const std::exception& error) {
    ScreenLoading::LogFailure(LogPrefix, screenName, error);
  }
  co_return nullptr;
}

// Inactive, so that a screen is injected before it wakes.
Ref<Transform> SimpleSceneScreenManager::HiddenParent() {
  // Created on the first load and shared by the later ones.
  if (!_hiddenParent) {
    const Ref<SceneObject> object = SceneObject::Create("loading", GetTransform());
    object->SetActive(false);
    _hiddenParent = object->GetTransform();
  }
  return _hiddenParent;
}

void SimpleSceneScreenManager::ShowScreen(std::string screenName) { Show(std::move(screenName), {}).Forget(); }

void SimpleSceneScreenManager::ShowScreen(std::string screenName, Shared<IScreenData> screenData) {
  // The lambda keeps its own hold on the record, as the load may end after the caller has
  // returned.
  Show(std::move(screenName), {this, [screenData](const Ref<ScreenBase>& screen) { screen->SetData(screenData); }})
      .Forget();
}

void SimpleSceneScreenManager::ShowScreen(std::string screenName, Action<Ref<ScreenBase>> onLoad) {
  Show(std::move(screenName), std::move(onLoad)).Forget();
}

Task<> SimpleSceneScreenManager::Show(std::string screenName, Action<Ref<ScreenBase>> prepare) {
  ScreenLoading::Trace(LogPrefix, "Show", screenName);
  const Ref<ScreenBase> screen = co_await LoadScreen(screenName);
  if (!screen) co_return ScreenLoading::LogNullScreen(LogPrefix, screenName);
  // Preparation precedes the opening, so the screen has its data when its sequence starts. For a
  // screen that is already open, both steps run again.
  prepare(screen);
  screen->SetActivation(true);
}

void SimpleSceneScreenManager::CloseScreen(const std::string& name) {
  ScreenLoading::Trace(LogPrefix, "Close", name);
  LogInfo("Root Screen Manager: close {}", name);
  ScreenLoading::Close(_loadedScreens, _loadScreenHandles, name);
}

Ref<ScreenBase> SimpleSceneScreenManager::GetLoadedScreen(const std::string& name) const {
  ScreenLoading::Trace(LogPrefix, "Get", name);
  return Find(name);
}

// Gives a null reference for an unknown name. Internal lookups use this rather than
// GetLoadedScreen, which also writes a trace.
Ref<ScreenBase> SimpleSceneScreenManager::Find(const std::string& name) const { return _loadedScreens.GetOr(name); }

// False both for a screen that is closed and for one that is not loaded.
bool SimpleSceneScreenManager::ScreenIsActive(const std::string& name) const {
  const Ref<ScreenBase> screen = Find(name);
  return screen && screen->IsActive();
}

void SimpleSceneScreenManager::UnloadAllLoadedScreens() {
  const std::vector<Ref<ScreenBase>> screens = _loadedScreens.Values();
  // Emptied before the release, and the loop runs over a copy, so code set off by a release can
  // neither find these screens nor disturb the loop. A load that ends later still adds its screen
  // to the map.
  _loadedScreens.clear();
  for (const Ref<ScreenBase>& screen : screens) {
    if (screen) Assets::ReleaseInstance(screen->GetSceneObject());
  }
}

}  // namespace torvane
