/*
 * Hands a screen one flag, which the caller has to state because the constructor gives it no
 * default.
 */
#pragma once

#include "game/ui/screens/screen_data.h"

namespace torvane {

/// For "DailyOffersScreen".
class DailyOffersScreenData : public IScreenData {
 public:
  explicit DailyOffersScreenData(bool closeScreenAfterPurchase) : CloseScreenAfterPurchase(closeScreenAfterPurchase) {}

  bool CloseScreenAfterPurchase;
};

}  // namespace torvane
