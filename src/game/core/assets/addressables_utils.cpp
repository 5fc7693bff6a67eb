/*
 * Releases, reports on and waits for asset handles, and waits for named groups of tasks under a
 * time limit. Faults are mostly turned into log lines or returned text, so callers must read the
 * result to learn of a failure. Both waits poll, passing progress to a callback as they go.
 */
#include "game/core/assets/addressables_utils.h"

#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/base/format.h"
#include "engine/base/log.h"

namespace torvane::AddressablesUtils {

void ReleaseHandle(const AssetHandle& handle) {
  // A handle that is still loading or has failed is left alone.
  if (handle.Status() != AssetStatus::Succeeded) return;
  try {
    handle.Release();
  } catch (const std::exception& error) {
    LogError("[AA] Failed release handle : {}", DescribeException(error));
  }
}

// Empty for a valid handle, so a caller can test the text itself.
std::string LogAboutInvalidHandle(const AssetHandle& handle) {
  if (handle.IsValid()) return {};
  return fmt::format("Status :{}, Exception: {}", handle.Status(), handle.OperationException());
}

void DebugHandleStatus(const AssetHandle& handle, std::string_view logPrefix) {
  const DownloadStatus download = handle.GetDownloadStatus();
  LogInfo(
      "{} {} , Download status- {} .", logPrefix,
      Format("Is valid handle:{0} {1} , percents :{2}", handle.DebugName(), handle.IsValid(), handle.PercentComplete()),
      Format("Download percents: {0}, isDone: {1}, total Bytes: {2}", download.Percent, download.IsDone,
             download.TotalBytes));
}

// Finishing says nothing of success: the caller has to look at the handle's status. An invalid
// handle returns at once, without a tick.
Task<> SafeAwait(AssetHandle handle, Action<float> onEachTick) {
  if (!handle.IsValid()) co_return;
  co_await WaitUntil([&] {
    // Checked again on each poll, as the handle may lose its validity during the wait.
    if (handle.IsValid()) onEachTick(handle.PercentComplete());
    return handle.IsDone();
  });
}

// The first string reports groups that completed, the second what went wrong; an empty second
// string means that every group succeeded in time.
Task<std::pair<std::string, std::string>> WaitTaskTypesWithCTSAsync(std::vector<TaskGroup> tasks, float timeOutSecs,
                                                                    std::string logPrefix,
                                                                    Action<float> onPercentsComplete) {
  const float startTime = Time::UnscaledNow();
  std::vector<bool> finished(tasks.size());
  std::string completed;
  std::string failed;

  const auto countFinished = [&] {
    const float elapsed = Time::UnscaledNow() - startTime;
    for (size_t i = 0; i < tasks.size(); ++i) {
      // Each group is counted once. One with no tasks counts as finished immediately.
      if (finished[i] || !std::ranges::all_of(tasks[i].second, &Task<>::IsCompleted)) continue;
      finished[i] = true;
      // Groups found done with no time elapsed are counted but left out of the report.
      if (elapsed > 0) completed += Format("[{0}] Completed tasks {1},time: {2}\n", logPrefix, tasks[i].first, elapsed);
    }
    return static_cast<size_t>(std::count(finished.begin(), finished.end(), true));
  };

  try {
    for (size_t count = countFinished(); count < tasks.size(); count = countFinished()) {
      // With one of four groups finished this passes 0.25. The loop ends once all are finished, so
      // 1 is not passed from here.
      onPercentsComplete(static_cast<float>(count) / static_cast<float>(tasks.size()));
      // Reached only while a group is unfinished, so groups that all finish by a late frame are
      // not timed out.
      if (Time::UnscaledNow() > startTime + timeOutSecs) {
        failed += fmt::format("[{}] Canceled with time out\n", logPrefix);
        break;
      }
      co_await WaitForEndOfFrame();
    }
  } catch (const std::exception& error) {
    failed += fmt::format("[{}] Canceled with exception: {}\n", logPrefix, DescribeException(error));
  }

  // Finishing is not succeeding, so success is tested separately. After a timeout this also names
  // the groups still running.
  for (const auto& [type, group] : tasks) {
    if (!std::ranges::all_of(group, &Task<>::IsSucceeded)) {
      failed += fmt::format("[{}] Failed task type: {}\n", logPrefix, type);
    }
  }
  co_return std::pair(completed, failed);
}

}  // namespace torvane::AddressablesUtils
