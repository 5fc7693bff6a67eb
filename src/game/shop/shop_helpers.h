#pragma once

#include "game/prelude.h"
#include "services/billing/billing_records.h"

namespace torvane::ShopHelpers {

/// What the game reads of the store's own record of a purchase.
struct RawPurchaseData {
  std::string orderId;
};

/// Nothing, and a warning, if the store's price is not a number.
std::optional<float> TryParsePrice(const services::BillingProduct& product);
RawPurchaseData ExtractRawData(const services::BillingTransaction& transaction);

}  // namespace torvane::ShopHelpers
