/*
 * Keeps an event's closures in a counted block, which a raise shares while it walks them. Changes
 * go through `Edit`, so a running raise keeps the list it began with.
 */
#include "engine/base/event.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine::detail {

ClosureList& EventCore::Edit() {
  // A second holder is a raise's snapshot, so the change goes to a copy.
  if (!_listeners || _listeners->holders > 1) {
    CountedPtr copy(new Listeners);
    if (_listeners) copy->closures = _listeners->closures;
    _listeners = std::move(copy);
  }
  return _listeners->closures;
}

void EventCore::Add(CountedPtr<Closure> closure) {
  if (!closure) return;
  auto& closures = Edit();
  // Dropping the dead only when the list would grow keeps subscribing cheap and the list bounded.
  if (closures.size() == closures.capacity()) {
    closures.erase_if([](const auto& entry) { return !entry->owner.IsAlive(); });
  }
  closures.push_back(std::move(closure));
}

void EventCore::RemoveLast(const Closure& like) {
  if (!_listeners) return;
  // Backwards, to find the latest match first; without a match nothing is copied.
  for (auto i = std::ssize(_listeners->closures) - 1; i >= 0; --i) {
    if (!_listeners->closures[i]->IsSameAs(like)) continue;
    auto& closures = Edit();
    // An index still fits after `Edit` has swapped in a copy, where an iterator would not.
    closures.erase(closures.begin() + i);
    return;
  }
}

void EventCore::UnsubscribeAll(const Owner& owner) {
  if (_listeners) Edit().erase_if([&](const auto& entry) { return entry->owner == owner; });
}

void EventCore::LogListenerFailure() { LogException("an event listener"); }

bool EventCore::HasListeners() const {
  return _listeners &&
         std::ranges::any_of(_listeners->closures, [](const auto& entry) { return entry->owner.IsAlive(); });
}

}  // namespace engine::detail
