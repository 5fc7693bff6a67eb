#pragma once

#include "game/battle/pools/timed_vfx.h"
#include "game/core/ecs/base_system.h"
#include "game/core/ecs/entity_manager.h"

namespace torvane {

class AllyFactory;
class BaseSpawningRequestData;
class EnemyFactory;
class EnemyGameCounterSystem;
class EnemyPresentationSystem;
class EnemySpawningRequestData;
class EquipSetManagerGame;
class GamePool;
class HPBarsManager;
class ISoundManager;
class LocalDataBase;
class MonsterSoundsController;
class NeutralNpcFactory;
class PlayerFactory;
class RotationalModeService;
class ScreenManager;
class SpawnWavesSystem;
class SuicideMonstersInGameSystem;
struct EnemyCreationData;

/// Opens a room's battle, and turns spawn requests into characters as they come due.
class SpawningSystem : public BaseSystem {
 public:
  void Start() override;
  void Stop() override;

  /// Whether enemies are still to come. False until the battle has begun.
  bool HaveSpawnEnemyRequests() const;
  /// Shows or hides the joystick, the spell buttons, the bars and the HUD.
  static void SetActivationGameScreens(const Ref<ScreenManager>& screenManager, bool isActive);

  /// Just before each enemy is made. A listener may change the request.
  Event<const EnemyCreationData&> OnCreateEnemyCreationData;

 private:
  Task<> Run();
  Task<> PresentEnemies();
  Task<> BeginBattle();
  Task<> SetBattleStageAndPlayGameModes();
  Task<> SetBattleStageOnceTheHeroStands();
  void CloseLoadingScreensAndShowGameWithMusic();
  void CreatePlayer();
  void SpawnCharactersFromEntitySpawnRequests(bool onlyAllies);
  /// While the hero lies fallen nothing comes, and the rings of those on their way go, to show again once he stands.
  void HoldTheComing();
  /// The ring of one whose request was called off before he came, as a summoner's are as he dies, goes.
  void TakeAwayTheRingsOfThoseCalledOff();
  /// Answers whether the request is finished.
  bool TrySpawnEnemy(const Ref<Entity>& request, int index);
  Shared<Entity> SpawnEnemy(int requestId, const Shared<EnemySpawningRequestData>& data, int index);
  /// Answers whether the request is finished.
  bool SpawnAlly(const Ref<Entity>& request, int index);
  Shared<Entity> SpawnNPC(const Ref<Entity>& request);
  /// The effect that marks its spot, shown once; it has no view once shown before.
  TimedVfx TrySpawnVfx(BaseSpawningRequestData& data);
  void ValidateEntity(const Shared<Entity>& entity, const Ref<Entity>& request);
  EntitySet QueryRequests() const;

  Inject<PlayerFactory> _playerFactory;
  Inject<EnemyFactory> _enemyFactory;
  Inject<AllyFactory> _allyFactory;
  Inject<NeutralNpcFactory> _neutralNpcFactory;
  Inject<LocalDataBase> _localDataBase;
  Inject<GamePool> _gamePool;
  Inject<ScreenManager> _screenManager;
  Inject<EquipSetManagerGame> _equipSetManagerGame;
  Inject<MonsterSoundsController> _monsterSoundsController;
  Inject<ISoundManager> _soundManager;
  Inject<RotationalModeService> _rotationalModeService;
  Inject<EnemyPresentationSystem> _enemyPresentationSystem;
  Inject<SuicideMonstersInGameSystem> _suicideMonstersInGameSystem;
  Inject<EnemyGameCounterSystem> _enemyGameCounterSystem;
  Inject<SpawnWavesSystem> _spawnWavesSystem;
  Inject<HPBarsManager> _hpBarsManager;

  EntitySet _entitySpawnRequests;
  /// The enemies on their way, and the rings that mark their spots until they are there.
  std::vector<std::pair<Shared<BaseSpawningRequestData>, TimedVfx>> _comingRings;
  bool _isNonFirstLaunch = false;
  Task<> _loop;
  Task<> _battleStageOnceTheHeroStands;
};

}  // namespace torvane
