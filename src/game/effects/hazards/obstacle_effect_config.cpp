/*
 * Looks up the effect bound to an obstacle's key, through a map built from the serialized pairs by
 * the first lookup and kept for later ones.
 */
#include "game/effects/hazards/obstacle_effect_config.h"

#include "engine/serial/archive.h"
#include "game/effects/base_effect.h"

namespace torvane {

TORVANE_TYPE(ObstacleEffectConfig);

void ObstacleEffectPair::Describe(Archive& archive) { TORVANE_FIELDS(archive, ObstacleKey, Effect); }

void ObstacleEffectConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, _obstacleEffectPairs); }

Ref<BaseEffect> ObstacleEffectConfig::TryGetEffect(std::string_view obstacleKey) const {
  // An empty optional marks the map as unbuilt, so a config without pairs is also built only once.
  if (!_effectKeys) {
    _effectKeys.emplace();
    for (const ObstacleEffectPair& pair : _obstacleEffectPairs) _effectKeys->try_emplace(pair.ObstacleKey, pair.Effect);
  }
  return _effectKeys->GetOr(obstacleKey);
}

}  // namespace torvane
