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
  /// Its place in the order of launching, which the walks keep.
  uint64_t launched = 0;
};

bool LaunchedEarlier(const Root& a, const Root& b) { return a.launched < b.launched; }

/// The roots that the walk reads: those playing, and those not yet read since they were launched, woken or found to
/// have lost their owner, in the order of launching.
PerApp<std::vector<Root>> roots;
/// The roots that the walk left paused, which are asleep: the walk reads nothing of them until something wakes the
/// tweens, which wakes them all, or a lifetime that the tweens watch changes, when it reads their owners' controls
/// and wakes those whose owners have gone. A crowded room keeps hundreds asleep, and most frames wake none.
PerApp<std::vector<Root>> asleep;
/// `wakes` as the asleep ones fell asleep, and `WatchedLifetimeChanges` of the tweens as their owners were last found
/// to last.
PerApp<uint64_t> asleepAt, ownersLastedAt;
/// Woken during a walk, launched before the one that woke them: the walk has passed their places, and puts them back
/// as it ends.
PerApp<std::vector<Root>> passed;
/// While a walk compacts the list, nobody else may reorder it.
bool walkingRoots = false;
/// Counts the calls of `WakeRoots`.
PerApp<uint64_t> wakes;
PerApp<uint64_t> launches;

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

/// Takes out of `asleep` those that wake now, in the order of launching: all of them once the tweens have been woken,
/// and those whose owners have gone once a lifetime that the tweens watch has changed.
std::vector<Root> TakeWoken() {
  std::vector<Root> woken;
  const uint64_t changes = detail::WatchedLifetimeChanges(detail::LifetimeWatch::Tweens);
  if (*asleepAt != *wakes) {
    woken = std::exchange(*asleep, {});
  } else if (*ownersLastedAt != changes) {
    std::erase_if(*asleep, [&](Root& root) {
      if (!detail::HasEndedWatching(root.owner, detail::LifetimeWatch::Tweens)) return false;
      woken.push_back(std::move(root));
      return true;
    });
  }
  *asleepAt = *wakes;
  *ownersLastedAt = changes;
  std::ranges::sort(woken, LaunchedEarlier);
  return woken;
}

/// Puts `woken` back among `list`'s roots from `first` on, in the order of launching.
void MergeInto(std::vector<Root>& list, size_t first, size_t last, std::vector<Root> woken) {
  if (woken.empty()) return;
  std::vector<Root> merged;
  merged.reserve(last - first + woken.size());
  std::ranges::merge(std::make_move_iterator(list.begin() + static_cast<std::ptrdiff_t>(first)),
                     std::make_move_iterator(list.begin() + static_cast<std::ptrdiff_t>(last)),
                     std::make_move_iterator(woken.begin()), std::make_move_iterator(woken.end()),
                     std::back_inserter(merged), LaunchedEarlier);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(first), list.begin() + static_cast<std::ptrdiff_t>(last));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(first), std::make_move_iterator(merged.begin()),
              std::make_move_iterator(merged.end()));
}

/// Brings into a walk those that its visit of the root launched at `launched` woke. Those launched later are read in
/// the same walk, as they would have been in their places: they join the roots not reached yet, `list`'s from
/// `scanned` to `count`. The others wait in `passed` for the walk's end. Answers how many joined.
size_t JoinWoken(std::vector<Root>& list, size_t scanned, size_t count, uint64_t launched) {
  std::vector<Root> woken = TakeWoken();
  if (woken.empty()) return 0;
  const auto later = std::ranges::upper_bound(woken, launched, {}, &Root::launched);
  std::vector<Root> after(std::make_move_iterator(later), std::make_move_iterator(woken.end()));
  woken.erase(later, woken.end());
  const size_t joined = after.size();
  MergeInto(list, scanned, count, std::move(after));
  MergeInto(*passed, 0, passed->size(), std::move(woken));
  return joined;
}

void Fire(const Action<>& callback) { Guarded(callback, "Tween callback"); }

}  // namespace

Tween TweenState::Launch(Shared<TweenState> state) {
  TweenState* const launched = state.Get();
  roots->push_back({state, launched, nullptr, ++*launches});
  return Tween(std::move(state));
}

std::vector<Shared<TweenState>> TweenState::Roots() {
  if (!walkingRoots) {
    std::erase_if(*roots, [](const Root& root) { return !IsRoot(root); });
    std::erase_if(*asleep, [](const Root& root) { return !IsRoot(root); });
  }
  std::vector<const Root*> living;
  for (const std::vector<Root>* list : {&*roots, &*asleep, &*passed}) {
    for (const Root& root : *list) {
      if (IsRoot(root)) living.push_back(&root);
    }
  }
  std::ranges::sort(living, [](const Root* a, const Root* b) { return a->launched < b->launched; });
  std::vector<Shared<TweenState>> handles;
  handles.reserve(living.size());
  for (const Root* root : living) handles.push_back(root->handle);
  return handles;
}

// The frame's update walks a thousand tweens in a crowded room, most of them asleep: one pass over those awake, where
// a copy of the list and a pass to prune it would each touch every state again.
void TweenState::ForEachRoot(const std::function<void(TweenState&)>& visit) {
  if (walkingRoots) {
    for (const Shared<TweenState>& state : Roots()) {
      if (IsRoot(*state)) visit(*state);
    }
    return;
  }
  std::vector<Root>& list = *roots;
  MergeInto(list, 0, list.size(), TakeWoken());
  size_t count = list.size();
  size_t kept = 0, scanned = 0;
  // What lies between the kept ones and those not reached yet is pruned or moved: also if `visit` throws.
  const ScopeGuard compact([&] {
    walkingRoots = false;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.begin() + static_cast<std::ptrdiff_t>(scanned));
    MergeInto(list, 0, list.size(), std::exchange(*passed, {}));
  });
  walkingRoots = true;
  while (scanned < count) {
    const size_t next = scanned++;
    if (!IsRoot(list[next])) continue;
    // Moved, not copied: a `Roots()` asked for from inside `visit` must not list it twice.
    if (kept != next) list[kept] = std::exchange(list[next], {});
    const size_t place = kept++;
    // The list owns it until the walk has ended, wherever `visit` moves the list by launching tweens.
    TweenState& state = *list[place].state;
    const uint64_t launched = list[place].launched;
    visit(state);
    count += JoinWoken(list, scanned, count, launched);
    if (state.playing || !IsRoot(state)) continue;
    // By index: `visit` may have launched tweens, and so moved the lists. Its owner is read now, so that the tweens
    // watch its lifetime while it sleeps; one that `visit` ended is read again by the next walk, which kills it.
    Root& paused = list[place];
    paused.owner = state.owner.IsEmpty() ? nullptr : state.owner.GetControl();
    if (detail::HasEndedWatching(paused.owner, detail::LifetimeWatch::Tweens)) continue;
    asleep->push_back(std::exchange(paused, {}));
    --kept;
  }
}

void TweenState::WakeRoots() { ++*wakes; }

TweenState::TweenState(Ref<Object> owner, float loopDuration, Ease ease)
    : owner(std::move(owner)), loopDuration(loopDuration > 0 ? loopDuration : 0), ease(ease) {}

double TweenState::Length() const {
  return loops == Tween::kForever ? std::numeric_limits<double>::infinity() : loopDuration * loops;
}

// As `HasLifetimeEnded`, but from the owner's control and those of its scopes alone: the frame's walk asks it of every
// tween that it reads, a paused one too until it falls asleep, whose owner nothing else may read.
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
