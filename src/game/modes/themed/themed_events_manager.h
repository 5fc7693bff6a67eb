#pragma once

#include "engine/base/time_span.h"
#include "game/quests/triggers/i_quests_manager.h"

namespace torvane {

/// One themed event, which keeps quests of its own.
class ThemedEventManager : public Object, public virtual IQuestsManager {
 public:
  /// Zero before the event has started.
  TimeSpan GetElapsedEventTime() const { return {}; }
};

/// The enabled themed events, by id.
class ThemedEventsManager : public Object {
 public:
  OrderedMap<std::string, Shared<ThemedEventManager>> Managers;
};

}  // namespace torvane
