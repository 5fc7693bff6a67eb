/*
 * Loads screens by name, shows and hides them, queues those that must wait their turn, and unloads
 * them. A show runs through LoadScreen, which reuses a loaded screen, joins a load under way or
 * calls CreateScreen; then the data is passed in and Open activates the screen. An adopted screen
 * calls back ScreenOpened and ScreenClosed, and the close is what frees the head of its queue and
 * lets the next entry show. The maps _loadScreenHandles and _loadedScreens, both keyed by name,
 * are the state that these steps share.
 */
#include "game/ui/screens/manager/screen_manager.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/inject/container.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "game/core/assets/addressables_utils.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/core/text/localization_aliases.h"
#include "game/server/nakama_session_manager.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/screens/camera_manager.h"
#include "game/ui/screens/catalogue/screens_config.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_loading.h"
#include "game/ui/screens/manager/screen_manager_user.h"
#include "game/ui/screens/manager/screen_queue_manager.h"
#include "game/ui/screens/manager/time_scale_helper.h"
#include "game/ui/screens/screen_base.h"

namespace torvane {
namespace {

constexpr char kLogPrefix[] = "[SCREEN MANAGER]";

// A screen that sets IgnoreTopScreen is left out here though it is active, so it neither becomes
// the top screen nor adds to the open count. IsScreenOpen does not look at that flag and still
// reports it.
bool CountsAsOpen(const Ref<ScreenBase>& screen) { return screen && screen->IsActive() && !screen->IgnoreTopScreen(); }

}  // namespace

std::vector<std::string> ScreenManager::GameScreenNames() {
  namespace names = ScreensNames;
  return {names::LoadingScreen,
          names::SecondLoadingScreen,
          names::GameHud(),
          names::Joystick,
          names::Damage,
          names::HPBars,
          names::Pause,
          names::ChestScreen,
          names::GamblerAbilityChooseScreen,
          names::BlessingScreen,
          names::Devil,
          names::ReviveScreen,
          names::AgreementDialog,
          names::RewardDialogScreen,
          names::PresentationLootScreen,
          names::AsyncOp,
          names::EndTimeScreen,
          names::RewardsSmallScreen,
          names::BoosterAbilityScreen,
          names::AbilityChoose,
          names::AbilityIconsViewScreen,
          names::GunsmithScreen};
}

std::vector<std::string> ScreenManager::MenuScreenNames() {
  namespace names = ScreensNames;
  return {names::LoadingScreen,     names::SecondLoadingScreen,   names::ItemScreen,
          names::ChestScreen,       names::ShopLotPurchaseScreen, names::PresentationLootScreen,
          names::AsyncOp,           names::InventoryTooltip,      names::RewardsSmallScreen,
          names::DailyOffersScreen, names::BattlePassScreen,      names::MapSelectChapterScreen};
}

ScreenManager::ScreenManager() : _screenQueueManager(std::make_unique<ScreenQueueManager>(this)) {}

ScreenManager::~ScreenManager() = default;

void ScreenManager::OnInjected() {
  for (const Shared<IScreenManagerUser>& user : _users) user->SetScreenManager(this);
}

Task<Ref<ScreenBase>> ScreenManager::LoadScreen(std::string screenName, Action<float> onPercentsComplete,
                                                std::optional<ScreenInfo> screenInfo) {
  ScreenLoading::Trace(kLogPrefix, "Load", screenName);
  if (!screenInfo) screenInfo = _screensConfig->GetScreenByName(screenName);
  if (!screenInfo) LogError("Can't find screen in config : {}", screenName);

  // Requests share a load that is under way, and finish in the order in which they came.
  while (const Task<Ref<ScreenBase>>* running = _loadScreenHandles.Find(screenName)) {
    // Copied out of the map, since CreateScreen erases the entry as it finishes and the pointer
    // would dangle. The loop looks again after each wait: if two callers wait on a load that
    // fails, the first to resume may start a new one, and the second then waits for that instead
    // of starting another.
    const Task<Ref<ScreenBase>> load = *running;
    co_await load;
  }
  if (const Ref<ScreenBase> screen = Find(screenName)) {
    // Without an explicit ScreenInfo the catalogue's entry was fetched above, so a plain show puts
    // back the catalogue's priority: a screen last shown with priority 7 and listed with 3 goes
    // back to 3.
    if (screenInfo) screen->SetScreenInfo(*screenInfo);
    screen->SetOrder(screen->GetScreenInfo().Priority);
    co_return screen;
  }
  const Task<Ref<ScreenBase>> load = CreateScreen(screenName, std::move(screenInfo), onPercentsComplete);
  // A load that ended at once has already erased its entry. Storing it now would leave a finished
  // task that nothing removes, and the loop above would find it again and again for the next
  // caller.
  if (!load.IsCompleted()) _loadScreenHandles[screenName] = load;
  co_return co_await load;
}

Task<Ref<ScreenBase>> ScreenManager::CreateScreen(std::string screenName, std::optional<ScreenInfo> screenInfo,
                                                  Action<float> onPercentsComplete) {
  // Runs on every way out, a thrown exception included, and before those who wait on this task
  // resume, so they find no stale entry for the name.
  const ScopeGuard done([&] { _loadScreenHandles.erase(screenName); });
  if (!screenInfo) {
    ScreenLoading::LogFailure(kLogPrefix, screenName, NullError("The catalogue has no such screen"));
    co_return nullptr;
  }
  try {
    const AssetHandleT<SceneObject> handle = screenInfo->ScreenRef.InstantiateAsync(_screensRootHide);
    while (!handle.IsDone()) {
      onPercentsComplete(handle.PercentComplete());
      co_await WaitForEndOfFrame();
    }
    const Ref<ScreenBase> screen = ScreenLoading::ScreenOf(handle, kLogPrefix, screenName);
    AdoptScreen(screen, *screenInfo);
    co_return screen;
  } catch (const std::exception& error) {
    ScreenLoading::LogFailure(kLogPrefix, screenName, error);
  }
  co_return nullptr;
}

void ScreenManager::AdoptScreen(const Ref<ScreenBase>& screen, const ScreenInfo& screenInfo) {
  const Ref<SceneObject> instance = screen->GetSceneObject();
  instance->name += std::to_string(instance->InstanceId());
  _container->InjectTree(instance);
  instance->GetTransform()->SetParent(_screensRoot, false);

  // Hidden before the callbacks are given, so this first hide does not reach ScreenClosed, which
  // would take an entry off a queue.
  screen->SetActivation(false);
  screen->SetOrder(screenInfo.Priority);
  screen->SetScreenManager(this, {this, &ScreenManager::ScreenOpened}, {this, &ScreenManager::ScreenClosed});
  screen->SetCamera(_cameraManager->GetCamera());
  screen->SetScreenInfo(screenInfo);
  // Stored under the name in the ScreenInfo, while Find looks for the name that was asked for. A
  // ScreenInfo passed in by a caller must therefore carry that same name, or later lookups miss
  // the screen.
  _loadedScreens[screenInfo.Name] = screen;
  if (AlwaysInvisibleScreens.contains(screenInfo.Name)) SetAsInvisible(screen);
}

Task<> ScreenManager::LoadScreens(std::vector<std::string> screenNames, Action<float> onPercentsComplete) {
  const auto count = static_cast<float>(screenNames.size());
  for (size_t i = 0; i < screenNames.size(); ++i) {
    if (IsScreenLoaded(screenNames[i])) continue;
    // Spreads the total evenly over the names: with four names, the second one half loaded gives
    // (1 + 0.5) / 4 = 0.375. Names that are already loaded are skipped but still count in the
    // four, so the value can jump. An empty list never gets here, so nothing is divided by zero.
    const Action<float> report(this, [=](float share) { onPercentsComplete((static_cast<float>(i) + share) / count); });
    co_await LoadScreen(screenNames[i], report);
  }
}

bool ScreenManager::IsAnyScreensLoadingExcept(const std::string& name) const {
  // Takes the named load out of the count: with loads for A and B and the name A, 2 > 1 is true;
  // with A alone, 1 > 1 is false.
  return _loadScreenHandles.size() > (_loadScreenHandles.contains(name) ? 1 : 0);
}

Ref<ScreenBase> ScreenManager::GetLoadedScreen(const std::string& name) const {
  ScreenLoading::Trace(kLogPrefix, "Get", name);
  return Find(name);
}

Ref<ScreenBase> ScreenManager::Find(const std::string& name) const { return _loadedScreens.GetOr(name); }

const std::vector<ScreenInfo>& ScreenManager::GetAllConfigs() const { return _screensConfig->ScreensInfo; }

void ScreenManager::ShowScreen(std::string screenName, Shared<IScreenData> screenData,
                               std::optional<ScreenInfo> screenInfo, std::optional<int> priority) {
  if (priority) {
    screenInfo = _screensConfig->GetScreenByName(screenName);
    if (screenInfo) screenInfo->Priority = *priority;
  }
  Show(std::move(screenName), std::move(screenInfo), PassData(std::move(screenData))).Forget();
}

Action<Ref<ScreenBase>> ScreenManager::PassData(Shared<IScreenData> screenData) {
  return {this, [screenData](const Ref<ScreenBase>& screen) {
            if (screenData) screen->SetData(screenData);
          }};
}

void ScreenManager::ShowScreen(std::string screenName, Action<Ref<ScreenBase>> onLoadScreen) {
  ShowScreenAsync(std::move(screenName), std::move(onLoadScreen)).Forget();
}

Task<Ref<ScreenBase>> ScreenManager::ShowScreenAsync(std::string screenName, Action<Ref<ScreenBase>> onLoadScreen) {
  return Show(std::move(screenName), std::nullopt, std::move(onLoadScreen));
}

Task<Ref<ScreenBase>> ScreenManager::ShowScreenAsync(std::string screenName, Shared<IScreenData> screenData) {
  const Ref<ScreenBase> screen = co_await LoadScreen(screenName);
  if (screen && screenData) co_await screen->SetDataAsync(screenData);
  Open(screen, screenName);
  co_return screen;
}

Task<Ref<ScreenBase>> ScreenManager::Show(std::string screenName, std::optional<ScreenInfo> screenInfo,
                                          Action<Ref<ScreenBase>> prepare) {
  const Ref<ScreenBase> screen = co_await LoadScreen(screenName, {}, std::move(screenInfo));
  if (screen) prepare(screen);
  Open(screen, screenName);
  co_return screen;
}

void ScreenManager::Open(const Ref<ScreenBase>& screen, const std::string& screenName) {
  if (screen.IsEmpty()) return ScreenLoading::LogNullScreen(kLogPrefix, screenName);
  // It may have been unloaded while it took its data.
  if (!screen) return;
  screen->SetActivation(true);
  OnScreenOpen.Raise(screenName);
}

// Nothing would ever close a screen that did not open, so its queue, and every later screen of its priority, would
// wait behind it for good.
Task<> ScreenManager::ShowQueued(QueuedScreenData entry) {
  try {
    if (!(co_await Show(entry.Name, entry.ScreenInfo, PassData(entry.ScreenData))).IsEmpty()) co_return;
  } catch (const Cancelled&) {
    throw;
  } catch (const std::exception& error) {
    FirebaseAnalyticsWrapper::LogError(
        fmt::format("{} Failed show screen: {}, exception: {}", kLogPrefix, entry.Name, DescribeException(error)));
  }
  if (!_screenQueueManager->RemoveHead(entry)) co_return;
  _screenQueueManager->CheckQueue(entry.Priority);
  if (_screenQueueManager->IsQueueEmpty(LowLevelScreenOrder, true)) ReportEmptyQueues();
}

void ScreenManager::ShowQueuedScreen(const std::string& screenName, Shared<IScreenData> screenData,
                                     std::optional<int> priority) {
  std::optional<ScreenInfo> screenInfo = _screensConfig->GetScreenByName(screenName);
  // Throws, unlike ShowScreen, for which an unknown name is logged: the queue is chosen by the
  // entry's priority, so without an entry there is no place to put the request.
  if (!screenInfo) throw NullError("There is no screen " + screenName + " to queue");
  screenInfo->Priority = priority.value_or(screenInfo->Priority);
  _screenQueueManager->PutInQueue(*screenInfo, std::move(screenData));
}

// True closes the joystick and the HUD, false shows them. Joystick is wrapped in std::string so
// that both elements of the list have one type.
void ScreenManager::ControlHUDScreens(bool flag) {
  for (const std::string& name : {std::string(ScreensNames::Joystick), ScreensNames::GameHud()}) {
    flag ? CloseScreen(name) : ShowScreen(name);
  }
}

void ScreenManager::CloseScreen(const std::string& name) {
  ScreenLoading::Close(_loadedScreens, _loadScreenHandles, name);
}

// A copy, because closing one screen may show or unload others.
std::vector<std::string> ScreenManager::LoadedNamesExcept(const std::vector<std::string>& exceptions) const {
  std::vector<std::string> names = _loadedScreens.Keys();
  std::erase_if(names, [&](const std::string& name) { return Contains(exceptions, name); });
  return names;
}

void ScreenManager::CloseAllWithExcept(const std::vector<std::string>& exceptionScreens) {
  for (const std::string& name : LoadedNamesExcept(exceptionScreens)) {
    // Checked at its turn, as the close of an earlier screen may have closed or unloaded this one.
    // A screen whose load is still under way is not in the list and is left alone.
    if (IsScreenOpen(name)) CloseScreen(name);
  }
}

void ScreenManager::UnloadScreen(std::string name) {
  // The insert comes last because it changes _unloading: done before another test that then
  // returned, it would leave the name there with no guard to erase it. It also stops a listener of
  // the close from unloading the same screen a second time from within.
  if (_unloadScreenExceptions.contains(name) || !IsScreenLoaded(name) || !_unloading.insert(name).second) return;
  const ScopeGuard done([&] { _unloading.erase(name); });
  try {
    // Its waiting entries go with it. Left in place, the close would show the next on the screen that is being
    // released, and nothing would ever close that again to let the rest of its queue through.
    const std::vector<int> lostEntries = _screenQueueManager->RemoveAll(name);
    // Has to run while the screen is still in _loadedScreens: ScreenClosed looks it up by name,
    // and without it would return before it lifts the pause and moves the queue on.
    ScreenClosed(name);
    const Ref<ScreenBase> screen = Find(name);
    _loadedScreens.erase(name);
    if (!screen) return;
    // A listener of the close may have opened it again, and so paused the game.
    if (screen->GetScreenInfo().PauseGame) _timeScaleHelper->RemovePauseScreen(name);
    Assets::ReleaseInstance(screen->GetSceneObject());
    // Its own priority's queue has moved on with the close.
    for (const int priority : lostEntries) {
      if (priority != screen->GetScreenInfo().Priority) _screenQueueManager->CheckQueue(priority);
    }
  } catch (const std::exception& error) {
    FirebaseAnalyticsWrapper::LogError(
        fmt::format("Failed unload screen: {}, exception: {}", name, DescribeException(error)));
  }
}

void ScreenManager::UnloadAllWithExcept(const std::vector<std::string>& exceptionScreens) {
  for (const std::string& name : LoadedNamesExcept(exceptionScreens)) UnloadScreen(name);
}

void ScreenManager::SetAsInvisible(const Ref<ScreenBase>& screen) {
  screen->GetSceneObject()->GetOrAddComponent<CanvasGroup>()->alpha = 0;
}

void ScreenManager::SetAsVisible(const Ref<ScreenBase>& screen) {
  if (const Ref<CanvasGroup> group = screen->GetComponent<CanvasGroup>()) group->alpha = 1;
}

void ScreenManager::ScreenOpened(const std::string& name) {
  const Ref<ScreenBase> screen = Find(name);
  if (screen && screen->GetScreenInfo().PauseGame) _timeScaleHelper->AddPauseScreen(name);
}

void ScreenManager::ScreenClosed(std::string name) {
  try {
    OnScreenClose.Raise(name);
    const Ref<ScreenBase> screen = Find(name);
    if (!screen) return;

    // A copy, since CheckQueue may show the next entry on this same screen with another
    // ScreenInfo. The pause is lifted before that for the same reason: done afterwards, it could
    // take away the pause of the screen just reopened.
    const ScreenInfo screenInfo = screen->GetScreenInfo();
    if (screenInfo.PauseGame) _timeScaleHelper->RemovePauseScreen(name);
    _screenQueueManager->RemoveFirstFromQueue(screenInfo);
    _screenQueueManager->CheckQueue(screenInfo.Priority);
    // Only the screen that opened at once takes it.
    _handedOverDim.reset();
    // The queues are tested again after this, because a listener told here may queue a new screen.
    if (_screenQueueManager->IsQueueEmpty(LowLevelScreenOrder, true)) ReportEmptyQueues();
    // Back on the menu with nothing left to show: what the run's end and its dialogs used is free now.
    if (_screenQueueManager->IsQueueEmpty(LowLevelScreenOrder, true) && IsTopScreen(ScreensNames::Menu))
      SceneManager::ReturnFreeMemoryOnceSettled();
  } catch (const std::exception& error) {
    FirebaseAnalyticsWrapper::LogError(
        fmt::format("Failed close screen: {}, exception: {}", name, DescribeException(error)));
  }
}

void ScreenManager::ReportEmptyQueues() {
  // Dropped first, so that a listener which closes a screen is not told a second time.
  const Event<> listeners = std::move(OnQueueScreensClosed);
  // Listeners are told once and must subscribe again; one that subscribes during the raise below
  // is kept for the next time.
  OnQueueScreensClosed.Clear();
  listeners.Raise();
}

bool ScreenManager::IsScreenOpen(const std::string& name) const {
  const Ref<ScreenBase> screen = Find(name);
  return screen && screen->IsActive();
}

bool ScreenManager::IsTopScreen(const std::string& name) const {
  const auto competes = [this](const std::string& other) {
    return other != ScreensNames::TutorialDarkScreen && CountsAsOpen(Find(other));
  };
  if (!competes(name)) return false;
  const int priority = Find(name)->GetScreenInfo().Priority;
  for (const auto& [other, screen] : _loadedScreens) {
    // A tie does not lose: with two open screens of priority 5 both count as top, and a third at 6
    // takes that from both.
    if (competes(other) && screen->GetScreenInfo().Priority > priority) return false;
  }
  return true;
}

int ScreenManager::GetOpenScreenCountWithOrder(int order, bool checkHigherOrder) const {
  int count = 0;
  for (const auto& [name, screen] : _loadedScreens) {
    // With open screens of order 3, 3 and 5, asking for order 3 gives 3 when higher orders count
    // and 2 when they do not.
    if (CountsAsOpen(screen) && (checkHigherOrder ? screen->GetOrder() >= order : screen->GetOrder() == order)) ++count;
  }
  return count;
}

int ScreenManager::GetScreenCountInQueue(int order, bool checkHigherOrder) const {
  return _screenQueueManager->GetScreenCountInQueue(order, checkHigherOrder);
}

int ScreenManager::GetScreenCountInQueue(const std::string& screenName) const {
  const Ref<ScreenBase> screen = Find(screenName);
  return screen ? GetScreenCountInQueue(screen->GetOrder(), false) : 0;
}

bool ScreenManager::IsNextFromQueueDimmed(const ScreenInfo& screenInfo) const {
  const QueuedScreenData* next = _screenQueueManager->NextAfter(screenInfo);
  if (!next) return false;
  const Ref<ScreenBase> screen = Find(next->Name);
  // A screen that is queued again behind itself may still be active while it closes, so it is let
  // through; another screen that is already active is not about to open and does not count. One
  // that is not loaded gives false, as there is no screen to ask for its dim.
  return screen && (next->Name == screenInfo.Name || !screen->IsActive()) && screen->GetDim();
}

void ScreenManager::ForceClearQueue() { _screenQueueManager->Clear(); }

Task<> ScreenManager::SyncServerTimeWithErrorScreenAsync(Action<> onSyncSuccess, Action<> onSyncError) {
  constexpr auto kPeriod = TimeSynchronizationPeriod::Short;
  // Captures the callbacks by value, because the error screen can run this long after the
  // coroutine has ended.
  const Action<> retry(this, [=, this] { SyncServerTimeWithErrorScreenAsync(onSyncSuccess, onSyncError).Forget(); });
  const std::string message =
      Helpers::TryGetTranslation(LocalizationAliases::ConnectingToServer, LocalizationAliases::ClientServerGroup);
  ShowScreen(ScreensNames::AsyncOp, New<AsyncOpScreenData>(message));

  if (!_nakamaSessionManager->IsSessionActive() &&
      co_await _nakamaSessionManager->RefreshSessionAsync() == AuthResult::Error) {
    CloseScreen(ScreensNames::AsyncOp);
    onSyncError();
    ShowScreen(ScreensNames::ConnectionErrorScreen, New<ConnectionErrorScreenData>(retry));
    co_return;
  }

  const bool hasServerTime = (co_await _nakamaSessionManager->GetServerTimeAsync()).has_value();
  CloseScreen(ScreensNames::AsyncOp);
  // Both are needed: a reply from the server does not by itself mean that the clock counts as
  // synchronised for the short period.
  if (hasServerTime && _timeManager->IsTimeSynchronized(kPeriod)) {
    onSyncSuccess();
  } else {
    onSyncError();
    ShowScreen(ScreensNames::TimeSyncErrorScreen, New<TimeSyncErrorScreenData>(retry, Action<>(), kPeriod));
  }
}

}  // namespace torvane
