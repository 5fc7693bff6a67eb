#pragma once

#include "engine/async/task.h"
#include "game/prelude.h"

namespace torvane {

/// The player's inbox on the server.
class IGlobalNotifications {
 public:
  virtual ~IGlobalNotifications() = default;
  virtual Task<> QueryNotificationsAsync() = 0;
};

/// Nothing writes to the inbox yet.
class NakamaGlobalNotifications final : public Object, public virtual IGlobalNotifications {
 public:
  Task<> QueryNotificationsAsync() override { return {}; }
};

}  // namespace torvane
