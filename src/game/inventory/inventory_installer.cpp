/*
 * Fills the container with what the inventory needs, in two steps: ten configuration tables are
 * loaded and bound as ready instances, then five managers are bound by type. The tables load while
 * this function runs, not on first use, so their assets have to be available before the call.
 */
#include "game/inventory/inventory_installer.h"

#include "engine/assets/assets.h"
#include "engine/inject/container.h"
#include "game/data/tables/item_characteristics_container.h"
#include "game/inventory/equip_set_manager.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/equip_force_config.h"
#include "game/inventory/items/inventory_item_config.h"
#include "game/inventory/items/items_second_params_config.h"
#include "game/inventory/skins/character_skin_manager.h"
#include "game/inventory/skins/character_skins_config.h"
#include "game/inventory/talents/talents_manager.h"
#include "game/inventory/upgrade/upgrade_item_manager.h"
#include "game/inventory/upgrade/upgrade_price_config.h"
#include "game/ui/inventory/item_params_to_localize.h"

namespace torvane {

void InstallInventory(Container& container) {
  // The item table brings its key from its own class; the other tables are named by path here, so
  // moving one of those assets means changing its line.
  container.BindInstance(Assets::Load<ItemCharacteristicsContainer>(ItemCharacteristicsContainer::kKey));
  container.BindInstance(Assets::Load<ItemsSecondParamsConfig>("config/items/second_params"));
  container.BindInstance(Assets::Load<EquipForceConfig>("config/items/equip_force"));
  container.BindInstance(Assets::Load<EquipForceToStarCountConfig>("config/items/star_counts"));
  container.BindInstance(Assets::Load<UpgradePriceConfig>("config/items/upgrade_prices"));
  container.BindInstance(Assets::Load<InventoryItemConfig>("config/items/presentation"));
  container.BindInstance(Assets::Load<ItemParamsToLocalize>("config/items/params_to_localize"));
  container.BindInstance(Assets::Load<TalentsConfig>("config/items/talents"));
  container.BindInstance(Assets::Load<TalentPointsConfig>("config/items/talent_points"));
  container.BindInstance(Assets::Load<CharacterSkinsConfig>("config/items/skins"));

  container.Bind<InventoryManager>();
  container.Bind<UpgradeItemManager>();
  container.Bind<TalentsManager>();
  container.Bind<CharacterSkinManager>();
  // This manager also injects the effects book, the prefabs and the save manager, which are not
  // bound here and have to be bound as well.
  container.Bind<EquipSetManager>();
}

}  // namespace torvane
