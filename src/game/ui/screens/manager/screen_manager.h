#pragma once

#include <memory>
#include <optional>
#include <set>

#include "engine/base/ordered_map.h"
#include "game/ui/screens/catalogue/screen_info.h"
#include "game/ui/screens/screen_data.h"

namespace torvane {

class CameraManager;
class INakamaSessionManager;
class IScreenManagerUser;
class ITimeManager;
class ScreenBase;
class ScreenQueueManager;
class ScreensConfig;
struct QueuedScreenData;
class TimeScaleHelper;

/// Loads, shows, queues and closes the UI scene's screens by name. A screen is made on its first use and kept, open or
/// closed, until it is unloaded. See docs/game/screens.md.
class ScreenManager : public Object {
 public:
  /// The lowest priority whose queue counts for `OnQueueScreensClosed`.
  static constexpr int LowLevelScreenOrder = -1000;
  /// The screens that stay loaded during a run, and in the menu.
  static std::vector<std::string> GameScreenNames();
  static std::vector<std::string> MenuScreenNames();

  ScreenManager();
  ~ScreenManager() override;
  void OnInjected() override;

  /// Empty, and logged, if the load failed. A screen that is already loaded takes the row's priority.
  Task<Ref<ScreenBase>> LoadScreen(std::string screenName, Action<float> onPercentsComplete = {},
                                   std::optional<ScreenInfo> screenInfo = {});
  /// One after another.
  Task<> LoadScreens(std::vector<std::string> screenNames, Action<float> onPercentsComplete = {});
  bool IsScreenLoaded(const std::string& name) const { return _loadedScreens.contains(name); }
  bool IsAnyScreenLoading() const { return !_loadScreenHandles.empty(); }
  bool IsAnyScreensLoadingExcept(const std::string& name) const;
  /// Empty where the screen is not loaded.
  Ref<ScreenBase> GetLoadedScreen(const std::string& name) const;
  template <class T>
  Ref<T> GetLoadedScreen(const std::string& name) const {
    return GetLoadedScreen(name).As<T>();
  }
  const OrderedMap<std::string, Ref<ScreenBase>>& LoadedScreens() const { return _loadedScreens; }
  const std::vector<ScreenInfo>& GetAllConfigs() const;

  /// At once if the screen is loaded. Without a record it keeps the data that it had.
  void ShowScreen(std::string screenName, Shared<IScreenData> screenData = nullptr,
                  std::optional<ScreenInfo> screenInfo = {}, std::optional<int> priority = {});
  /// The callback gets the screen just before it opens.
  void ShowScreen(std::string screenName, Action<Ref<ScreenBase>> onLoadScreen);
  /// The record goes to `SetDataAsync`, not to `SetData`.
  Task<Ref<ScreenBase>> ShowScreenAsync(std::string screenName, Shared<IScreenData> screenData = nullptr);
  Task<Ref<ScreenBase>> ShowScreenAsync(std::string screenName, Action<Ref<ScreenBase>> onLoadScreen);
  /// Shows it when the screens queued before it at the same priority have closed. Throws for an unknown name.
  void ShowQueuedScreen(const std::string& screenName, Shared<IScreenData> screenData = nullptr,
                        std::optional<int> priority = {});
  /// True hides the joystick and the HUD; false shows them.
  void ControlHUDScreens(bool flag);

  /// A screen that is still loading closes as soon as it has opened.
  void CloseScreen(const std::string& name);
  void CloseAllWithExcept(const std::vector<std::string>& exceptionScreens);
  /// Reports the screen as closed, without its close sequence, and destroys it.
  void UnloadScreen(std::string name);
  void UnloadAllWithExcept(const std::vector<std::string>& exceptionScreens = {});
  void AddScreenToUnloadExceptions(std::string name) { _unloadScreenExceptions.insert(std::move(name)); }
  void RemoveScreenFromUnloadExceptions(const std::string& name) { _unloadScreenExceptions.erase(name); }
  static void SetAsInvisible(const Ref<ScreenBase>& screen);
  static void SetAsVisible(const Ref<ScreenBase>& screen);

  bool IsScreenOpen(const std::string& name) const;
  /// No open screen has a higher priority, overlays and the tutorial's shade aside.
  bool IsTopScreen(const std::string& name) const;
  int GetOpenScreenCountWithOrder(int order, bool checkHigherOrder) const;
  bool IsQueueEmpty(int priority) const { return GetScreenCountInQueue(priority, false) == 0; }
  bool IsQueueEmpty(const std::string& screenName) const { return GetScreenCountInQueue(screenName) == 0; }
  int GetScreenCountInQueue(int order, bool checkHigherOrder) const;
  /// All the entries at that screen's sorting order; none if it is not loaded.
  int GetScreenCountInQueue(const std::string& screenName) const;
  /// Whether its queue opens a screen that dims the room at once when this one closes: this one again, with the next
  /// record, or another that is loaded and not open yet.
  bool IsNextFromQueueDimmed(const ScreenInfo& screenInfo) const;
  /// A closing screen leaves the room dimmed this much for the screen that its queue opens next, while it opens.
  void HandOverDim(float alpha) { _handedOverDim = alpha; }
  /// The dim left for a screen that opens now, once.
  std::optional<float> TakeDim() { return std::exchange(_handedOverDim, std::nullopt); }
  void ForceClearQueue();

  /// Checks the device's clock against the server's behind the wait screen. On failure it shows an error screen, whose
  /// retry runs the whole check again.
  Task<> SyncServerTimeWithErrorScreenAsync(Action<> onSyncSuccess = {}, Action<> onSyncError = {});

  /// These load fully transparent, and open and close without their sequences.
  std::set<std::string> AlwaysInvisibleScreens;
  Event<const std::string&> OnScreenOpen;
  Event<const std::string&> OnScreenClose;
  /// Raised by the first close after which nothing is queued. Its listeners are then dropped.
  Event<> OnQueueScreensClosed;

 private:
  friend class ScreenQueueManager;

  Task<Ref<ScreenBase>> CreateScreen(std::string screenName, std::optional<ScreenInfo> screenInfo,
                                     Action<float> onPercentsComplete);
  void AdoptScreen(const Ref<ScreenBase>& screen, const ScreenInfo& screenInfo);
  Task<Ref<ScreenBase>> Show(std::string screenName, std::optional<ScreenInfo> screenInfo,
                             Action<Ref<ScreenBase>> prepare);
  /// Passes the record, if there is one, to the screen about to open.
  Action<Ref<ScreenBase>> PassData(Shared<IScreenData> screenData);
  /// Shows the head of a queue. One that cannot be shown leaves it, and the next one is shown.
  Task<> ShowQueued(QueuedScreenData entry);
  /// Tells those who wait for it that nothing is queued any more.
  void ReportEmptyQueues();
  void Open(const Ref<ScreenBase>& screen, const std::string& screenName);
  void ScreenOpened(const std::string& name);
  void ScreenClosed(std::string name);
  Ref<ScreenBase> Find(const std::string& name) const;
  std::vector<std::string> LoadedNamesExcept(const std::vector<std::string>& exceptions) const;

  Inject<ScreensConfig> _screensConfig;
  Inject<CameraManager> _cameraManager;
  Inject<Transform> _screensRoot{"screensRoot"};
  /// Inactive, so that a screen is injected before it wakes.
  Inject<Transform> _screensRootHide{"screensRootHide"};
  Inject<Container> _container;
  Inject<TimeScaleHelper> _timeScaleHelper;
  InjectLazy<INakamaSessionManager> _nakamaSessionManager;
  InjectLazy<ITimeManager> _timeManager;
  InjectAll<IScreenManagerUser> _users;

  OrderedMap<std::string, Ref<ScreenBase>> _loadedScreens;
  OrderedMap<std::string, Task<Ref<ScreenBase>>> _loadScreenHandles;
  std::unique_ptr<ScreenQueueManager> _screenQueueManager;
  std::optional<float> _handedOverDim;
  std::set<std::string> _unloadScreenExceptions;
  std::set<std::string> _unloading;
};

}  // namespace torvane
