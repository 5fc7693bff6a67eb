#include "game/battle/battle_installer.h"

#include "engine/assets/assets.h"
#include "engine/inject/container.h"
#include "?InputManager EnvironmentsConfig AutobalanceConfig AutobalanceService TorvaneContext CampaignLevels RoomBuildSystem RoomEnvironment RoomObstacles RoomTraps RoomFinisher RoomBuildLevelCoefficientsApplier RoomBuildCreateCharacterRequests LevelPointsPlacer TargetSearcher EnemyGameCounterSystem SpawnWavesSystem SpawningSystem PlayerMovementSystem TrapsApplySystem ShootingSystem MeleeAttackSystem KillInvisibleEnemyWithTimeoutSystem CollisionSystem"

namespace torvane {

void InstallRooms(Container& container) {
  container.Bind<InputManager>().As<IInputManager>();
  container.BindMethod<EnvironmentsConfig>([](Container&) { return Assets::Load<EnvironmentsConfig>("config/environments"); });
  container.BindInstance(Assets::Load<AutobalanceConfig>("config/autobalance")->Clone());
}

void InstallBattle(Container& container) {
  container.Bind<TorvaneContext>().AsTransient();
  container.Bind<TorvaneApplicationEngine>().AsTransient();

  container.Bind<CampaignLevels>();
  container.Bind<RoomBuildSystem>();
  container.Bind<RoomEnvironment>();
  container.Bind<RoomObstacles>();
  container.Bind<RoomTraps>();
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

  container.Bind<TrapFactory>().As<BaseEntityFactory>();
  container.Bind<ObstacleFactory>().As<BaseEntityFactory>();
  container.Bind<EntitySpawningRequestFactory>();
}

}  // namespace torvane
