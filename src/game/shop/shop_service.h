#pragma once

#include "game/shop/preprocessed_shop_lot.h"

namespace torvane {

/// Sells the shop's lots.
class IShopService {
 public:
  virtual ~IShopService() = default;

  /// Raised when a bought lot has been granted.
  virtual Event<Ref<PreprocessedShopLot>>& OnShopLotApplied() = 0;
};

/// The shop, which has no lots yet.
class ShopService : public Object, public virtual IShopService {
 public:
  Event<Ref<PreprocessedShopLot>>& OnShopLotApplied() override { return _onShopLotApplied; }

 private:
  Event<Ref<PreprocessedShopLot>> _onShopLotApplied;
};

}  // namespace torvane
