/*
 * Bundles a shop lot, a block and the callbacks through which a screen can report back to its
 * opener. The two purchase outcomes are given a block and a lot, so one handler can serve several
 * lots.
 */
#pragma once

#include "game/ui/screens/screen_data.h"

namespace torvane {

class PreprocessedShopBlock;
class PreprocessedShopLot;

/// For the screens that offer one lot.
class ShopLotPurchaseScreenData : public IScreenData {
 public:
  using Outcome = Action<Ref<torvane::PreprocessedShopBlock>, Ref<PreprocessedShopLot>>;

  // Only the success callback must be given; the other three default to empty actions.
  ShopLotPurchaseScreenData(Ref<torvane::PreprocessedShopBlock> block, Ref<PreprocessedShopLot> lot,
                            Outcome onPurchaseSuccess, Outcome onPurchaseFailure = {}, Action<> onRefresh = {},
                            Action<> onClose = {})
      : PreprocessedShopBlock(std::move(block)),
        ShopLot(std::move(lot)),
        OnPurchaseSuccess(std::move(onPurchaseSuccess)),
        OnPurchaseFailure(std::move(onPurchaseFailure)),
        OnRefresh(std::move(onRefresh)),
        OnClose(std::move(onClose)) {}

  Ref<torvane::PreprocessedShopBlock> PreprocessedShopBlock;
  Ref<PreprocessedShopLot> ShopLot;
  Outcome OnPurchaseSuccess;
  Outcome OnPurchaseFailure;
  Action<> OnRefresh;
  Action<> OnClose;
};

}  // namespace torvane
