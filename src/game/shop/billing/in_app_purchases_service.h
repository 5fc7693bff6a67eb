#pragma once

#include "engine/async/task.h"
#include "game/prelude.h"

namespace torvane {

/// Purchases for real money, through the platform's store.
class IInAppPurchasesService {
 public:
  virtual ~IInAppPurchasesService() = default;

  virtual Task<> Initialize() = 0;
  /// Whether the store has products to sell.
  virtual Task<bool> InitializeStore() = 0;
  virtual void Dispose() = 0;
};

/// There is no store yet.
class InAppPurchasesService final : public Object, public virtual IInAppPurchasesService {
 public:
  Task<> Initialize() override { return {}; }
  Task<bool> InitializeStore() override { return FromResult(false); }
  void Dispose() override {}
};

}  // namespace torvane
