#pragma once

#include "engine/base/object.h"
#include "game/prelude.h"

namespace torvane {

/// A range to draw floats from.
struct MinMaxFloat {
  void Describe(Archive& archive);
  /// Makes no draw when the two ends are the same.
  float RandomValue() const;

  float min = 0;
  float max = 0;
};

}  // namespace torvane
