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
  std::string Id;
  /// The store's product.
  std::string ProductId;
  torvane::PaymentCurrency PaymentCurrency{};
  std::vector<LotContent> ContentConsumables;
  std::vector<LotContent> ContentChests;
};

}  // namespace torvane
