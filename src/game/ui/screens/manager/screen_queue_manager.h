#pragma once

#include <deque>
#include <map>
#include <vector>

#include "game/ui/screens/catalogue/screen_info.h"
#include "game/ui/screens/screen_data.h"

namespace torvane {

class ScreenManager;

/// A screen that waits for its turn.
struct QueuedScreenData {
  std::string Name;
  int Priority = 0;
  Shared<IScreenData> ScreenData;
  torvane::ScreenInfo ScreenInfo;
};

/// One queue of screens for each priority, each moving on by itself. The head of a queue is the screen that is being
/// shown; it leaves when that closes.
class ScreenQueueManager {
 public:
  explicit ScreenQueueManager(Ref<ScreenManager> screenManager) : _screenManager(std::move(screenManager)) {}

  std::deque<QueuedScreenData>& GetQueue(int priority) { return _screensQueue[priority]; }
  void PutInQueue(const ScreenInfo& screenInfo, Shared<IScreenData> screenData);
  /// Only if the head of that priority's queue is this screen.
  void RemoveFirstFromQueue(const ScreenInfo& screenInfo);
  /// Only if the head of its queue is still this entry, of the same screen and record. Tells whether it was.
  bool RemoveHead(const QueuedScreenData& entry);
  /// Every entry of this screen, from every queue. Tells the priorities of the queues that lost one.
  std::vector<int> RemoveAll(std::string_view name);
  void ClearQueue(int priority) { GetQueue(priority).clear(); }
  void Clear() { _screensQueue.clear(); }
  /// Shows the head, unless its screen is open.
  void CheckQueue(int priority);

  bool IsQueueEmpty(int priority, bool checkHigherOrder) const {
    return GetScreenCountInQueue(priority, checkHigherOrder) == 0;
  }
  int GetScreenCountInQueue(int priority, bool checkHigherOrder) const;
  bool ContainsInQueue(std::string_view name, int priority) const;
  /// The entry after this screen's, if this screen heads its queue.
  const QueuedScreenData* NextAfter(const ScreenInfo& screenInfo) const;

 private:
  std::map<int, std::deque<QueuedScreenData>> _screensQueue;
  Ref<ScreenManager> _screenManager;
};

}  // namespace torvane
