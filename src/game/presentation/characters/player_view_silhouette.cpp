/*
 * Registers the component and describes its two renderer lists after the base fields, so both are
 * serialised with it.
 */
#include "game/presentation/characters/player_view_silhouette.h"

#include "engine/render/renderer.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(PlayerViewSilhouette);

void PlayerViewSilhouette::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, DefaultRenderers, SilhouetteRenderers);
}

}  // namespace torvane
