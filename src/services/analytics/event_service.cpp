/*
 * Writes analytics calls to a journal and marks a new session when events have paused for too
 * long.
 */
#include "services/analytics/event_service.h"

#include "services/local_identity.h"

namespace services {

using namespace engine;

Task<std::string> LocalEventService::GetInstallationId() { co_return LocalIdentity("installation"); }

void LocalEventService::SetUserId(const std::string& userId) { _journal.Write("user_id", {{"value", userId}}); }

void LocalEventService::SetUserProperty(const std::string& name, const std::string& value) {
  _journal.Write("user_property", {{"name", name}, {"value", value}});
}

void LocalEventService::LogEvent(const std::string& name, EventParameters parameters) {
  const DateTime now = DateTime::UtcNow();
  // The gap runs from the previous event, not from the session's start. With a timeout of 30
  // minutes, events at 0, 20 and 40 minutes share a session, and one at 71 begins another.
  if (now - std::exchange(_lastEventTime, now) > _sessionTimeout) _journal.Write("session_start");
  _journal.WriteEvent(name, std::move(parameters));
}

}  // namespace services
