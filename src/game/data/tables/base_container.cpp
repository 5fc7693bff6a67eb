#include "game/data/tables/base_container.h"

#include "engine/serial/archive.h"

namespace torvane {

void BaseContainer::Describe(Archive& archive) { TORVANE_FIELDS(archive, DocName, SheetsId); }

}  // namespace torvane
