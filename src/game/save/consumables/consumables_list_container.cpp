/*
 * Registers the price list asset's type and describes its single property to an archive.
 */
#include "game/save/consumables/consumables_list_container.h"

#include "engine/serial/properties.h"

namespace torvane {

TORVANE_TYPE(ConsumablesListContainer);

void ConsumablesListContainer::Describe(Archive& archive) { TORVANE_PROPERTIES(archive, Consumables); }

}  // namespace torvane
