#include "game/effects/hazards/obstacle_effect_config.h"

#include "engine/serial/archive.h"
#include "game/effects/base_effect.h"

namespace torvane {

TORVANE_TYPE(ObstacleEffectConfig);

void ObstacleEffectConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, _obstacleEffectPairs); }

}  // namespace torvane
