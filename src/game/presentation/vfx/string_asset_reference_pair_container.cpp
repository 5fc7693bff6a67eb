#include "game/presentation/vfx/string_asset_reference_pair_container.h"

#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(StringAssetReferencePairContainer);

void StringAssetReferencePairContainer::Describe(Archive& archive) { TORVANE_FIELDS(archive, AseetRefPairs); }

}  // namespace torvane
