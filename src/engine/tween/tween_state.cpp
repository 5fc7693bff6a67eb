#include "engine/tween/tween_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/log.h"
#include "engine/base/per_app.h"
#include "engine/base/scope_guard.h"

namespace engine {
namespace {

/// Frame times add up with rounding errors; a tween this close to a moment has reached it.
constexpr double kTimeTolerance = 1e-6;

/// A tween that plays by itself, and the state that it owns, so that the frame's walk reads the state's first line
/// alone and not its control as well: a crowded room keeps a thousand.
struct Root {
  Shared<TweenState> handle;
  TweenState* state;
  /// Its owner's, or null, once the walk has left it paused; held by the state's own `owner`.
  detail::Control* owner = nullptr;
};

/// What the walk reads of a root that it left paused, which is then asleep: the walk reads nothing else of it, nor
/// of its owner, until something wakes the tweens or a lifetime that the tweens watch changes, and then only its
/// owner's control. Apart from the roots, in step with them, so that hundreds asleep take a few lines to pass over.
struct Nap {
  /// One more than `wakes` when the walk left it paused, or 0.
  uint64_t asleepAt = 0;
  /// `WatchedLifetimeChanges` of the tweens when its owner was last found to last, or `kOwnerUnread`.
  uint64_t ownerLastedAt = kOwnerUnread;

  static constexpr uint64_t kOwnerUnread = UINT64_MAX;
};

PerApp<std::vector<Root>> roots;
PerApp<std::vector<Nap>> naps;
/// While a walk compacts the list, nobody else may reorder it.
bool walkingRoots = false;
/// Counts the calls of `WakeRoots`.
PerApp<uint64_t> wakes;

bool IsRoot(const TweenState& state) { return !state.IsKilled() && !state.nested; }
/// Those that a walk has moved on leave an empty entry behind until it ends.
bool IsRoot(const Root& root) { return root.state && IsRoot(*root.state); }

/// Whether the owner whose control this is, or one of its scopes, has ended.
bool HasEnded(const detail::Control* owner) {
  for (const detail::Control* link = owner; link; link = detail::DetailsOf(link).scope) {
    if (!link->IsAlive()) return true;
    if (!link->IsScoped()) return false;
  }
  return false;
}

/// Whether an asleep tween's owner still lasts. A crowded room keeps hundreds of tweens asleep, one or more on each
/// monster, whose owners' controls lie far apart: each is read once, and then again only after a lifetime that such a
/// read has watched has ended or changed its scope.
bool OwnerLasts(Nap& nap, const Root& root) {
  const uint64_t changes = detail::WatchedLifetimeChanges(detail::LifetimeWatch::Tweens);
  if (nap.ownerLastedAt == changes) return true;
  if (detail::HasEndedWatching(root.owner, detail::LifetimeWatch::Tweens)) return false;
  nap.ownerLastedAt = changes;
  return true;
}

void Fire(const Action<>& callback) { Guarded(callback, "Tween callback"); }

}  // namespace

Tween TweenState::Launch(Shared<TweenState> state) {
  TweenState* const launched = state.Get();
  roots->push_back({state, launched});
  naps->emplace_back();
  return Tween(std::move(state));
}

std::vector<Shared<TweenState>> TweenState::Roots() {
  if (!walkingRoots) {
    size_t kept = 0;
    for (size_t i = 0; i < roots->size(); ++i) {
      if (!IsRoot((*roots)[i])) continue;
      (*roots)[kept] = std::move((*roots)[i]);
      (*naps)[kept++] = (*naps)[i];
    }
    roots->resize(kept);
    naps->resize(kept);
  }
  std::vector<Shared<TweenState>> living;
  for (const Root& root : *roots) {
    if (IsRoot(root)) living.push_back(root.handle);
  }
  return living;
}

// The frame's update walks a thousand tweens in a crowded room: one pass over them, where a copy of the list and a
// pass to prune it would each touch every state again.
void TweenState::ForEachRoot(const std::function<void(TweenState&)>& visit) {
  if (walkingRoots) {
    for (const Shared<TweenState>& state : Roots()) {
      if (IsRoot(*state)) visit(*state);
    }
    return;
  }
  std::vector<Root>& list = *roots;
  std::vector<Nap>& sleep = *naps;
  const size_t count = list.size();
  size_t kept = 0, scanned = 0;
  // What lies between the kept ones and those not reached yet is pruned or moved: also if `visit` throws.
  const ScopeGuard compact([&] {
    walkingRoots = false;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.begin() + static_cast<std::ptrdiff_t>(scanned));
    sleep.erase(sleep.begin() + static_cast<std::ptrdiff_t>(kept),
                sleep.begin() + static_cast<std::ptrdiff_t>(scanned));
  });
  walkingRoots = true;
  while (scanned < count) {
    const size_t next = scanned++;
    // Afresh for each, since `visit` may wake them.
    const uint64_t woken = *wakes + 1;
    // One asleep is kept unread, as it was when last read, for as long as its owner lasts (one killed meanwhile leaves
    // the list once it is read again).
    const bool asleep = sleep[next].asleepAt == woken && OwnerLasts(sleep[next], list[next]);
    if (!asleep && !IsRoot(list[next])) continue;
    // Moved, not copied: a `Roots()` asked for from inside `visit` must not list it twice.
    if (kept != next) {
      list[kept] = std::exchange(list[next], {});
      sleep[kept] = sleep[next];
    }
    const size_t place = kept++;
    if (asleep) continue;
    // The list owns it until the walk has ended, wherever `visit` moves the list by launching tweens.
    TweenState& state = *list[place].state;
    visit(state);
    if (state.playing || !IsRoot(state)) continue;
    // By index: `visit` may have launched tweens, and so moved the lists.
    list[place].owner = state.owner.IsEmpty() ? nullptr : state.owner.GetControl();
    sleep[place] = {.asleepAt = *wakes + 1};
  }
}

void TweenState::WakeRoots() { ++*wakes; }

TweenState::TweenState(Ref<Object> owner, float loopDuration, Ease ease)
    : owner(std::move(owner)), loopDuration(loopDuration > 0 ? loopDuration : 0), ease(ease) {}

double TweenState::Length() const {
  return loops == Tween::kForever ? std::numeric_limits<double>::infinity() : loopDuration * loops;
}

// As `HasLifetimeEnded`, but from the owner's control and those of its scopes alone: the frame's walk asks it of every
// tween, also of those that wait paused, whose owners nothing else reads.
bool TweenState::HasLostOwner() const { return !owner.IsEmpty() && HasEnded(owner.GetControl()); }

void TweenState::Advance(float deltaTime) {
  if (backwards) return Seek(_position - deltaTime, {.forward = false});

  if (_waited < delay) {
    _waited += deltaTime;
    if (_waited < delay) return;
    deltaTime = _waited - delay;
  }
  Seek(_position + deltaTime, {});
}

void TweenState::Rewind() {
  _waited = 0;
  backwards = false;
  if (_underWay) Seek(0, {.forward = false, .withCallbacks = false});
}

void TweenState::JumpTo(double position, bool withCallbacks) {
  _waited = delay;
  Seek(position, {.forward = position >= _position, .withCallbacks = withCallbacks});
}

void TweenState::Kill() {
  if (IsDestroyed()) return;
  _killed = true;
  MarkDestroyed();
  Fire(onKill);
}

void TweenState::Seek(double position, Move move) {
  const int moves = ++_moves;
  if (!std::exchange(_begun, true)) {
    Begin();
    if (move.withCallbacks) Fire(onStart);
    if (WasInterrupted(moves)) return;
  }

  const bool atEnd = move.forward && position >= Length() - kTimeTolerance;
  const bool atStart = !move.forward && position <= kTimeTolerance;
  _position = atEnd ? Length() : atStart ? 0 : position;
  _underWay = true;
  _atEnd = false;

  const double loopsDone = loopDuration > 0 ? _position / loopDuration : 0;
  const int lastLoop =
      atEnd || (loops != Tween::kForever && loopsDone >= loops) ? loops - 1 : static_cast<int>(loopsDone);
  if (!CrossLoops(lastLoop, move)) return;
  ShowLoop(atEnd ? 1 : loopsDone - lastLoop, move);
  if (WasInterrupted(moves)) return;
  if (move.withCallbacks || !nested) Fire(onUpdate);
  if (WasInterrupted(moves) || !(atEnd || atStart)) return;
  Arrive(move);
}

bool TweenState::CrossLoops(int lastLoop, Move move) {
  const int moves = _moves;
  while (_loop != lastLoop) {
    const bool forward = lastLoop > _loop;
    ShowLoop(forward ? 1 : 0, {forward, move.withCallbacks});
    if (move.withCallbacks && !WasInterrupted(moves)) Fire(onStepComplete);
    if (WasInterrupted(moves)) return false;
    if (loopType == LoopType::Restart) ShowLoop(forward ? 0 : 1, {.forward = !forward, .withCallbacks = false});
    _loop += forward ? 1 : -1;
  }
  return true;
}

void TweenState::ShowLoop(double fraction, Move move) {
  if (loopType == LoopType::Yoyo && _loop % 2 == 1) {
    fraction = 1 - fraction;
    move.forward = !move.forward;
  }
  const auto t = static_cast<float>(fraction);
  Show(curve ? curve(t) : EvaluateEase(ease, t), move);
}

void TweenState::Arrive(Move move) {
  const int moves = _moves;
  playing = false;
  _atEnd = _underWay = move.forward;
  if (nested && !move.withCallbacks) return;
  if (!move.forward) return Fire(onRewind);

  Fire(onStepComplete);
  if (!WasInterrupted(moves)) Fire(onComplete);
  if (!WasInterrupted(moves) && autoKill && !nested && !playing) Kill();
}

void SequenceState::Insert(double time, Shared<TweenState> tween, Action<> callback) {
  time = std::max(time, 0.0);
  if (tween) {
    tween->nested = true;
    WakeRoots();
    if (tween->loops == Tween::kForever) tween->loops = 1;
    time += std::exchange(tween->delay, 0);
  }
  loopDuration = std::max(loopDuration, time + (tween ? tween->Length() : 0));
  const auto place = std::ranges::upper_bound(_items, time, {}, &Item::start);
  _items.insert(place, {time, std::move(tween), std::move(callback)});
}

void SequenceState::Show(float progress, Move move) {
  const int moves = _moves;
  const size_t count = _items.size();
  for (size_t i = 0; i < count && !WasInterrupted(moves); ++i) {
    ShowItem(_items[move.forward ? i : count - 1 - i], progress * loopDuration, progress >= 1, move);
  }
}

void SequenceState::ShowItem(Item& item, double time, bool atEnd, Move move) {
  const double local = time - item.start;
  if (item.tween.IsEmpty()) {
    const bool crosses =
        move.forward ? !item.passed && local >= -kTimeTolerance : item.passed && local <= kTimeTolerance;
    if (!crosses) return;
    item.passed = move.forward;
    if (move.withCallbacks) Fire(item.callback);
    return;
  }

  if (!item.tween || item.tween->HasLostOwner()) return;
  TweenState& tween = *item.tween;
  const bool touched = move.forward ? !tween.IsComplete() && local >= -kTimeTolerance
                                    : !tween.IsAtStart() && local <= tween.Length() + kTimeTolerance;
  if (touched) tween.Seek(atEnd && move.forward ? tween.Length() : std::max(local, 0.0), move);
}

}  // namespace engine
