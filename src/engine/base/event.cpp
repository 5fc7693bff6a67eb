#include "engine/base/event.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine::detail {

ClosureList& ClosureList::operator=(const ClosureList& other) {
  if (this == &other) return *this;
  Shrink(0);
  for (const Item& item : other) push_back(item);
  return *this;
}

void ClosureList::push_back(Item item) {
  if (_size < kInline) {
    _inline[_size++] = std::move(item);
    return;
  }
  if (_size == kInline) {
    _more.reserve(2 * kInline);
    for (Item& moved : _inline) _more.push_back(std::exchange(moved, {}));
  }
  _more.push_back(std::move(item));
  ++_size;
}

void ClosureList::erase(const Item* at) {
  Item* const first = begin() + (at - begin());
  std::move(first + 1, end(), first);
  Shrink(_size - 1);
}

void ClosureList::Shrink(size_t count) {
  if (count >= _size) return;
  if (IsInline()) {
    for (size_t i = count; i < _size; ++i) _inline[i] = {};
  } else if (count <= kInline) {
    for (size_t i = 0; i < count; ++i) _inline[i] = std::move(_more[i]);
    _more.clear();
  } else {
    _more.resize(count);
  }
  _size = count;
}

ClosureList& EventCore::Edit() {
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
  for (auto i = std::ssize(_listeners->closures) - 1; i >= 0; --i) {
    if (!_listeners->closures[i]->IsSameAs(like)) continue;
    auto& closures = Edit();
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
