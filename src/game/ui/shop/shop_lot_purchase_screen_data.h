#pragma once

#include "game/ui/screens/screen_data.h"

namespace torvane {

class PreprocessedShopBlock;
class PreprocessedShopLot;

/// For the screens that offer one lot.
class ShopLotPurchaseScreenData : public IScreenData {
 public:
  ShopLotPurchaseScreenData(Ref<PreprocessedShopBlock> block, Ref<PreprocessedShopLot> lot, Action<> onSuccess, Action<> onFailure = {}, Action<> onRefresh = {}, Action<> onClose = {})
      : Block(std::move(block)), Lot(std::move(lot)), OnSuccess(std::move(onSuccess)), OnFailure(std::move(onFailure)), OnRefresh(std::move(onRefresh)), OnClose(std::move(onClose)) {}

  Ref<PreprocessedShopBlock> Block;
  Ref<PreprocessedShopLot> Lot;
  Action<> OnSuccess;
  Action<> OnFailure;
  Action<> OnRefresh;
  Action<> OnClose;
};

}  // namespace torvane
