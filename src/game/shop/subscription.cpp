/*
 * Lists the saved fields of a subscription and of the lot terms that it extends, with dates as raw
 * ticks.
 */
#include "game/shop/subscription.h"

#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(SubscriptionLotParams);
TORVANE_TYPE(Subscription);

void SubscriptionLotParams::Describe(Archive& archive) {
  archive.Field("DailyChest", DailyChest, {.jsonName = "daily_chest"});
  archive.Field("GoldBonus", GoldBonus, {.jsonName = "gold_bonus"});
}

void Subscription::Describe(Archive& archive) {
  // Without the base call the chest and the gold bonus would be missing from the save.
  SubscriptionLotParams::Describe(archive);
  TORVANE_FIELDS(archive, _beginDate, _endDate, _dailyChestLastOpenDate, ProductId, Title);
}

}  // namespace torvane
