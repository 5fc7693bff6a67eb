#pragma once

namespace engine {
namespace detail {

struct Clocks {
  float scale = 1;
  float delta = 0;
  float unscaledDelta = 0;
  double now = 0;
  double unscaledNow = 0;
  double fixedNow = 0;
  int frame = 0;
  bool inFixedStep = false;
};

}  // namespace detail

/// The clocks of the frame, in seconds since the application began. The wall clock is `DateTime::UtcNow`.
class Time {
 public:
  static constexpr float kFixedStep = 0.02f;
  /// The most that the scaled clock moves in one frame: after a hitch the game slows down rather than spiralling into
  /// ever more fixed steps, or jumping past what it was showing.
  static constexpr double kLongestFrame = 1.0 / 3;

  /// The scaled length of this frame; inside a fixed step, the fixed step.
  static float DeltaTime() { return _clocks.inFixedStep ? kFixedStep : _clocks.delta; }
  static float UnscaledDeltaTime() { return _clocks.unscaledDelta; }
  static float FixedDeltaTime() { return kFixedStep; }

  /// Scaled time at the start of this frame, or of this fixed step.
  static float Now() { return static_cast<float>(_clocks.inFixedStep ? _clocks.fixedNow : _clocks.now); }
  static float UnscaledNow() { return static_cast<float>(_clocks.unscaledNow); }
  static float FixedNow() { return static_cast<float>(_clocks.fixedNow); }
  /// Unscaled; on the real clock it also moves within a frame.
  static float RealtimeSinceStartup();

  static int FrameCount() { return _clocks.frame; }

  /// 0 pauses the game: no fixed steps run. A change takes effect with the next frame.
  static float TimeScale() { return _clocks.scale; }
  static void SetTimeScale(float scale) { _clocks.scale = scale > 0 ? scale : 0; }

  /// The same clocks at full precision.
  static const detail::Clocks& Precise() { return _clocks; }

 private:
  friend class Application;

  static inline detail::Clocks _clocks;
};

}  // namespace engine
