#pragma once

#include "engine/async/task.h"
#include "engine/base/date_time.h"
#include "services/journal.h"

namespace services {

/// Names and values, in order.
using EventParameters = engine::Json::Object;

/// The main analytics service: named events and user properties. Crash reports and remote config start with it.
class IEventService {
 public:
  virtual ~IEventService() = default;

  /// Checks that the service can run on this device. The result is what is missing, if anything.
  virtual engine::Task<std::optional<std::string>> Start(bool verbose) = 0;
  virtual engine::Task<std::string> GetInstallationId() = 0;
  virtual void SetCollectionEnabled(bool isEnabled) = 0;
  /// The silence after which the next event begins a new session.
  virtual void SetSessionTimeout(engine::TimeSpan timeout) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void LogEvent(const std::string& name, EventParameters parameters) = 0;
};

/// Writes `analytics/events.jsonl`.
class LocalEventService : public engine::Object, public IEventService {
 public:
  engine::Task<std::optional<std::string>> Start(bool verbose) override { return {}; }
  engine::Task<std::string> GetInstallationId() override;
  void SetCollectionEnabled(bool isEnabled) override { _journal.SetEnabled(isEnabled); }
  void SetSessionTimeout(engine::TimeSpan timeout) override { _sessionTimeout = timeout; }
  void SetUserId(const std::string& userId) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void LogEvent(const std::string& name, EventParameters parameters) override;

 private:
  Journal _journal{"events"};
  engine::TimeSpan _sessionTimeout = engine::TimeSpan::FromMinutes(30);
  engine::DateTime _lastEventTime;
};

}  // namespace services
