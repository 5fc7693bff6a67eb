/*
 * Registers what runs need with the dependency container, in three groups that match the lifetimes
 * of the root, UI and game scenes. The groups lean on each other: `GameSessionSystem` from the
 * last one injects `RotationalModeService` from the first and `PlayerProgressManager` from the
 * second. The container given to the game scene must therefore be able to reach the bindings of
 * the other two.
 */
#include "game/run/run_installer.h"

#include "engine/assets/assets.h"
#include "engine/inject/container.h"
#include "engine/scene/scene.h"
#include "game/effects/abilities/abilities_pool_configs.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/loot/meta/post_session_action_service.h"
#include "game/modes/rotational_mode_helper.h"
#include "game/modes/rotational_mode_launcher.h"
#include "game/modes/rotational_mode_locks.h"
#include "game/modes/rotational_mode_service.h"
#include "game/run/ability_granter.h"
#include "game/run/boosters_manager.h"
#include "game/run/death/death_factory.h"
#include "game/run/death/death_system.h"
#include "game/run/death/player_death.h"
#include "game/run/death/revive_manager.h"
#include "game/run/death/suicide_monsters_in_game_system.h"
#include "game/run/encounters/neutrals_applier.h"
#include "game/run/game_session_aa_cfg.h"
#include "game/run/launch/actions_cost_config.h"
#include "game/run/launch/session_manager_game_launcher.h"
#include "game/run/launch/session_manager_game_launcher_checker.h"
#include "game/run/loot/game_loot_system.h"
#include "game/run/loot/loot_controller.h"
#include "game/run/loot/loot_factory.h"
#include "game/run/loot/player_loot_applier.h"
#include "game/run/loot/stages_loot_config.h"
#include "game/run/modifiers/boosters_config.h"
#include "game/run/modifiers/hard_mode_manager.h"
#include "game/run/modifiers/hard_mode_manager_game.h"
#include "game/run/player_progress_manager.h"
#include "game/run/room/game_session_system.h"
#include "game/run/room/neutrals_spawner.h"
#include "game/run/session_manager.h"

namespace torvane {

namespace {

// Loads the asset while the bindings are being made, so the config exists before anything asks for
// it. The binder is returned so that a caller can go on to add an id.
template <class T>
Binder<T> BindConfig(Container& container, const std::string& name) {
  return container.BindInstance(Assets::Load<T>("config/run/" + name));
}

}  // namespace

void InstallRuns(Container& container) {
  BindConfig<GameSessionAACfg>(container, "GameSessionAACfg");
  BindConfig<ReviveConfig>(container, "ReviveConfig");
  // Both configs have the same type, so the type alone cannot tell them apart. The id does, and it
  // is also the asset's file name; whoever injects one must name the same id.
  for (const char* id : {"ReviveCostConfig", "EnergyCostConfig"})
    BindConfig<ActionsCostConfig>(container, id).WithId(id);
  BindConfig<StagesLootConfig>(container, "StagesLootConfig");
  BindConfig<BoostersConfig>(container, "BoostersConfig");
  BindConfig<AbilitiesTokenCostConfig>(container, "AbilitiesTokenCostConfig");
  BindConfig<UnlockedAbilitiesConfig>(container, "UnlockedAbilitiesConfig");
  BindConfig<SharpOrDarkConfig>(container, "SharpOrDarkConfig");
  BindConfig<RotationalModesList>(container, "RotationalModesList");

  container.Bind<ReviveManager>();
  // `RotationalModeService` below is bound to `IScreenManagerUser` as well, so that interface
  // stands for a set of users and not for one object.
  container.Bind<SessionManager>().As<IScreenManagerUser>();
  container.Bind<BoostersManager>().NonLazy();
  container.Bind<RotationalModeService>().As<IRotationalModeService, IScreenManagerUser>();
  container.Bind<RotationalModeHelper>();
  container.Bind<HardModeManager>();
  container.Bind<RotationalModeLocks>().NonLazy();
  container.Bind<PostSessionActionService>().NonLazy();
  container.Bind<AbilitiesPoolManager>();
}

void InstallRunLaunchers(Container& container) {
  // The launchers and the progress manager are marked `NonLazy` so that they are built with the
  // scene, without waiting for another class to inject them.
  container.Bind<SessionManagerGameLauncher>().NonLazy();
  container.Bind<SessionManagerGameLauncherChecker>().NonLazy();
  container.Bind<PlayerProgressManager>().NonLazy();
  container.Bind<RotationalModeLauncher>().NonLazy();
}

void InstallRunSession(Container& container) {
  container.Bind<GameSessionSystem>();
  container.Bind<NeutralsSpawner>();
  container.Bind<NeutralsApplier>();
  container.Bind<AbilityGranter>();
  container.Bind<HardModeManagerGame>();

  container.Bind<DeathSystem>();
  // Shares the `BaseEntityFactory` interface with `LootFactory` below; a new kind of entity
  // factory joins them by the same `As` call.
  container.Bind<DeathFactory>().As<BaseEntityFactory>();
  container.Bind<PlayerDeath>();
  container.Bind<SuicideMonstersInGameSystem>();

  // The controller lives in the scene, so it is looked up there and not constructed. The lambda
  // leaves that search to the moment when the container resolves it, and `true` lets an inactive
  // object be found too.
  container.BindMethod<LootController>([](Container&) { return SceneManager::FindObjectOfType<LootController>(true); });
  container.Bind<GameLootSystem>();
  container.Bind<PlayerLootApplier>();
  container.Bind<LootFactory>().As<BaseEntityFactory>();
}

}  // namespace torvane
