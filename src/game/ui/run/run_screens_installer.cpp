/*
 * Registers what the run's screens need in the containers of three scenes. The root scene gets
 * configuration, factories and helpers, the UI scene gets the views together with the sharpers'
 * decks, and the game scene gets the ability icons.
 */
#include "game/ui/run/run_screens_installer.h"

#include "engine/assets/assets.h"
#include "engine/inject/container.h"
#include "game/ui/inventory/item_element_factory.h"
#include "game/ui/run/abilities/abilities_view_manager.h"
#include "game/ui/run/bars/hp_bars_manager.h"
#include "game/ui/run/damage/damage_view_manager.h"
#include "game/ui/run/hud/ability_icons_view_system.h"
#include "game/ui/run/result/level_up_screen.h"
#include "game/ui/run/result/reward_screen_helper.h"
#include "game/ui/run/sharper/sharper_config.h"

namespace torvane {

namespace {

void BindSharperDecks(Container& container) {
  const std::string folder = "config/sharpers/";
  // Bound without an id, so it answers injections of SharperConfig that name none.
  container.BindInstance(Assets::Load<SharperConfig>(folder + "UsualSharper"));
  // These nine share one type and are told apart by id alone. The id is also the asset's file
  // name, so renaming an asset means changing the string here and in the injections that ask for
  // it.
  for (const char* id : {"BossSharper", "AdsSharper", "DarkBadSharper", "DarkSharper", "StartSharper",
                         "DungeonUsualSharper", "DungeonAdsSharper", "DungeonDarkSharper", "DungeonDarkBadSharper"})
    container.BindInstance(Assets::Load<SharperConfig>(folder + id)).WithId(id);
  container.BindInstance(Assets::Load<SharperMissingCardReplacementConfig>(folder + "MissingCardReplacement"));
}

}  // namespace

void InstallRunScreenConfigs(Container& container) {
  container.BindInstance(Assets::Load<DamageContainer>("config/damage_numbers"));
  container.Bind<ItemElementFactory>();
  container.Bind<RewardScreenHelper>();
  container.Bind<LevelUpScreenHelper>();
  container.Bind<LevelUpScreenManager>().As<IScreenManagerUser>();
}

void InstallRunScreens(Container& container) {
  container.Bind<HPBarsManager>();
  container.Bind<DamageViewManager>();
  BindSharperDecks(container);
  container.Bind<AbilitiesViewManager>();
}

void InstallAbilityIcons(Container& container) { container.Bind<AbilityIconsViewSystem>(); }

}  // namespace torvane
