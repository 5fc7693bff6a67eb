/*
 * Queues callbacks under a lock, then runs them in batches in the order in which they came.
 */
#include "game/core/tasks/dispatcher.h"

#include "engine/base/log.h"
#include "game/core/object_caches.h"

namespace torvane {

void Dispatcher::Invoke(std::function<void()> fn) {
  const std::lock_guard lock(_mutex);
  _pending.push_back(std::move(fn));
}

void Dispatcher::InvokePending() {
  const auto batch = ListCached<std::function<void()>>::GetInstance();
  {
    const std::lock_guard lock(_mutex);
    // The swap empties the queue, and the lock ends before any callback runs, so a callback may
    // itself call Invoke without a deadlock.
    batch->List.swap(_pending);
  }
  for (const auto& callback : batch->List) Guarded(callback, "Dispatcher");
  // Clearing the list destroys the callbacks and what they captured, here on the thread that ran
  // them.
  batch->PushToCache();
}

}  // namespace torvane
