/*
 * Reads what the game needs from the store's records: a product's price as a number, and the order
 * id inside a transaction's raw JSON.
 */
#include "game/shop/shop_helpers.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/serial/json.h"

namespace torvane::ShopHelpers {

std::optional<float> TryParsePrice(const services::BillingProduct& product) {
  // A decimal comma becomes a point before parsing, so "4,99" is read as 4.99.
  const std::optional<float> price = TryParseFloat(Replace(product.Price, ",", "."));
  if (!price) {
    LogWarning("[Billing] Failed to parse price for: {}, price: {}, localized price: {}", product.Id, product.Price,
               product.LocalizedPrice);
  }
  return price;
}

RawPurchaseData ExtractRawData(const services::BillingTransaction& transaction) {
  return {Json::Parse(transaction.RawData).Get("orderId").AsString()};
}

}  // namespace torvane::ShopHelpers
