#pragma once

#include "engine/base/date_time.h"
#include "game/prelude.h"

namespace torvane {

/// What a subscription lot gives.
class SubscriptionLotParams : public Object {
 public:
  void Describe(Archive& archive) override;

  std::string DailyChest;
  /// The percentage added to the gold of a run.
  int GoldBonus = 0;
};

/// One bought subscription. Part of the save.
class Subscription : public SubscriptionLotParams {
 public:
  void Describe(Archive& archive) override;

  DateTime BeginDate() const { return DateTime::FromTicks(_beginDate); }
  void SetBeginDate(DateTime date) { _beginDate = date.Ticks(); }
  DateTime EndDate() const { return DateTime::FromTicks(_endDate); }
  void SetEndDate(DateTime date) { _endDate = date.Ticks(); }
  /// The minimum date means never.
  DateTime DailyChestLastOpenDate() const { return DateTime::FromTicks(_dailyChestLastOpenDate); }
  void SetDailyChestLastOpenDate(DateTime date) { _dailyChestLastOpenDate = date.Ticks(); }

  std::string ProductId;
  std::string Title;

 private:
  int64_t _beginDate = 0;
  int64_t _endDate = 0;
  int64_t _dailyChestLastOpenDate = 0;
};

}  // namespace torvane
