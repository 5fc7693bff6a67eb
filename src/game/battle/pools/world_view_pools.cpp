// The pools of what lies in the room: shells and their shadows, obstacles and loot (see character_view_pools.cpp).
#include "game/battle/pools/view_pools.h"
#include "game/battle/room/obstacles/obstacle_prefabs_config.h"
#include "game/effects/shells/shell_view.h"
#include "game/presentation/characters/rendering/blob_shadow.h"
#include "game/run/loot/loot_item.h"

namespace torvane {

template class TAddressablesGOPool<ShellView, std::string>;
template class TAddressablesGOHandledPool<ShellView, std::string>;
template class TAddressablesGOPool<BlobShadow, std::string>;
template class TAddressablesGOHandledPool<BlobShadow, std::string>;
template class TAddressablesGOPool<ObstacleTypeComponent, std::string>;
template class TAddressablesGOHandledPool<ObstacleTypeComponent, std::string>;
template class TAddressablesGOPool<LootItem, LootItemType>;
template class TAddressablesGOHandledPool<LootItem, LootItemType>;

}  // namespace torvane
