#include "game/battle/characters/characters_installer.h"

#include "?AllyFactory Assets Container EnemyFactory EnemyFactoryComponentsPool EnemyNavMeshAgentSizeConfig GamePlayerBuilder GamePool GamePoolPrewarmLoader GamePoolPrewarmParser NeutralNpcFactory PlayerAnimationBuilder PlayerBulletFactory PlayerFactory PlayerViewGameMigrate ShowDamageFactory"

namespace torvane {

void InstallGamePools(Container& container) {
  container.Bind<PlayerAnimationBuilder>();
  container.Bind<GamePlayerBuilder>();
  container.Bind<PlayerViewGameMigrate>();
  container.Bind<VFXPool>();
  container.Bind<GamePool>().NonLazy();
  container.Bind<GamePoolPrewarmLoader>();
  container.Bind<GamePoolPrewarmParser>().As<IGamePoolPrewarmParsers>();
}

void InstallCharacterFactories(Container& container) {
  container.BindInstance(Assets::Load<EnemyNavMeshAgentSizeConfig>("config/characters/agent_sizes"));
  container.Bind<EnemyFactoryComponentsPool>();
  container.Bind<PlayerFactory>().As<BaseEntityFactory>();
  container.Bind<EnemyFactory>().As<BaseEntityFactory>();
  container.Bind<AllyFactory>().As<BaseEntityFactory>();
  container.Bind<NeutralNpcFactory>().As<BaseEntityFactory>();
  container.Bind<PlayerBulletFactory>().As<BaseEntityFactory>();
  container.Bind<ShowDamageFactory>().As<BaseEntityFactory>();
}

}  // namespace torvane
