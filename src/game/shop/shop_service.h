#pragma once

#include "game/prelude.h"

namespace torvane {

class PreprocessedShopBlock;
class PreprocessedShopLot;

/// A lot, and the block of the shop that it stands in.
struct ShopLotInBlock {
  Ref<PreprocessedShopLot> lot;
  Ref<PreprocessedShopBlock> block;
};

/// The blocks and lots that the shop offers this player.
class PreprocessedShopData {
 public:
  /// Empty when there is none.
  Ref<PreprocessedShopBlock> TryGetShopBlockByHeader(std::string_view header) const { return nullptr; }
};

/// Sells the shop's lots.
class IShopService {
 public:
  virtual ~IShopService() = default;

  /// Raised when a bought lot has been granted.
  virtual Event<Ref<PreprocessedShopLot>>& OnShopLotApplied() = 0;
  /// The lot that brings the player's gems up to a price, if there is one.
  virtual std::optional<ShopLotInBlock> TryGetShopBlockAndLotForNotEnoughGems(int gems) = 0;
  virtual const PreprocessedShopData& GetPreprocessedShopData() const = 0;
};

/// The shop, which has no lots yet.
class ShopService : public Object, public virtual IShopService {
 public:
  Event<Ref<PreprocessedShopLot>>& OnShopLotApplied() override { return _onShopLotApplied; }
  std::optional<ShopLotInBlock> TryGetShopBlockAndLotForNotEnoughGems(int gems) override { return std::nullopt; }
  const PreprocessedShopData& GetPreprocessedShopData() const override { return _shopData; }

 private:
  PreprocessedShopData _shopData;
  Event<Ref<PreprocessedShopLot>> _onShopLotApplied;
};

}  // namespace torvane
