#pragma once

#include "engine/base/object.h"
#include "game/prelude.h"

namespace torvane {

class ITimeManager;
class SaveGame;
class Subscription;

/// The subscriptions that the player has bought.
class SubscriptionManager : public Object {
 public:
  /// The extra gold of a run, in percent: the sum over the active subscriptions.
  int GetGoldBonusFromActiveSubscriptions() const;
  /// A run's gold with that bonus, the extra rounded down, as the run's end credits it and its result shows it.
  int AddGoldBonus(int gold) const;
  /// Those whose days include now, in the order they were bought.
  std::vector<Shared<Subscription>> FindActiveSubscriptions() const;

 private:
  Inject<SaveGame> _saveGame;
  Inject<ITimeManager> _timeManager;
};

}  // namespace torvane
