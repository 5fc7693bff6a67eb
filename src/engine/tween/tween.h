#pragma once

#include "engine/base/action.h"
#include "engine/tween/ease.h"

namespace engine {

struct AnimationCurve;
class TweenState;
template <class T>
class Task;

enum class LoopType { Restart, Yoyo };

/// A handle to a running tween or sequence; `Tweens` (tweens.h) makes them. Copy and store it freely: every call on an
/// empty or killed one is harmless. A new tween plays from the next tween update, on scaled time, with `Ease::OutQuad`
/// (a sequence: `Linear`), and is killed when it completes or when its owner ends.
class Tween {
 public:
  static constexpr int kForever = -1;

  Tween() = default;
  explicit Tween(Ref<TweenState> state) : _state(std::move(state)) {}

  Tween SetEase(Ease ease) const;
  Tween SetEase(const AnimationCurve& curve) const;
  Tween SetDelay(float seconds) const;
  Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
  /// Runs on unscaled time, so also while the game is paused.
  Tween SetUnscaled(bool unscaled = true) const;
  /// False keeps it after it completes, to be restarted or played backward.
  Tween SetAutoKill(bool autoKill) const;

  // Each replaces the earlier callback: `.OnComplete({this, [this] { ... }})`.
  Tween OnStart(Action<> callback) const;
  Tween OnUpdate(Action<> callback) const;
  /// At the end of each loop.
  Tween OnStepComplete(Action<> callback) const;
  Tween OnComplete(Action<> callback) const;
  /// When a backward play or `Rewind` arrives at the start.
  Tween OnRewind(Action<> callback) const;
  Tween OnKill(Action<> callback) const;

  // Only for sequences. A tween that is added is from then on played by the sequence alone.
  Tween Append(const Tween& tween) const;
  /// Starts together with whatever was appended last.
  Tween Join(const Tween& tween) const;
  Tween Insert(float time, const Tween& tween) const;
  Tween AppendInterval(float seconds) const;
  /// Callbacks fire whenever the play passes them, in either direction.
  Tween AppendCallback(Action<> callback) const;
  Tween InsertCallback(float time, Action<> callback) const;

  /// Resumes in the current direction.
  Tween Play() const;
  Tween Pause() const;
  void PlayForward() const;
  void PlayBackwards() const;
  /// Back to the start values, and plays forward.
  void Restart() const;
  /// Back to the start values, and pauses. The callbacks on the way do not fire.
  void Rewind() const;
  /// Jumps to the end; a sequence's inner callbacks fire only on request. An endless tween ignores it.
  void Complete(bool withCallbacks = false) const;
  /// Jumps to a time, without the callbacks on the way.
  void Goto(float seconds, bool andPlay = false) const;
  void Kill(bool complete = false) const;

  /// Neither empty nor killed.
  bool IsActive() const { return static_cast<bool>(_state); }
  explicit operator bool() const { return IsActive(); }
  bool IsPlaying() const;
  bool IsBackwards() const;
  /// At its end, killed or empty.
  bool IsComplete() const;
  /// Seconds, with all loops but without the delay.
  float Duration() const;
  float Elapsed() const;

  /// Ends when the tween has completed, has played back to its start, or is killed.
  Task<void> WaitForCompletion() const;

 private:
  template <class F>
  Tween With(F change) const;

  Ref<TweenState> _state;
};

}  // namespace engine
