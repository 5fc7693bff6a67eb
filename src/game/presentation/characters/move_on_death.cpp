/*
 * Registers the component type and describes its start delay after the base component's own
 * fields.
 */
#include "game/presentation/characters/move_on_death.h"

#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(MoveOnDeath);

void MoveOnDeath::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _delayToStartMove);
}

}  // namespace torvane
