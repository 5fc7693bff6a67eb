#pragma once

#include "engine/async/task.h"
#include "engine/base/maths/vector.h"
#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace torvane {

class FontAARefsConfig;
class PlayerPreviewVisual;
class ScreenManager;
class SessionManager;
class VisualInventory;

/// Loads what the menu needs behind the loading screen, and then closes that.
class MenuScreenBackgroundLoader : public Object {
 public:
  static constexpr char LogPrefix[] = "[MENU LOAD]";
  using TaskFactory = Action<Task<>()>;

  void OnInjected() override;

  /// The loading bar goes from `loadingRange.x` to `loadingRange.y`. A failure is logged; the task fails only with
  /// `Cancelled`, when the game closes on the way, so that its caller shows no menu either.
  Task<> StartPreloadAsync(Vector2 loadingRange);
  bool IsActiveLoading() const { return _isActiveLoading; }

  /// Work that the next preload starts and waits for: side by side for 30 seconds at most, or one after another. The
  /// name is for the log.
  void AddWaitParallelTaskBeforeCloseLoadingScreen(std::string name, TaskFactory factory);
  void AddWaitOrderedTaskBeforeCloseLoadingScreen(std::string name, TaskFactory factory);

  /// Lets go of what only the menu needs.
  void Unload();

 private:
  struct NamedFactory {
    std::string name;
    TaskFactory start;
  };

  Task<> Preload();
  Task<> WaitTasksParallelAsync(Action<float> onLoadingPercents);
  Task<> WaitTasksNonParallelAsync();
  /// Maps a step's progress onto its slice of the bar.
  Action<float> Slice(float start, float length);
  void ShowProgress(float progress);

  Inject<ScreenManager> _screenManager;
  Inject<FontAARefsConfig> _fontConfig;
  Inject<PlayerPreviewVisual> _playerPreviewVisual;
  Inject<VisualInventory> _visualInventory;
  Inject<SessionManager> _sessionManager;
  std::vector<NamedFactory> _parallelTasks;
  std::vector<NamedFactory> _orderedTasks;
  Vector2 _loadingRange;
  bool _isActiveLoading = false;
};

}  // namespace torvane
