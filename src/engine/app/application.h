#pragma once

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/base/date_time.h"
#include "engine/base/event.h"

namespace engine {

struct ApplicationOptions {
  /// The player's files. Empty: a temporary folder that is removed with the application.
  std::filesystem::path dataFolder;
  /// Each frame lasts exactly `virtualFrameSeconds`, and no time passes otherwise, on any clock.
  bool virtualClock = false;
  double virtualFrameSeconds = 0.02;
  /// Where a virtual wall clock begins; by default, at the machine's time, to the second.
  std::optional<DateTime> virtualStart;
};

/// Whether a frame ends with its `Draw` phase: the tests' and the driver's draw only for a screenshot. The window's
/// draw `WhileShown`: unless the events that the frame read have just hidden or minimised the window.
enum class FrameDrawing { Skip, Draw, WhileShown };

/// Owns the frame (frame.h), the clocks, the data folder and all `PerApp` state. There is one at a time; the window,
/// the tests and the tools all run it.
class Application {
 public:
  explicit Application(ApplicationOptions options = {});
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  /// Quits if that is still to do, destroys every scene and container, cancels every task and resets `PerApp` state.
  ~Application();

  /// Throws `NullError` when there is none.
  static Application& Current();
  static bool Exists();

  /// One frame, as long as the clock says.
  void RunFrame(FrameDrawing drawing = FrameDrawing::Skip);
  /// One frame of the given unscaled length.
  void RunFrame(double seconds, FrameDrawing drawing = FrameDrawing::Skip);
  /// Only the `Draw` phase, for a screenshot.
  void Draw();
  /// Frames, at most `targetFrameRate` a second but where a load waits for the next at high priority
  /// (`BackgroundLoading`), until a quit is requested; then quits. They are drawn while the window is shown.
  void Run();

  bool HasVirtualClock() const;
  /// Moves a virtual wall clock on without any frame, as when the game lies in the background.
  void SkipWallClock(TimeSpan span);
  double RealtimeSinceStartup() const;

  /// Each tells the active components, then raises its event, if the state changes.
  void SetPaused(bool paused);
  void SetFocused(bool focused);
  bool IsPaused() const { return _paused; }
  bool IsFocused() const { return _focused; }
  /// Whether the window can be seen: while it is minimised or hidden, the window's loop runs its frames undrawn.
  void SetShown(bool shown) { _shown = shown; }
  bool IsShown() const { return _shown; }

  /// Asks the loop to end after this frame. Safe in a signal handler.
  static void RequestQuit();
  static bool IsQuitRequested();
  /// Makes SIGINT, SIGTERM and SIGHUP (the terminal closed) request a quit.
  static void QuitOnSignals();
  /// Loses focus, pauses and tells everyone of the quit, as a phone does; once.
  void Quit();
  /// Ends the game for a failure that it cannot play past, such as a content file that its start needs: the frame that
  /// is running ends, then throws it, so that the window's loop and the driver stop with its reason.
  void Fail(std::exception_ptr failure);
  bool IsQuitting() const { return _quitting; }

  Event<bool> PauseChanged;
  Event<bool> FocusChanged;
  Event<> Quitting;
  /// The system is short of memory.
  Event<> LowMemory;

  /// 0 or less: unlimited.
  int targetFrameRate = 60;

 private:
  struct State;

  void AdvanceClocks(double seconds);
  void RunFixedSteps();

  std::unique_ptr<State> _state;
  bool _paused = false;
  bool _focused = true;
  bool _shown = true;
  bool _quitting = false;
};

}  // namespace engine
