#pragma once

#include "game/prelude.h"

namespace torvane {

/// What a lot is paid with.
enum class PaymentCurrency { Ads = 8 };

/// A chest or a consumable in a lot, and how many.
struct LotContent {
  std::string Key;
  int Value = 0;
};

/// One offer of the shop.
class PreprocessedShopLot : public Object {
 public:
  torvane::PaymentCurrency PaymentCurrency{};
  std::vector<LotContent> ContentConsumables;
  std::vector<LotContent> ContentChests;
};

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
