/*
 * Passes the calls on a handle to the tween's shared state, and does nothing where that is gone.
 * Setters go through `With` and return the handle, so that calls chain. Playing, pausing and
 * turning round only set flags for the next update, while rewinding, completing and going to a
 * time move the state at once, and so check its owner first. Resuming also calls `WakeRoots`,
 * because the update does not read paused tweens that have fallen asleep.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/base/animation_curve.h"
#include "engine/tween/tween_state.h"

namespace engine {
namespace {

// The state must be a sequence's, since the result of the cast is dereferenced at once.
SequenceState& AsSequence(TweenState& state) { return *Ref<TweenState>(&state).Cast<SequenceState>(); }

/// A jump shows the tween at once, where the update shows only one whose owner lasts: one whose owner has been freed
/// since the update last read it, and which the next update would kill, is killed now, since its functions would read
/// through handles to what was freed.
bool KilledForItsFreedOwner(TweenState& state) {
  // A tween that never had an owner is left alone; only one whose owner is gone is killed.
  if (state.owner.IsEmpty() || state.owner.Get()) return false;
  state.Kill();
  return true;
}

Task<> WaitUntilSettled(Tween tween) {
  // A kill ends the wait too: an empty handle is not backwards, and counts as complete.
  co_await WaitUntil([tween] { return tween.IsBackwards() ? tween.Elapsed() == 0 : tween.IsComplete(); });
}

}  // namespace

template <class F>
Tween Tween::With(F change) const {
  // A callback may overwrite the handle that it was started through.
  Tween self = *this;
  if (self._state) change(*self._state);
  return self;
}

Tween Tween::SetEase(Ease ease) const {
  return With([&](TweenState& state) {
    state.ease = ease;
    // `ShowLoop` prefers a curve to the ease, so an earlier curve has to go.
    state.curve = nullptr;
  });
}

Tween Tween::SetEase(const AnimationCurve& curve) const {
  if (curve.keys.empty()) return *this;
  // Progress from 0 to 1 is stretched over the curve's own length: halfway through a curve 2 long
  // reads it at 1. The function keeps its own copy of the curve.
  return With(
      [&](TweenState& state) { state.curve = [curve](float t) { return curve.Evaluate(t * curve.Duration()); }; });
}

Tween Tween::SetDelay(float seconds) const {
  return With([&](TweenState& state) { state.delay = std::max(seconds, 0.f); });
}

Tween Tween::SetLoops(int count, LoopType type) const {
  return With([&](TweenState& state) {
    // Any negative count means endless, and 0 plays once.
    state.loops = count < 0 ? kForever : std::max(count, 1);
    state.loopType = type;
  });
}

Tween Tween::SetUnscaled(bool unscaled) const {
  return With([&](TweenState& state) { state.unscaled = unscaled; });
}

Tween Tween::SetAutoKill(bool autoKill) const {
  return With([&](TweenState& state) { state.autoKill = autoKill; });
}

Tween Tween::OnStart(Action<> callback) const {
  return With([&](TweenState& state) { state.onStart = callback; });
}

Tween Tween::OnUpdate(Action<> callback) const {
  return With([&](TweenState& state) { state.onUpdate = callback; });
}

Tween Tween::OnStepComplete(Action<> callback) const {
  return With([&](TweenState& state) { state.onStepComplete = callback; });
}

Tween Tween::OnComplete(Action<> callback) const {
  return With([&](TweenState& state) { state.onComplete = callback; });
}

Tween Tween::OnRewind(Action<> callback) const {
  return With([&](TweenState& state) { state.onRewind = callback; });
}

Tween Tween::OnKill(Action<> callback) const {
  return With([&](TweenState& state) { state.onKill = callback; });
}

// The empty interval moves the append time to the sequence's present end, where `Join` then
// inserts.
Tween Tween::Append(const Tween& tween) const { return AppendInterval(0).Join(tween); }

Tween Tween::Join(const Tween& tween) const {
  return With([&](TweenState& state) {
    SequenceState& sequence = AsSequence(state);
    if (tween) sequence.Insert(sequence.lastAppendTime, tween._state, nullptr);
  });
}

Tween Tween::Insert(float time, const Tween& tween) const {
  return With([&](TweenState& state) {
    if (tween) AsSequence(state).Insert(time, tween._state, nullptr);
  });
}

Tween Tween::AppendInterval(float seconds) const {
  return With([&](TweenState& state) {
    // Taken before the interval is added: in a sequence of 3 seconds, an interval of 1 leaves the
    // append time at 3 and the length at 4. A tween joined next starts at 3, one appended next at
    // 4.
    AsSequence(state).lastAppendTime = state.loopDuration;
    state.loopDuration += std::max(seconds, 0.f);
  });
}

Tween Tween::AppendCallback(Action<> callback) const {
  return AppendInterval(0).With(
      [&](TweenState& state) { AsSequence(state).Insert(state.loopDuration, nullptr, callback); });
}

Tween Tween::InsertCallback(float time, Action<> callback) const {
  return With([&](TweenState& state) { AsSequence(state).Insert(time, nullptr, callback); });
}

Tween Tween::Play() const {
  return With([](TweenState& state) {
    // A tween that is already where its direction leads does not start.
    state.playing = state.backwards ? !state.IsAtStart() : !state.IsComplete();
    TweenState::WakeRoots();
  });
}

Tween Tween::Pause() const {
  return With([](TweenState& state) { state.playing = false; });
}

void Tween::PlayForward() const {
  With([](TweenState& state) { state.backwards = false; }).Play();
}

void Tween::PlayBackwards() const {
  With([](TweenState& state) { state.backwards = true; }).Play();
}

void Tween::Restart() const {
  // The state's `Rewind` also clears the direction and the delay waited so far, so the tween plays
  // forward after its full delay.
  With([](TweenState& state) {
    if (!KilledForItsFreedOwner(state)) state.Rewind();
  }).Play();
}

void Tween::Rewind() const {
  Pause().With([](TweenState& state) {
    if (!KilledForItsFreedOwner(state)) state.Rewind();
  });
}

void Tween::Complete(bool withCallbacks) const {
  With([&](TweenState& state) {
    // An endless tween has no end to jump to, and one already complete must not fire `onComplete`
    // again.
    if (KilledForItsFreedOwner(state) || state.loops == kForever || state.IsComplete()) return;
    state.JumpTo(state.Length(), withCallbacks);
  });
}

void Tween::Goto(float seconds, bool andPlay) const {
  With([&](TweenState& state) {
    if (KilledForItsFreedOwner(state)) return;
    // Set before the jump, because arriving at the end clears it; set afterwards, it would mark a
    // finished tween as playing.
    state.playing = andPlay;
    if (andPlay) TweenState::WakeRoots();
    state.JumpTo(std::max(seconds, 0.f), false);
  });
}

void Tween::Kill(bool complete) const {
  With([&](TweenState& state) {
    // Completing may already kill the tween through `autoKill`; the second kill then returns
    // early, and `onKill` fires once.
    if (complete) Complete();
    state.Kill();
  });
}

bool Tween::IsPlaying() const { return _state && _state->playing; }

bool Tween::IsBackwards() const { return _state && _state->backwards; }

bool Tween::IsComplete() const { return !_state || _state->IsComplete(); }

// Infinite for an endless tween.
float Tween::Duration() const { return _state ? static_cast<float>(_state->Length()) : 0; }

float Tween::Elapsed() const { return _state ? static_cast<float>(_state->Position()) : 0; }

Task<> Tween::WaitForCompletion() const { return WaitUntilSettled(*this); }

}  // namespace engine
