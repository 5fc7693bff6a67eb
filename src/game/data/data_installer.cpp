/*
 * Fills a container in two separate steps: one loads configs and tables from assets and binds them
 * along with the data services, the other binds the managers that combat needs. The asset loads
 * happen while the first function runs, and each loaded result is handed over as a ready instance.
 * Where several bindings share a type, string ids tell them apart.
 */
#include "game/data/data_installer.h"

#include "engine/assets/assets.h"
#include "engine/inject/container.h"
#include "game/config/levels/compressed_levels_container.h"
#include "game/config/levels/stage_levels_config.h"
#include "game/data/characteristics_manager.h"
#include "game/data/levels/levels_helper.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/local_data_base.h"
#include "game/data/progression/core_progressions_config.h"
#include "game/data/progression/int_array_container.h"
#include "game/data/progression/meta_exp_limits.h"
#include "game/data/tables/boss_scenario_container.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/effects/damage/repulsion_manager.h"
#include "game/effects/hero/player_crit_bonus_manager.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/shop/subscription_manager.h"
#include "game/ui/run/result/level_up_service.h"

namespace torvane {

void InstallData(Container& container) {
  container.BindInstance(Assets::Load<MonsterCharacteristicsContainer>(MonsterCharacteristicsContainer::kKey));
  container.BindInstance(Assets::Load<BossScenarioContainer>(BossScenarioContainer::kKey));
  container.BindInstance(Assets::Load<CoreProgressionsConfig>("config/rules/core_progressions"));
  container.BindInstance(Assets::Load<IntArrayContainer>("config/rules/meta_progression")).WithId("MetaProgression");
  // The container gets the MetaExpLimits member, not the reader it was loaded through, so
  // consumers ask for the limits themselves.
  container.BindInstance(Assets::Load<MetaExpLimitsReader>("config/rules/meta_exp_limits")->MetaExpLimits);
  container.BindInstance(Assets::Load<PrefabsConfig>(PrefabsConfig::kKey));

  // Bound under the interface, so code that needs levels does not depend on the compressed form.
  container.BindInstance(Assets::Load<CompressedLevelsContainer>("config/levels/container")).As<ILevelsContainer>();
  // Four configs share the type StageLevelsConfig. The chapters carry no id and answer a plain
  // request; the other three are told apart by their ids, which consumers must repeat exactly.
  container.BindInstance(Assets::Load<StageLevelsConfig>("config/levels/chapters"));
  container.BindInstance(Assets::Load<StageLevelsConfig>("config/levels/tutorial")).WithId("TutorialLevelsConfig");
  container.BindInstance(Assets::Load<StageLevelsConfig>("config/levels/prologue")).WithId("PrologueLevelsConfig");
  container.BindInstance(Assets::Load<StageLevelsConfig>("config/levels/hard_mode")).WithId("HardModeLevelsConfig");

  container.Bind<LevelsHelper>();
  container.Bind<LevelUpService>();
  container.Bind<SubscriptionManager>();
  container.Bind<LocalDataBase>();
}

void InstallCombatRules(Container& container) {
  container.Bind<EquipSetManagerGame>();
  container.Bind<PlayerCritBonusManager>();
  container.Bind<RepulsionManager>();
  // Consumers ask for ICharacteristicsManager, not for the concrete class.
  container.Bind<CharacteristicsManager>().As<ICharacteristicsManager>();
}

}  // namespace torvane
