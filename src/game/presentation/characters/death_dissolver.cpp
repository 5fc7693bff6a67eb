/*
 * Registers the component and describes its renderers, timings and colours to the archive, after
 * the base component's fields.
 */
#include "game/presentation/characters/death_dissolver.h"

#include "engine/render/renderer.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(DeathDissolver);

void DeathDissolver::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, RenderersToDissolve, _timeToDisableAnimator, _dissolveTime, _color1, _color2);
}

}  // namespace torvane
