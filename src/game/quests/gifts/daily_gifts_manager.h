#pragma once

#include "engine/serial/archive.h"
#include "game/prelude.h"
#include "game/save/storage/i_version.h"

namespace torvane {

/// The state of the daily gifts.
class DailyGiftsContainer : public Object, public virtual IVersion {
 public:
  void Describe(Archive& archive) override { TORVANE_FIELDS(archive, _version); }
  void SetVersion(int version) override { _version = version; }

 private:
  int _version = 0;
};

/// Offers a gift each day.
class DailyGiftsManager : public Object {
 public:
  Shared<DailyGiftsContainer> dailyGiftsContainer = New<DailyGiftsContainer>();
};

}  // namespace torvane
