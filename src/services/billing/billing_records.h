#pragma once

#include <optional>
#include <string>

namespace services {

/// Something that the store sells for real money.
struct BillingProduct {
  std::string Id;
  /// A decimal number, whose mark may be a comma.
  std::string Price;
  std::string LocalizedPrice;
  std::string PriceCurrencyCode;
};

/// One purchase in the store.
struct BillingTransaction {
  std::string Id;
  std::string ProductId;
  /// The description of what went wrong.
  std::optional<std::string> Error;
  /// The store's own record of the purchase, as JSON text.
  std::string RawData;
};

}  // namespace services
