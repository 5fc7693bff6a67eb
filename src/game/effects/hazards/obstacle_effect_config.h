#pragma once

#include "engine/assets/asset.h"
#include "engine/base/ordered_map.h"
#include "game/prelude.h"

namespace torvane {

class BaseEffect;

/// Binds an obstacle, by its key, to the effect that it carries.
struct ObstacleEffectPair {
  void Describe(Archive& archive);

  std::string ObstacleKey;
  Shared<BaseEffect> Effect;
};

/// The effects of the obstacles that do more than stand in the way.
class ObstacleEffectConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  /// Empty for a plain obstacle. Of two pairs with one key, the first counts.
  Ref<BaseEffect> TryGetEffect(std::string_view obstacleKey) const;

 private:
  std::vector<ObstacleEffectPair> _obstacleEffectPairs;
  /// Filled from the pairs on first use.
  mutable std::optional<OrderedMap<std::string, Ref<BaseEffect>>> _effectKeys;
};

}  // namespace torvane
