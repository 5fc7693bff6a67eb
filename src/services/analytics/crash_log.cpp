/*
 * Collects custom keys and recent messages in memory and writes them out with each recorded
 * exception. Every method here holds the one mutex, which is not recursive, so none may call
 * another.
 */
#include "services/analytics/crash_log.h"

namespace services {
namespace {

constexpr size_t kMaxBreadcrumbs = 64;

}  // namespace

void LocalCrashLog::SetCollectionEnabled(bool isEnabled) {
  const std::lock_guard lock(_mutex);
  _journal.SetEnabled(isEnabled);
}

void LocalCrashLog::SetCustomKey(const std::string& key, const std::string& value) {
  const std::lock_guard lock(_mutex);
  _keys[key] = value;
}

void LocalCrashLog::Log(const std::string& message) {
  const std::lock_guard lock(_mutex);
  // With 64 messages held, the oldest leaves before the new one enters.
  if (_breadcrumbs.size() == kMaxBreadcrumbs) _breadcrumbs.pop_front();
  _breadcrumbs.push_back(message);
}

void LocalCrashLog::RecordException(const std::string& description) {
  const std::lock_guard lock(_mutex);
  // Keys and breadcrumbs are not cleared, so later reports repeat them.
  _journal.Write("exception", {{"description", description},
                               {"keys", _keys},
                               {"breadcrumbs", engine::Json::Array(_breadcrumbs.begin(), _breadcrumbs.end())}});
}

}  // namespace services
