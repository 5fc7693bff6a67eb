#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "game/prelude.h"

namespace torvane {

/// A list of integers as an asset. The one bound as "MetaProgression" holds, at entry L, the experience that takes the
/// account from level L to the next.
class IntArrayContainer : public Asset {
 public:
  /// Reads the "SerializedArray" of a server record.
  static void ApplyFromJson(std::string_view json, IntArrayContainer& instance);

  void Describe(Archive& archive) override;

  std::vector<int> Values;
};

}  // namespace torvane
