/*
 * Registers what characters are made of: the pools and hero builders in one installer, the entity
 * factories in the other. The hero's bindings form a chain, as PlayerViewGameMigrate uses
 * GamePlayerBuilder, which in turn uses PlayerAnimationBuilder, so dropping one breaks those above
 * it.
 */
#include "game/battle/characters/characters_installer.h"

#include "engine/assets/assets.h"
#include "engine/inject/container.h"
#include "game/battle/characters/character_configs.h"
#include "game/battle/characters/dressing/game_player_builder.h"
#include "game/battle/characters/dressing/player_animation_builder.h"
#include "game/battle/characters/factories/ally_factory.h"
#include "game/battle/characters/factories/enemy_factory.h"
#include "game/battle/characters/factories/enemy_factory_components_pool.h"
#include "game/battle/characters/factories/neutral_npc_factory.h"
#include "game/battle/characters/factories/player_bullet_factory.h"
#include "game/battle/characters/factories/player_factory.h"
#include "game/battle/characters/factories/show_damage_factory.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm/game_pool_prewarm_loader.h"
#include "game/battle/pools/prewarm/game_pool_prewarm_parser.h"
#include "game/battle/pools/vfx_pool.h"

namespace torvane {

void InstallGamePools(Container& container) {
  container.Bind<PlayerAnimationBuilder>();
  container.Bind<GamePlayerBuilder>();
  container.Bind<PlayerViewGameMigrate>();
  container.Bind<VFXPool>();
  // Marked to be created without waiting for a first request, unlike its neighbours here.
  container.Bind<GamePool>().NonLazy();
  container.Bind<GamePoolPrewarmLoader>();
  container.Bind<GamePoolPrewarmParser>().As<IGamePoolPrewarmParsers>();
}

void InstallCharacterFactories(Container& container) {
  // Loaded while the installer runs and bound without cloning, so its users share the loaded asset
  // itself.
  container.BindInstance(Assets::Load<EnemyNavMeshAgentSizeConfig>("config/characters/agent_sizes"));
  container.Bind<EnemyFactoryComponentsPool>();
  // The six factories share one base type, so they are requested together as BaseEntityFactory and
  // not by their own classes.
  container.Bind<PlayerFactory>().As<BaseEntityFactory>();
  container.Bind<EnemyFactory>().As<BaseEntityFactory>();
  container.Bind<AllyFactory>().As<BaseEntityFactory>();
  container.Bind<NeutralNpcFactory>().As<BaseEntityFactory>();
  container.Bind<PlayerBulletFactory>().As<BaseEntityFactory>();
  container.Bind<ShowDamageFactory>().As<BaseEntityFactory>();
}

}  // namespace torvane
