/*
 * Registers the VisualDamage component under its type through TORVANE_TYPE.
 */
#include "game/presentation/characters/visual_damage.h"

namespace torvane {

TORVANE_TYPE(VisualDamage);

}  // namespace torvane
