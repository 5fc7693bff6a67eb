#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "game/prelude.h"

namespace torvane {

/// The account level and the experience toward the next one that gathered experience comes to.
struct MetaLevelReached {
  int Level = 0;
  float Experience = 0;
};

/// A list of integers as an asset. The one bound as "MetaProgression" holds, at entry L, the experience that takes the
/// account from level L to the next.
class IntArrayContainer : public Asset {
 public:
  /// Reads the "SerializedArray" of a server record.
  static void ApplyFromJson(std::string_view json, IntArrayContainer& instance);

  void Describe(Archive& archive) override;

  /// Where `experience` toward the level after `level` takes the account: each level's entry is taken from it in turn,
  /// as far as the table goes.
  MetaLevelReached Reach(int level, float experience) const;

  std::vector<int> Values;
};

}  // namespace torvane
