#include "game/ui/run/run_screens_installer.h"

#include "engine/assets/assets.h"
#include "engine/inject/container.h"
#include "game/ui/run/abilities_view_manager.h"
#include "game/ui/run/ability_icons_view_system.h"
#include "game/ui/run/damage_view_manager.h"
#include "game/ui/run/hp_bars_manager.h"
#include "game/ui/run/reward_screen_helper.h"

namespace torvane {

void InstallRunScreenConfigs(Container& container) {
  container.BindInstance(Assets::Load<DamageContainer>("config/damage_numbers"));
  container.Bind<RewardScreenHelper>();
}

void InstallRunScreens(Container& container) {
  container.Bind<HPBarsManager>();
  container.Bind<DamageViewManager>();
  container.Bind<AbilitiesViewManager>();
}

void InstallAbilityIcons(Container& container) { container.Bind<AbilityIconsViewSystem>(); }

}  // namespace torvane
