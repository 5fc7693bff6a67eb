#pragma once

#include "game/prelude.h"

namespace torvane {

/// Small settings that an experiment may change.
class MiscAbConfiguration : public Object {
 public:
  /// How often a revive is also offered for a video, in percent.
  int AdsReviveProbability = 20;
};

}  // namespace torvane
