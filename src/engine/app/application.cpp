/*
 * Runs the game as a sequence of frames, each made of phases whose steps are registered by
 * `AddFrameStep`. A frame delivers mail, advances the clocks, runs the input phase, catches the
 * fixed clock up with the game clock and then goes through the remaining phases in a set order.
 * What a step throws is logged and the next step still runs, while an error handed to `Fail`
 * leaves the frame at its end. The single living application is held in `current`, which the
 * constructor sets before the startup steps and the destructor clears last.
 */
#include "engine/app/application.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <map>
#include <thread>

#include "engine/app/background_loading.h"
#include "engine/app/frame.h"
#include "engine/app/main_thread.h"
#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/base/data_folder.h"
#include "engine/base/log.h"
#include "engine/base/per_app.h"
#include "engine/base/scope_guard.h"
#include "engine/inject/container.h"
#include "engine/inject/container_ticks.h"
#include "engine/scene/component_loop.h"
#include "engine/scene/scene_lifecycle.h"

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

/// `Time::kFixedStep` at full precision, so that the fixed clock adds up its steps without drifting.
constexpr double kFixedStep = 0.02;
static_assert(static_cast<float>(kFixedStep) == Time::kFixedStep);
// Sums of frame lengths and of fixed steps round differently. Without this slack a frame of
// exactly one step could fall a hair short, run none, and leave two for the next.
constexpr double kTolerance = 1e-6;

struct FrameStep {
  int order;
  std::string_view name;
  void (*run)();
};

// The map is local so that steps registered during static initialisation find it constructed. A
// phase without steps gets an empty list.
std::vector<FrameStep>& StepsOf(FramePhase phase) {
  static std::map<FramePhase, std::vector<FrameStep>> steps;
  return steps[phase];
}

void RunPhase(FramePhase phase) {
  for (const FrameStep& step : StepsOf(phase)) Guarded(step.run, step.name);
}

// A frame may run this several times or not at all, so both this and `Updates` begin with the
// starts.
void FixedUpdates() {
  ComponentLoop::RunStarts();
  ContainerTicks::FixedTick();
  ComponentLoop::Run(ComponentLoop::kFixedUpdate);
}

void Updates() {
  ComponentLoop::RunStarts();
  ContainerTicks::Tick();
  ComponentLoop::Run(ComponentLoop::kUpdate);
}

void LateUpdates() {
  ComponentLoop::Run(ComponentLoop::kLateUpdate);
  ContainerTicks::LateTick();
  detail::RunWaits(WaitPoint::LateUpdate);
}

void FixedWaits() { detail::RunWaits(WaitPoint::FixedUpdate); }
void UpdateWaits() { detail::RunWaits(WaitPoint::Update); }
void EndOfFrameWaits() { detail::RunWaits(WaitPoint::EndOfFrame); }

Application* current = nullptr;
// Atomic because a signal handler writes it. It lives outside the application, so a request needs
// no instance.
std::atomic<bool> quitRequested = false;

}  // namespace

TORVANE_FRAME_STEP(FramePhase::FixedUpdate, 0, FixedUpdates);
TORVANE_FRAME_STEP(FramePhase::AfterPhysics, 0, FixedWaits);
TORVANE_FRAME_STEP(FramePhase::Update, 0, Updates);
TORVANE_FRAME_STEP(FramePhase::Tasks, 0, UpdateWaits);
// Order 0 comes before the virtual cameras' step, which has order 10 in this phase: they follow
// targets that the late updates have already moved.
TORVANE_FRAME_STEP(FramePhase::LateUpdate, 0, LateUpdates);
TORVANE_FRAME_STEP(FramePhase::EndOfFrame, 0, EndOfFrameWaits);

bool detail::AddFrameStep(FramePhase phase, int order, const char* name, void (*step)()) {
  auto& steps = StepsOf(phase);
  steps.push_back({order, name, step});
  // Sorting by order and then by name makes the sequence independent of which file registered
  // first. The name is kept as a view, so its text must outlive the list.
  std::ranges::sort(steps, {}, [](const FrameStep& entry) { return std::pair(entry.order, entry.name); });
  return true;
}

float Time::RealtimeSinceStartup() { return current ? static_cast<float>(current->RealtimeSinceStartup()) : 0; }

struct Application::State {
  explicit State(ApplicationOptions options) : options(std::move(options)) {}

  const ApplicationOptions options;
  // Declared before `dataFolder` and therefore destroyed after it: the folder on disk outlasts the
  // object that uses it.
  std::optional<TemporaryFolder> temporaryFolder;
  std::optional<DataFolder> dataFolder;
  /// What `Fail` was given, for the frame's end to throw.
  std::exception_ptr failure;
  const SteadyClock::time_point started = SteadyClock::now();
  /// The virtual wall clock, which other threads read.
  const std::shared_ptr<std::atomic<int64_t>> wallTicks = std::make_shared<std::atomic<int64_t>>();
  bool inFrame = false;
};

Application::Application(ApplicationOptions options) : _state(std::make_unique<State>(std::move(options))) {
  // Throwing here, before `current` is set, leaves the running application untouched, since the
  // destructor of a half-built one does not run.
  if (current) throw std::logic_error("There is an application already");
  const ApplicationOptions& chosen = _state->options;
  _state->dataFolder.emplace(chosen.dataFolder.empty() ? _state->temporaryFolder.emplace().Path() : chosen.dataFolder);
  if (chosen.virtualClock) {
    // Stored dates keep whole seconds: a clock that began between two would move where they fall, and with them
    // whatever is worked out from them, by when the play was started.
    const int64_t machineTicks = DateTime::SystemUtcNow().Ticks();
    *_state->wallTicks =
        chosen.virtualStart ? chosen.virtualStart->Ticks() : machineTicks - machineTicks % TimeSpan::kTicksPerSecond;
    // The clock shares ownership of the ticks instead of pointing into the application, so a
    // reader on another thread never holds a dangling counter.
    DateTime::SetClock([ticks = _state->wallTicks] { return DateTime::FromTicks(*ticks); });
  }
  current = this;
  // Clears what an earlier application's quit left behind, or `Run` would return without a frame.
  quitRequested = false;
  Time::_clocks = {};
  RunPhase(FramePhase::Startup);
}

Application::~Application() {
  // Comes first so that those told of the quit still find the scenes and containers in place. It
  // does nothing if `Run` has already quit.
  Quit();
  Guarded(SceneLifecycle::UnloadEverything);
  Container::Root()->Dispose();
  SceneLifecycle::FinishFrame();
  detail::TaskState::CancelAll();
  // The last callbacks may have made more.
  Guarded(SceneLifecycle::UnloadEverything);
  SceneLifecycle::FinishFrame();

  RunPhase(FramePhase::Shutdown);
  detail::TaskState::CancelAll();
  // Follows the shutdown steps, which may still use this state, and the second cancelling, which
  // catches tasks begun since the first.
  ResetPerAppState();

  SetLogDecorator(nullptr);
  SetLogEnabled(true);
  if (HasVirtualClock()) DateTime::SetClock({});
  Time::_clocks = {};
  current = nullptr;
}

Application& Application::Current() {
  if (!current) throw NullError("There is no application");
  return *current;
}

bool Application::Exists() { return current != nullptr; }

void Application::RunFrame(FrameDrawing drawing) {
  // On the real clock, the length is the time since the last frame's reading: 5.02 s now against
  // 5.00 s then makes a frame of 0.02 s.
  RunFrame(HasVirtualClock() ? _state->options.virtualFrameSeconds : RealtimeSinceStartup() - Time::_clocks.unscaledNow,
           drawing);
}

void Application::RunFrame(double seconds, FrameDrawing drawing) {
  // Throws before the guard below exists, so a refused inner call leaves the flag set for the
  // outer frame.
  if (std::exchange(_state->inFrame, true)) throw std::logic_error("A frame cannot run inside another");
  const ScopeGuard done([this] { _state->inFrame = false; });

  if (HasVirtualClock()) detail::AwaitOutsideWork();
  detail::DeliverMail();
  // Work that the deliveries began must see the clock as it is now, too.
  if (HasVirtualClock()) detail::AwaitOutsideWork();
  AdvanceClocks(std::max(seconds, 0.0));
  RunPhase(FramePhase::Input);
  RunFixedSteps();
  for (const FramePhase phase :
       {FramePhase::Update, FramePhase::Tasks, FramePhase::Tweens, FramePhase::Navigation, FramePhase::Animation,
        FramePhase::LateUpdate, FramePhase::Particles, FramePhase::Layout, FramePhase::Audio, FramePhase::EndOfFrame}) {
    RunPhase(phase);
  }
  SceneLifecycle::FinishFrame();
  if (drawing == FrameDrawing::Draw || (drawing == FrameDrawing::WhileShown && _shown)) Draw();
  // Thrown only once the frame is finished and drawn. The exchange empties the slot, so a later
  // frame does not throw the same failure again.
  if (_state->failure) std::rethrow_exception(std::exchange(_state->failure, nullptr));
}

void Application::Fail(std::exception_ptr failure) { _state->failure = std::move(failure); }

void Application::Draw() { RunPhase(FramePhase::Draw); }

void Application::AdvanceClocks(double seconds) {
  detail::Clocks& clocks = Time::_clocks;
  // The cap comes before the scale and applies to the game clock alone, which bounds the fixed
  // steps that a long stall can cause. The unscaled and wall clocks take the full length. At a
  // scale of 0.5, a frame of 0.02 s moves the game by 0.01 s.
  const double scaled = std::min(seconds, Time::kLongestFrame) * clocks.scale;
  ++clocks.frame;
  clocks.unscaledDelta = static_cast<float>(seconds);
  clocks.unscaledNow += seconds;
  clocks.delta = static_cast<float>(scaled);
  clocks.now += scaled;
  *_state->wallTicks += std::llround(seconds * TimeSpan::kTicksPerSecond);
}

void Application::RunFixedSteps() {
  detail::Clocks& clocks = Time::_clocks;
  clocks.inFixedStep = true;
  // With the fixed clock at 0.10 and the game at 0.145, steps run to 0.12 and 0.14; the remaining
  // 0.005 waits for the next frame. At a scale of 0 none run.
  while (clocks.fixedNow + kFixedStep <= clocks.now + kTolerance) {
    clocks.fixedNow += kFixedStep;
    RunPhase(FramePhase::FixedUpdate);
    RunPhase(FramePhase::Physics);
    RunPhase(FramePhase::AfterPhysics);
  }
  clocks.inFixedStep = false;
}

void Application::Run() {
  while (!IsQuitRequested()) {
    const SteadyClock::time_point begun = SteadyClock::now();
    RunFrame(FrameDrawing::WhileShown);
    const bool loadWaits = BackgroundLoading::TakeHurry();
    // Measured from the frame's beginning, so its own work counts: at 60 a second, a frame that
    // took 5 ms sleeps for about 11.7 ms, and one that overran does not sleep.
    if (targetFrameRate > 0 && !loadWaits) std::this_thread::sleep_until(begun + Seconds(1.0 / targetFrameRate));
  }
  Quit();
}

bool Application::HasVirtualClock() const { return _state->options.virtualClock; }

void Application::SkipWallClock(TimeSpan span) { *_state->wallTicks += span.Ticks(); }

double Application::RealtimeSinceStartup() const {
  return HasVirtualClock() ? Time::_clocks.unscaledNow : Seconds(SteadyClock::now() - _state->started).count();
}

void Application::SetPaused(bool paused) {
  // The new state is stored before anyone is told, so a callback reads the current value, and one
  // that sets the same value again returns here.
  if (std::exchange(_paused, paused) == paused) return;
  ComponentLoop::AnnouncePause(paused);
  PauseChanged.RaiseGuarded(paused);
}

void Application::SetFocused(bool focused) {
  if (std::exchange(_focused, focused) == focused) return;
  ComponentLoop::AnnounceFocus(focused);
  FocusChanged.RaiseGuarded(focused);
}

void Application::RequestQuit() { quitRequested = true; }

bool Application::IsQuitRequested() { return quitRequested; }

void Application::QuitOnSignals() {
  // The handler only stores to an atomic flag; the quit itself happens on the loop's own thread,
  // once the running frame has ended.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, [](int) { RequestQuit(); });
}

void Application::Quit() {
  // The flag is set before the announcements, so a handler that calls `Quit` again returns at
  // once.
  if (std::exchange(_quitting, true)) return;
  RequestQuit();
  SetFocused(false);
  SetPaused(true);
  ComponentLoop::AnnounceQuit();
  Quitting.RaiseGuarded();
}

}  // namespace engine
