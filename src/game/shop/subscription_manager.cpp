/*
 * Finds the saved subscriptions that are active now, adds up their gold bonuses and applies the
 * sum to an amount of gold. Nothing is cached, so each call reads the save and the clock again.
 */
#include "game/shop/subscription_manager.h"

#include <limits>

#include "game/save/save_game.h"
#include "game/server/time/i_time_manager.h"
#include "game/shop/subscription.h"

namespace torvane {

int SubscriptionManager::GetGoldBonusFromActiveSubscriptions() const {
  int bonus = 0;
  for (const Shared<Subscription>& subscription : FindActiveSubscriptions()) bonus += subscription->GoldBonus;
  return bonus;
}

int SubscriptionManager::AddGoldBonus(int gold) const {
  const int bonusPercent = GetGoldBonusFromActiveSubscriptions();
  if (bonusPercent <= 0 || gold <= 0) return gold;
  // The product is taken in 64 bits, as it could overflow an int. 150 gold at 15 percent gives 150
  // + 22 = 172.
  const int64_t withBonus = gold + int64_t{gold} * bonusPercent / 100;
  return static_cast<int>(std::min<int64_t>(withBonus, std::numeric_limits<int>::max()));
}

std::vector<Shared<Subscription>> SubscriptionManager::FindActiveSubscriptions() const {
  std::vector<Shared<Subscription>> active;
  if (_saveGame->Subscriptions.empty()) return active;
  const DateTime now = _timeManager->GetServerOrClientDateTimeNow();
  for (const Shared<Subscription>& subscription : _saveGame->Subscriptions) {
    // Both ends count as active, the very moment of the end date included.
    if (subscription->BeginDate() <= now && subscription->EndDate() >= now) active.push_back(subscription);
  }
  return active;
}

}  // namespace torvane
