#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/application.h"
#include "engine/async/task.h"
#include "engine/base/log.h"
#include "engine/base/maths/color.h"

namespace engine {

class SceneObject;
struct Bitmap;
enum class KeyCode;
struct KeyModifiers;

/// A real application on a virtual clock (0.02 s a frame), with a fresh data folder, a fixed random seed and a wall
/// clock that starts every test at the same moment. The test fails if an error or exception is logged that it did not
/// expect. The engine's state starts afresh with each application, so what a test changes there, such as the window's
/// size or the time scale, ends with the test and needs no putting back.
class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kPatienceSeconds = 120;

  EngineTest();
  ~EngineTest() override;

  Application& App() { return *_app; }

  void Step(int frames = 1);
  /// Unscaled seconds.
  void StepSeconds(float seconds);
  /// Steps until the condition holds, and tells whether it did in time.
  [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, float seconds = kPatienceSeconds);

  /// Steps until the task has ended, and gives its result or throws its failure.
  template <class T>
  T Await(const Task<T>& task, float seconds = kPatienceSeconds) {
    EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }, seconds)) << "The task did not end";
    return task.Result();
  }

  /// Ends the application as a closed window does, and begins another on the same data folder and wall clock.
  void Restart();
  /// As `Restart`, on the machine's clock, on which outside work runs side by side as in a window, where the virtual
  /// clock runs it in order for the play to repeat: for the few tests of calls that overtake each other.
  void RestartOnTheMachinesClock();

  /// An object made in the scene from this prefab, written in YAML.
  static Ref<SceneObject> Spawn(std::string_view yaml);
  /// A canvas that fills the screen, with these children (the items of a YAML list), laid out by a frame.
  Ref<SceneObject> ShowCanvas(const std::string& children);
  /// A key that goes down in one frame and up in the next.
  void PressKey(KeyCode key);
  void PressKey(KeyCode key, KeyModifiers modifiers);

  /// Errors that contain this text are in order, and at least one must be logged, before or after this call.
  void ExpectError(std::string text);
  /// How many lines of any level, or of this level, have contained this text so far.
  int CountLogged(std::string_view text) const;
  int CountLogged(std::string_view text, LogLevel level) const;
  /// How many objects of that class have not been freed yet.
  static int CountLive(std::string_view typeName);

 private:
  struct Surroundings;

  void Begin(DateTime now, bool virtualClock = true);

  std::unique_ptr<Surroundings> _surroundings;
  std::unique_ptr<Application> _app;
};

/// An environment variable set for as long as this lives; then it is as it was, set or not, so that a test leaves the
/// surroundings of the ones after it alone, whatever the machine had set.
class ScopedVariable {
 public:
  ScopedVariable(std::string name, const std::string& value);
  ~ScopedVariable();
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

  void Set(const std::string& value) const;

 private:
  std::string _name;
  std::optional<std::string> _before;
};

/// The pixel of a screenshot at a point of the screen, whose y counts up from the bottom, as a rect's does; the
/// picture's rows count down from the top.
Color ScreenPixel(const Bitmap& screenshot, int x, int y);

}  // namespace engine
