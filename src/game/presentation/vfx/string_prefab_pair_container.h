#pragma once

#include "engine/assets/asset.h"
#include "game/prelude.h"

namespace torvane {

struct StringPrefabPair;

/// Object templates by name.
class StringPrefabPairContainer : public Asset {
 public:
  /// The "Default" one for an unknown name.
  const StringPrefabPair* GetPair(std::string_view id) const;
};

}  // namespace torvane
