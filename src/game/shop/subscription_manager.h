#pragma once

#include "engine/base/object.h"
#include "game/prelude.h"

namespace torvane {

/// The subscriptions that the player has bought.
class SubscriptionManager : public Object {
 public:
  /// The extra gold of a run, in percent.
  int GetGoldBonusFromActiveSubscriptions() const { return 0; }
};

}  // namespace torvane
