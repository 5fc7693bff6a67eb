#pragma once

#include "engine/base/date_time.h"
#include "game/prelude.h"

namespace torvane {

/// The videos watched to pay for one shop product. Part of the save.
class ShopLotWatchedAdsInfo : public Object {
 public:
  void Describe(Archive& archive) override;
  Shared<ShopLotWatchedAdsInfo> Clone() const { return New<ShopLotWatchedAdsInfo>(*this); }

  DateTime LastViewedTime() const { return DateTime::FromTicks(_lastViewedTime); }
  void SetLastViewedTime(DateTime time) { _lastViewedTime = time.Ticks(); }

  std::string ProductId;
  /// The views of the current series.
  int Amount = 0;

 private:
  int64_t _lastViewedTime = 0;
};

}  // namespace torvane
