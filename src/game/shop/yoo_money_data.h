#pragma once

#include "game/prelude.h"

namespace torvane {

/// One web payment that has not been settled.
struct YooMoneyPay {
  void Describe(Archive& archive);

  std::string PayId;
  std::string ProductId;
};

/// The player's open web payments, oldest first. Part of the save.
struct YooMoneyData {
  void Describe(Archive& archive);

  /// Does nothing when the payment is listed already.
  void Add(std::string_view payId, std::string_view productId);
  void Remove(std::string_view payId);

  std::vector<YooMoneyPay> Pays;
};

}  // namespace torvane
