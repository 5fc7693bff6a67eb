#pragma once

#include "game/effects/base_effect.h"

namespace torvane {

/// The effect of an equipment set, which grows with the pieces worn.
class SetEffect : public TickableEffect {
 public:
  virtual void SetQuantity(int quantity) = 0;
};

}  // namespace torvane
