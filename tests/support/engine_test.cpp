/*
 * Runs each test inside an application whose clock, random seed and data folder the test controls,
 * and fails it over errors it did not announce. `Surroundings` holds the folder and the log and
 * outlives each application, so a restart carries both over into the next `Begin`. Frames run when
 * the test steps, and the waits measured in seconds come down to a number of calls of `Step`.
 */
#include "support/engine_test.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/assets/prefabs.h"
#include "engine/base/data_folder.h"
#include "engine/base/object.h"
#include "engine/base/per_app.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/render/bitmap.h"
#include "engine/render/screen.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

constexpr uint64_t kSeed = 1;

// Rounds to the nearest frame, since a quotient of floats can fall just short of a whole number:
// 0.1 s at 0.02 s a frame must give 5, where cutting off could give 4. Less than half a frame
// gives 0.
int FramesIn(float seconds) {
  return static_cast<int>(std::lround(seconds / ApplicationOptions().virtualFrameSeconds));
}

}  // namespace

/// What stays the same across a restart.
struct EngineTest::Surroundings {
  struct Line {
    bool Has(std::string_view part) const { return text.find(part) != std::string::npos; }

    LogLevel level;
    std::string text;
  };

  // Checks both ways: an expected text must turn up in some error, and an error must contain some
  // expected text. One text may excuse many errors. Lines below `Error` are dropped for good, so
  // this comes after the last count.
  void CheckErrors() {
    const std::lock_guard lock(mutex);
    std::erase_if(lines, [](const Line& line) { return line.level < LogLevel::Error; });
    for (const std::string& text : expected) {
      EXPECT_TRUE(std::ranges::any_of(lines, [&](const Line& line) { return line.Has(text); }))
          << "No error was logged with: " << text;
    }
    for (const Line& line : lines) {
      EXPECT_TRUE(std::ranges::any_of(expected, [&](const std::string& text) { return line.Has(text); }))
          << "Unexpected error: " << line.text;
    }
  }

  TemporaryFolder folder;
  std::mutex mutex;
  std::vector<Line> lines;
  std::vector<std::string> expected;
  // Declared after the mutex and the lines that its callback uses: members are built in order and
  // destroyed in reverse, so the listener goes before they do. The text is copied, as the view
  // need not outlast the call.
  LogListener listener{[this](LogLevel level, std::string_view text) {
    const std::lock_guard lock(mutex);
    lines.push_back({level, std::string(text)});
  }};
};

EngineTest::EngineTest() : _surroundings(std::make_unique<Surroundings>()) {
  SetConsoleLogLevel(LogLevel::Warning);
  // Any moment would do, as long as it is the same one: the days, timers and dates that a test sees then repeat.
  Begin(DateTime(2025, 3, 7, 9, 5, 3));
}

// The application ends first, so that errors logged while it shuts down are judged too, and while
// its data folder still exists.
EngineTest::~EngineTest() {
  _app.reset();
  _surroundings->CheckErrors();
}

void EngineTest::Begin(DateTime now, bool virtualClock) {
  // What a test with no application of its own made of the state that each application starts afresh, such as the
  // game's pool of random numbers, drawn from the stream as the test before left it, is not this one's.
  ResetPerAppState();
  // A restart passes here as well, so its random numbers begin again from the same seed instead of
  // going on from where they were.
  Random::InitState(kSeed);
  // The new application is built before the assignment would destroy an old one, so whoever
  // restarts must reset `_app` first, or two would live at once.
  _app = std::make_unique<Application>(ApplicationOptions{
      .dataFolder = _surroundings->folder.Path(), .virtualClock = virtualClock, .virtualStart = now});
}

void EngineTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // On the machine's clock a frame lasts as long as one of the virtual clock's, so that patience counted in frames
    // still means seconds.
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(ApplicationOptions().virtualFrameSeconds);
    _app->RunFrame();
    if (!_app->HasVirtualClock()) std::this_thread::sleep_until(end);
  }
}

void EngineTest::StepSeconds(float seconds) { Step(FramesIn(seconds)); }

// The condition is tested before the first frame and again after the last one: 0.04 s allows 2
// frames and 3 tests, and a condition that already holds costs no frame.
bool EngineTest::StepUntil(const std::function<bool()>& condition, float seconds) {
  for (int framesLeft = FramesIn(seconds); !condition(); --framesLeft) {
    if (framesLeft <= 0) return false;
    Step();
  }
  return true;
}

void EngineTest::Restart() {
  // Read while the old application still runs, so that the next one takes up the time this one had
  // reached.
  const DateTime now = DateTime::UtcNow();
  _app.reset();
  Begin(now);
}

void EngineTest::RestartOnTheMachinesClock() {
  _app.reset();
  Begin(DateTime::UtcNow(), /*virtualClock=*/false);
}

Ref<SceneObject> EngineTest::Spawn(std::string_view yaml) { return Instantiate(Prefabs::Build(YamlNode::Parse(yaml))); }

Ref<SceneObject> EngineTest::ShowCanvas(const std::string& children) {
  Ref<SceneObject> canvas = Spawn("{anchor: fill, Canvas: {}, children: [" + children + "]}");
  Step();
  return canvas;
}

void EngineTest::PressKey(KeyCode key) { PressKey(key, {}); }

void EngineTest::PressKey(KeyCode key, KeyModifiers modifiers) {
  Input::PostKey(key, KeyPhase::Down, modifiers);
  Step();
  Input::PostKey(key, KeyPhase::Up, modifiers);
  Step();
}

void EngineTest::ExpectError(std::string text) { _surroundings->expected.push_back(std::move(text)); }

int EngineTest::CountLogged(std::string_view text) const {
  const std::lock_guard lock(_surroundings->mutex);
  return static_cast<int>(
      std::ranges::count_if(_surroundings->lines, [&](const auto& line) { return line.Has(text); }));
}

// The level must match exactly: a count of warnings leaves errors out.
int EngineTest::CountLogged(std::string_view text, LogLevel level) const {
  const std::lock_guard lock(_surroundings->mutex);
  return static_cast<int>(std::ranges::count_if(
      _surroundings->lines, [&](const auto& line) { return line.level == level && line.Has(text); }));
}

int EngineTest::CountLive(std::string_view typeName) {
  const auto counts = Object::CountByType();
  const auto found = std::ranges::find(counts, typeName, &std::pair<std::string, int>::first);
  return found == counts.end() ? 0 : found->second;
}

ScopedVariable::ScopedVariable(std::string name, const std::string& value) : _name(std::move(name)) {
  // Copied into a string before `Set`, because the pointer from `getenv` may not survive a change
  // of the variable. A variable set to nothing is kept as an empty string, and so is told apart
  // from one that was not set.
  if (const char* before = std::getenv(_name.c_str())) _before = before;
  Set(value);
}

ScopedVariable::~ScopedVariable() {
  if (_before) {
    setenv(_name.c_str(), _before->c_str(), 1);
  } else {
    unsetenv(_name.c_str());
  }
}

void ScopedVariable::Set(const std::string& value) const { setenv(_name.c_str(), value.c_str(), 1); }

// On a screen 1920 high, y = 0 is read from row 1919 and y = 1919 from row 0.
Color ScreenPixel(const Bitmap& screenshot, int x, int y) { return screenshot.GetPixel(x, Screen::Height() - 1 - y); }

}  // namespace engine
