/*
 * Lists the fields that the save keeps, the last view's time as raw ticks.
 */
#include "game/shop/shop_lot_watched_ads_info.h"

#include "engine/serial/properties.h"

namespace torvane {

TORVANE_TYPE(ShopLotWatchedAdsInfo);

void ShopLotWatchedAdsInfo::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, ProductId, Amount, _lastViewedTime);
}

}  // namespace torvane
