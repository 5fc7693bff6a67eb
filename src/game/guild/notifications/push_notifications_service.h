#pragma once

#include "game/prelude.h"

namespace torvane {

/// Reminders that reach the player outside the game.
class IPushNotificationsService {
 public:
  virtual ~IPushNotificationsService() = default;

  virtual void Initialize() = 0;
  virtual void RemoveAllDeliveredNotifications() = 0;
  virtual void CancelAllScheduledNotifications() = 0;
};

/// Nothing is scheduled yet.
class PushNotificationsService final : public Object, public virtual IPushNotificationsService {
 public:
  void Initialize() override {}
  void RemoveAllDeliveredNotifications() override {}
  void CancelAllScheduledNotifications() override {}
};

}  // namespace torvane
