/*
 * Registers the battle's objects with the container, which hands them to whatever asks for them by
 * type. InstallRooms supplies the shared input and config tables, and InstallBattle the builders,
 * systems and factories that work with them. AutobalanceService, for one, is bound in the second
 * but has the AutobalanceConfig of the first injected, so the battle's container must be able to
 * reach those bindings.
 */
#include "game/battle/battle_installer.h"

#include "engine/assets/assets.h"
#include "engine/inject/container.h"
#include "game/battle/balance/autobalance_config.h"
#include "game/battle/balance/autobalance_service.h"
#include "game/battle/collisions/collision_system.h"
#include "game/battle/input/input_manager.h"
#include "game/battle/room/build/room_build_create_character_requests.h"
#include "game/battle/room/build/room_build_level_coefficients_applier.h"
#include "game/battle/room/build/room_build_system.h"
#include "game/battle/room/environment/environments_config.h"
#include "game/battle/room/environment/room_environment.h"
#include "game/battle/room/levels/campaign_levels.h"
#include "game/battle/room/levels/level_points_placer.h"
#include "game/battle/room/obstacles/room_obstacles.h"
#include "game/battle/room/room_finisher.h"
#include "game/battle/systems/enemy_game_counter_system.h"
#include "game/battle/systems/kill_invisible_enemy_with_timeout_system.h"
#include "game/battle/systems/melee_attack_system.h"
#include "game/battle/systems/player_movement_system.h"
#include "game/battle/systems/shooting_system.h"
#include "game/battle/systems/spawn_waves_system.h"
#include "game/battle/systems/spawning_system.h"
#include "game/battle/systems/target_searcher.h"
#include "game/battle/torvane_context.h"
#include "game/battle/traps/room_traps.h"
#include "game/battle/traps/trap_factory.h"
#include "game/battle/traps/traps_apply_system.h"

namespace torvane {

void InstallRooms(Container& container) {
  // Bound under its interface, so users ask for IInputManager and do not depend on the concrete
  // class.
  container.Bind<InputManager>().As<IInputManager>();
  // The load sits inside the function given to the container, so it happens when the container
  // calls that function and not while this installer runs.
  container.BindMethod<EnvironmentsConfig>(
      [](Container&) { return Assets::Load<EnvironmentsConfig>("config/environments"); });
  // Unlike the environments, this table is loaded at once, during installation. What gets bound is
  // the clone, so users of AutobalanceConfig work on that object and not on the one that Assets
  // returned.
  container.BindInstance(Assets::Load<AutobalanceConfig>("config/autobalance")->Clone());
}

void InstallBattle(Container& container) {
  // These two are transient, so a request gets a fresh object and no state carries over from an
  // earlier one. Binding them as shared objects would let one room's state reach the next.
  container.Bind<TorvaneContext>().AsTransient();
  container.Bind<TorvaneApplicationEngine>().AsTransient();

  container.Bind<CampaignLevels>();
  container.Bind<RoomBuildSystem>();
  container.Bind<RoomEnvironment>();
  container.Bind<RoomObstacles>();
  container.Bind<RoomTraps>();
  container.Bind<TrapBuildImpl>();
  container.Bind<RoomBuildLevelCoefficientsApplier>();
  container.Bind<RoomBuildCreateCharacterRequests>();
  container.Bind<RoomFinisher>();
  container.Bind<AutobalanceService>();
  container.Bind<LevelPointsPlacer>();
  container.Bind<TargetSearcher>();

  container.Bind<EnemyGameCounterSystem>();
  container.Bind<SpawnWavesSystem>();
  container.Bind<SpawningSystem>();
  container.Bind<PlayerMovementSystem>();
  container.Bind<TrapsApplySystem>();
  container.Bind<ShootingSystem>();
  container.Bind<MeleeAttackSystem>();
  container.Bind<KillInvisibleEnemyWithTimeoutSystem>();
  container.Bind<CollisionSystem>();

  // Both factories are bound under the same base as the character factories, so code that collects
  // every BaseEntityFactory finds them without knowing their classes. A new entity factory has to
  // be bound in the same way to be found.
  container.Bind<TrapFactory>().As<BaseEntityFactory>();
  container.Bind<ObstacleFactory>().As<BaseEntityFactory>();
  container.Bind<EntitySpawningRequestFactory>();
}

}  // namespace torvane
