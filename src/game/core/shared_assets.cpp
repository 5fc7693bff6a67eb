/*
 * Registers two asset types and names the fields that an archive handles for each of them.
 */
#include "game/core/shared_assets.h"

#include "engine/animation/animation_clip.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(AnimationClipRef);
TORVANE_TYPE(CurvesConfig);

void AnimationClipRef::Describe(Archive& archive) {
  // The base describes its own fields first; without this call they would be left out.
  Asset::Describe(archive);
  TORVANE_FIELDS(archive, AnimationClip);
}

void CurvesConfig::Describe(Archive& archive) {
  Asset::Describe(archive);
  TORVANE_FIELDS(archive, BallisticShellFadeCurve);
}

}  // namespace torvane
