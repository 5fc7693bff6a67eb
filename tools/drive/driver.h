#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/maths/vector.h"
#include "engine/base/random.h"
#include "engine/serial/json.h"

namespace engine {
enum class KeyCode;
}  // namespace engine

namespace drive {

class AutoplayBot;
class VisibleUi;

/// A command could not be carried out.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The game asked to quit itself, as a banned player's Contact support does: its window would have closed after that
/// frame, so nothing more is played.
class GameQuit : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Plays the current application as a player would: through touches and keys only. Each command runs frames until it is
/// done, and throws `CommandError` if it cannot be, or `GameQuit` after a frame in which the game asked to quit. Times
/// are unscaled seconds; points are canvas pixels from the top left.
class Driver {
 public:
  static constexpr float kDefaultPatience = 60;

  /// The seed is the monkey's.
  explicit Driver(uint64_t seed = 1);
  ~Driver();

  void Wait(float seconds);
  /// Tells whether the condition came to hold in time.
  [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, float seconds = kDefaultPatience);
  void WaitScreen(std::string_view name, float seconds = kDefaultPatience);
  bool IsScreenOpen(std::string_view name) const;
  /// Whether it was open when the UI was looked at.
  bool IsScreenOpen(std::string_view name, const VisibleUi& ui) const;

  /// Touches the centre of the topmost visible element that has this object name or text and is not covered.
  void Tap(std::string_view target);
  /// Whether `Tap` would find it.
  bool CanTap(std::string_view target) const;
  /// Whether `Tap` would find it in what showed when the UI was looked at, which still holds if no frame has run since:
  /// a caller with many questions walks the UI once.
  bool CanTap(std::string_view target, const VisibleUi& ui) const;
  /// Whether `Tap` would find it and it would take the tap, which a control that is switched off ignores, as does one
  /// on a canvas that hears no touches, as a screen's while it fades in or out.
  bool CanPress(std::string_view target) const;
  bool CanPress(std::string_view target, const VisibleUi& ui) const;
  /// The screen that holds what covers it, as a tooltip covers the button beneath it, where `Tap` would find nothing
  /// uncovered of that name or text; empty where it would, or where none shows.
  std::string CoveringScreen(std::string_view target, const VisibleUi& ui) const;
  /// `TapAt` and `Drag` take canvas pixels from the top left, as `CanvasToScreen` counts them, so that a point names
  /// the same place on any window.
  void TapAt(engine::Vector2 point);
  void Drag(engine::Vector2 from, engine::Vector2 to, float seconds);
  /// As `Drag`, but the finger lets go as soon as `until` holds, on its way or once it has come to `to`, where it
  /// stays for up to `patience` seconds more. Tells whether it held in time: it lets go in any case.
  [[nodiscard]] bool DragUntil(engine::Vector2 from, engine::Vector2 to, float seconds,
                               const std::function<bool()>& until, float patience = kDefaultPatience);
  void Key(std::string_view name, float seconds = 0);
  void Type(std::string text);
  /// Random touches, drags and keys.
  void Monkey(float seconds);
  /// A bot plays that long, or until the screen opens, and tells whether it did. See `AutoplayBot`.
  bool Autoplay(float seconds, std::string_view until = {});
  /// The bot, which remembers what it saw from one call to the next.
  AutoplayBot& Bot() { return *_bot; }
  /// After a relaunch: the bot forgets what it saw of the game before, whose clock has started again from nought, so
  /// that its first looks compare nothing with that game's times. It keeps how it plays.
  void ForgetTheLastGame();
  /// The room that every room of a run is, as the `room` command chose it, or empty; a relaunch keeps it, so that a
  /// run taken up again plays on in it.
  std::string room;

  /// The visible elements, each with `name`, `text`, `rect` (x, y, width, height) and `interactable`.
  engine::Json Ui() const;
  void Screenshot(const std::filesystem::path& file) const;

 private:
  /// In screen pixels.
  void Stroke(engine::Vector2 from, engine::Vector2 to, float seconds) { StrokeUntil(from, to, seconds, {}, 0); }
  /// Tells whether `until` held before the finger let go; without one, it goes the whole way and lets go.
  bool StrokeUntil(engine::Vector2 from, engine::Vector2 to, float seconds, const std::function<bool()>& until,
                   float patience);
  void Hold(engine::KeyCode key, float seconds);
  void DoSomethingRandom();

  engine::RandomSource _random;
  std::unique_ptr<AutoplayBot> _bot;
};

}  // namespace drive
