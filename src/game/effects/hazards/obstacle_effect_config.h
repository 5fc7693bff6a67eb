#pragma once

#include "engine/assets/asset.h"
#include "engine/base/ordered_map.h"
#include "game/prelude.h"

namespace torvane {

class BaseEffect;

/// The effects of the obstacles that do more than stand in the way.
class ObstacleEffectConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  /// Empty for a plain obstacle.
  Ref<BaseEffect> TryGetEffect(std::string_view obstacleKey) const { return _obstacleEffectPairs.GetOr(obstacleKey); }

 private:
  OrderedMap<std::string, Shared<BaseEffect>> _obstacleEffectPairs;
};

}  // namespace torvane
