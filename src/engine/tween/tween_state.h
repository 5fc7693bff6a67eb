#pragma once

#include <functional>
#include <vector>

#include "engine/tween/tween.h"

namespace engine {

/// What a `Tween` handle points to: a play head over one or more loops. Internal to this folder.
///
/// The frame's update reads the owner and the flags of every tween that it walks, each that plays and each paused one
/// until it falls asleep, so those share the state's first cache line, and whether it was killed is kept there too.
class alignas(64) TweenState : public Object {
 public:
  /// Registers a state with the frame's tween update.
  static Tween Launch(Shared<TweenState> state);
  /// The living tweens that play by themselves, in order of creation.
  static std::vector<Shared<TweenState>> Roots();
  /// Calls `visit` with each of `Roots()` in order, without copying them: those launched meanwhile wait for the next
  /// walk, and those killed or nested meanwhile are passed over. The list is compacted as it is walked. A tween that
  /// the last walk left paused is passed over without being read, unless its owner has gone since, until `WakeRoots` is
  /// called: a crowded room keeps hundreds that wait paused, and the walk has nothing to do for them.
  static void ForEachRoot(const std::function<void(TweenState&)>& visit);
  /// A paused tween may play again, or one may have been nested: the next walk reads every tween.
  static void WakeRoots();

  TweenState(Ref<Object> owner, float loopDuration, Ease ease);

  void Advance(float deltaTime);
  void Rewind();
  void JumpTo(double position, bool withCallbacks);
  void Kill();

  double Length() const;
  double Position() const { return _position; }
  bool IsComplete() const { return _atEnd; }
  bool IsAtStart() const { return !_underWay; }
  bool HasLostOwner() const;
  /// As `IsDestroyed`, but read from the first line rather than the control.
  bool IsKilled() const { return _killed; }

  Ref<Object> owner;
  bool playing = true;
  bool unscaled = false;
  bool nested = false;
  bool backwards = false;
  bool autoKill = true;

 private:
  bool _killed = false;

 public:
  double loopDuration;
  Ease ease;
  std::function<float(float)> curve;
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Action<> onStart, onUpdate, onStepComplete, onComplete, onRewind, onKill;

 protected:
  struct Move {
    bool forward = true;
    bool withCallbacks = true;
  };

  /// Runs once, before the first `Show`.
  virtual void Begin() {}
  /// Shows the state at an eased fraction of one loop.
  virtual void Show(float progress, Move move) = 0;

  /// Whether a callback has killed or moved this tween since `_moves` had that value.
  bool WasInterrupted(int moves) const { return IsDestroyed() || _moves != moves; }

  int _moves = 0;

 private:
  friend class SequenceState;

  void Seek(double position, Move move);
  void ShowLoop(double fraction, Move move);
  bool CrossLoops(int lastLoop, Move move);
  void Arrive(Move move);

  double _position = 0;
  int _loop = 0;
  float _waited = 0;
  bool _begun = false;
  bool _underWay = false;
  bool _atEnd = false;
};

/// Tweens and callbacks laid out on one time line.
class SequenceState final : public TweenState {
 public:
  explicit SequenceState(Ref<Object> owner) : TweenState(std::move(owner), 0, Ease::Linear) {}

  void Insert(double time, Shared<TweenState> tween, Action<> callback);

  double lastAppendTime = 0;

 private:
  struct Item {
    double start = 0;
    Shared<TweenState> tween;
    Action<> callback;
    bool passed = false;
  };

  void Show(float progress, Move move) override;
  static void ShowItem(Item& item, double time, bool atEnd, Move move);

  std::vector<Item> _items;
};

}  // namespace engine
