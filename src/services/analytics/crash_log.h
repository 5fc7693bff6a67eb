#pragma once

#include <deque>
#include <mutex>

#include "engine/base/object.h"
#include "services/journal.h"

namespace services {

/// The crash-report service. It may be called from any thread.
class ICrashLog {
 public:
  virtual ~ICrashLog() = default;

  virtual void SetCollectionEnabled(bool isEnabled) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
  /// Leaves a breadcrumb, which goes out with the next report.
  virtual void Log(const std::string& message) = 0;
  /// Reports an exception that the game survived.
  virtual void RecordException(const std::string& description) = 0;
};

/// Writes each report, with the latest breadcrumbs, to `analytics/crashes.jsonl`.
class LocalCrashLog : public engine::Object, public ICrashLog {
 public:
  void SetCollectionEnabled(bool isEnabled) override;
  void SetUserId(const std::string& userId) override { SetCustomKey("user_id", userId); }
  void SetCustomKey(const std::string& key, const std::string& value) override;
  void Log(const std::string& message) override;
  void RecordException(const std::string& description) override;

 private:
  std::mutex _mutex;
  Journal _journal{"crashes"};
  engine::Json _keys = engine::Json::Object();
  std::deque<std::string> _breadcrumbs;
};

}  // namespace services
