/*
 * Keeps one first-in, first-out queue for each priority and asks the ScreenManager to show the
 * head. PutInQueue starts a queue that was empty; after a head is removed, CheckQueue has to be
 * called for the next entry to show. The removing methods show nothing themselves.
 */
#include "game/ui/screens/manager/screen_queue_manager.h"

#include <algorithm>

#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

void ScreenQueueManager::PutInQueue(const ScreenInfo& screenInfo, Shared<IScreenData> screenData) {
  std::deque<QueuedScreenData>& queue = GetQueue(screenInfo.Priority);
  queue.push_back({screenInfo.Name, screenInfo.Priority, std::move(screenData), screenInfo});
  // A size of 1 means the new entry is the head. With 2 or more, an earlier entry still has its
  // turn and this one waits.
  if (queue.size() == 1) CheckQueue(screenInfo.Priority);
}

void ScreenQueueManager::RemoveFirstFromQueue(const ScreenInfo& screenInfo) {
  std::deque<QueuedScreenData>& queue = GetQueue(screenInfo.Priority);
  if (!queue.empty() && queue.front().Name == screenInfo.Name) queue.pop_front();
}

bool ScreenQueueManager::RemoveHead(const QueuedScreenData& entry) {
  std::deque<QueuedScreenData>& queue = GetQueue(entry.Priority);
  // The record is compared too, because the same screen can be queued twice in a row with
  // different records, and the second entry must not be dropped in place of the first.
  if (queue.empty() || queue.front().Name != entry.Name || queue.front().ScreenData != entry.ScreenData) return false;
  queue.pop_front();
  return true;
}

// Each priority is listed once, in ascending order, however many entries its queue lost.
std::vector<int> ScreenQueueManager::RemoveAll(std::string_view name) {
  std::vector<int> priorities;
  for (auto& [priority, queue] : _screensQueue) {
    if (std::erase_if(queue, [&](const QueuedScreenData& entry) { return entry.Name == name; }) > 0)
      priorities.push_back(priority);
  }
  return priorities;
}

void ScreenQueueManager::CheckQueue(int priority) {
  const std::deque<QueuedScreenData>& queue = GetQueue(priority);
  if (queue.empty() || _screenManager->IsScreenOpen(queue.front().Name)) return;
  // ShowQueued takes the entry by value, so the head may leave the queue while the task still
  // runs.
  _screenManager->ShowQueued(queue.front()).Forget();
}

int ScreenQueueManager::GetScreenCountInQueue(int priority, bool checkHigherOrder) const {
  int count = 0;
  for (const auto& [order, queue] : _screensQueue) {
    // With two entries at priority 0 and one at 10, asking for 0 gives 3 with checkHigherOrder and
    // 2 without.
    if (checkHigherOrder ? order >= priority : order == priority) count += static_cast<int>(queue.size());
  }
  return count;
}

bool ScreenQueueManager::ContainsInQueue(std::string_view name, int priority) const {
  const auto found = _screensQueue.find(priority);
  return found != _screensQueue.end() && std::ranges::count(found->second, name, &QueuedScreenData::Name) > 0;
}

const QueuedScreenData* ScreenQueueManager::NextAfter(const ScreenInfo& screenInfo) const {
  const auto found = _screensQueue.find(screenInfo.Priority);
  if (found == _screensQueue.end() || found->second.size() < 2) return nullptr;
  const std::deque<QueuedScreenData>& queue = found->second;
  // The pointer leads into the queue itself, so use it before the queue changes.
  return queue[0].Name == screenInfo.Name ? &queue[1] : nullptr;
}

}  // namespace torvane
