/*
 * Keeps the list of open web payments, with the payment id as its key. New ones go to the back and
 * removal keeps the order of the rest, so the oldest stays first.
 */
#include "game/shop/yoo_money_data.h"

#include "engine/serial/properties.h"

namespace torvane {

void YooMoneyPay::Describe(Archive& archive) { TORVANE_PROPERTIES(archive, PayId, ProductId); }

void YooMoneyData::Describe(Archive& archive) { TORVANE_PROPERTIES(archive, Pays); }

void YooMoneyData::Add(std::string_view payId, std::string_view productId) {
  if (std::ranges::find(Pays, payId, &YooMoneyPay::PayId) != Pays.end()) return;
  Pays.push_back({std::string(payId), std::string(productId)});
}

void YooMoneyData::Remove(std::string_view payId) {
  const auto found = std::ranges::find(Pays, payId, &YooMoneyPay::PayId);
  // An id that is not listed is ignored, so removing a payment twice does no harm.
  if (found != Pays.end()) Pays.erase(found);
}

}  // namespace torvane
