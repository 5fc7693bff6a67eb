#pragma once

#include "game/shop/preprocessed_shop_lot.h"

namespace torvane {

class PreprocessedShopBlock;

/// A lot, and the block of the shop that it stands in.
struct ShopLotInBlock {
  Ref<PreprocessedShopLot> lot;
  Ref<PreprocessedShopBlock> block;
};

/// Sells the shop's lots.
class IShopService {
 public:
  virtual ~IShopService() = default;

  /// Raised when a bought lot has been granted.
  virtual Event<Ref<PreprocessedShopLot>>& OnShopLotApplied() = 0;
  /// The lot that brings the player's gems up to a price, if there is one.
  virtual std::optional<ShopLotInBlock> TryGetShopBlockAndLotForNotEnoughGems(int gems) = 0;
};

/// The shop, which has no lots yet.
class ShopService : public Object, public virtual IShopService {
 public:
  Event<Ref<PreprocessedShopLot>>& OnShopLotApplied() override { return _onShopLotApplied; }
  std::optional<ShopLotInBlock> TryGetShopBlockAndLotForNotEnoughGems(int gems) override { return std::nullopt; }

 private:
  Event<Ref<PreprocessedShopLot>> _onShopLotApplied;
};

}  // namespace torvane
