/*
 * Loads the loot configs from one folder and binds them in the container, then binds the services
 * that work with loot, energy, level triggers and timers. Most configs are loaded while the
 * installer runs, so their assets must be loadable by then. Apart from that, it registers the key
 * kind by which content checks recognise a chest.
 */
#include "game/loot/loot_installer.h"

#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "engine/inject/container.h"
#include "game/loot/calculator/loot_value_calculator_service.h"
#include "game/loot/chests/chests_in_chapters_config.h"
#include "game/loot/chests/directional_lootbox_config.h"
#include "game/loot/chests/loot_box_service.h"
#include "game/loot/chests/lootbox_config.h"
#include "game/loot/chests/lootbox_helper.h"
#include "game/loot/meta/energy_config.h"
#include "game/loot/meta/energy_manager.h"
#include "game/loot/meta/level_trigger_manager.h"
#include "game/loot/meta/saveable_timers_controller.h"
#include "game/run/chapters/chapter_select_settings.h"
#include "game/ui/rewards/chest_stage.h"
#include "game/ui/rewards/chest_view_manager.h"

namespace torvane {

namespace {

template <class T>
Shared<T> LoadConfig(const std::string& name) {
  return Assets::Load<T>("config/loot/" + name);
}

// A key counts as a chest if at least one sheet in the folder holds it, whichever sheet that is.
bool IsChest(std::string_view key) {
  return std::ranges::any_of(Assets::LoadAll<DirectionalLootboxConfig>("config/loot"),
                             [key](const auto& sheet) { return sheet->Contains(key); });
}

}  // namespace

TORVANE_KEY_KIND("chest", IsChest);

void InstallLoot(Container& container) {
  // The three sheets share one type, so the id tells their bindings apart. It is also the asset's
  // name: "DefiningRoomsConfig" loads config/loot/DefiningRoomsConfig.
  for (const char* id : {"DirectionalLootboxConfig", "AbilitiesLootboxConfig", "DefiningRoomsConfig"}) {
    container.BindInstance(LoadConfig<DirectionalLootboxConfig>(id)).WithId(id);
  }
  container.BindInstance(LoadConfig<LootboxConfig>("LootboxConfig"));
  container.BindInstance(LoadConfig<ChestsInChaptersConfig>("ChestsInChaptersConfig"));
  container.BindInstance(LoadConfig<ChapterSelectRewardsConfig>("ChapterSelectRewardsConfig"));
  // Loaded when the container calls the function, not during installation.
  container.BindMethod<ChapterSelectSettings>(
      [](Container&) { return LoadConfig<ChapterSelectSettings>("ChapterSelectSettings"); });
  container.BindInstance(LoadConfig<EnergyConfig>("energy"));
  container.BindInstance(LoadConfig<LevelTriggersConfig>("level_triggers"));

  container.Bind<LootValueCalculatorService>();
  container.Bind<LootBoxService>();
  container.Bind<LootboxHelper>().As<IScreenManagerUser>();
  container.Bind<ChestViewManager>();
  container.Bind<ChestSceneReferences>();
  container.Bind<EnergyManager>();
  container.Bind<LevelTriggerManager>();
  container.Bind<SaveableTimersController>();
}

}  // namespace torvane
