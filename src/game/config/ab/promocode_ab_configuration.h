#pragma once

#include "game/prelude.h"

namespace torvane {

/// Whether the settings offer the entry of a promo code.
class PromocodeAbConfiguration : public Object {
 public:
  bool PromocodeEnabled() const { return _promocodeEnabled; }

 private:
  bool _promocodeEnabled = true;
};

}  // namespace torvane
