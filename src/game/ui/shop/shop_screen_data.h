#pragma once

#include "game/ui/screens/screen_data.h"

namespace torvane {

class PreprocessedShopBlock;
class PreprocessedShopLot;

/// For "DailyOffersScreen".
class DailyOffersScreenData : public IScreenData {
 public:
  explicit DailyOffersScreenData(bool closeScreenAfterPurchase) : CloseScreenAfterPurchase(closeScreenAfterPurchase) {}

  bool CloseScreenAfterPurchase;
};

/// For the screens that sell one lot, such as "FastPurchaseScreen".
class ShopLotPurchaseScreenData : public IScreenData {
 public:
  Ref<PreprocessedShopBlock> ShopBlock;
  Ref<PreprocessedShopLot> ShopLot;
  Action<> OnPurchaseSuccess;
  Action<> OnPurchaseFailed;
};

}  // namespace torvane
