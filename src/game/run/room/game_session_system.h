#pragma once

#include "game/analytics/event_enums.h"
#include "game/core/ecs/base_system.h"
#include "game/data/run_enums.h"
#include "game/run/room_model.h"

namespace torvane {

class BattlePassManager;
class CameraSettingsConfig;
class CameraShakeManager;
class ChestViewManager;
class CoreProgressionsConfig;
class Entity;
class GameSceneReferences;
class HardModeManagerGame;
class HPBarsManager;
class IAnalytics;
class IEventManager;
class IGameSessionSystemRule;
class ISoundManager;
class LevelModelDB;
class LocalDataBase;
class LootboxHelper;
class LootController;
class LootFromLootbox;
class NeutralsSpawner;
class PlayerLootApplier;
class PlayerProgressManager;
class QuestTriggersHandler;
class RoomBuildSystem;
class RotationalModeService;
class ScreenManager;

/// Carries a room from the hero's arrival to its open gate: the picks before the battle, and the rewards after it.
class GameSessionSystem : public BaseSystem {
 public:
  void OnInjected() override;
  void Start() override;
  void Stop() override;

  Ref<torvane::EntityManager> GetEntityManager() const { return EntityManager; }
  /// The chests of this and all later rooms wait that long.
  void OnBossDead(float delayAfterDeathBoss) { _delayAfterDeathBoss = delayAfterDeathBoss; }
  /// `AfterBattle` also records the room as cleared, for the run's next write.
  void SetStage(GameStage stage);
  void OpenGate();

  Event<> OnDoorOpened;

 private:
  using RoomType = EventConstants::LEVEL_TYPE_ENUM;

  Task<> RunRoom();
  /// Marks the room's fight lost for the monsters' shells the moment that its last monster is taken away.
  void NoteTheLastFall(const Ref<Entity>& removed);
  /// Waits for a choice to end. One that fails is logged, and the room goes on.
  Task<> Settled(Task<> pick);
  /// The start pick of a new run, and the hard-mode cards that it brings, kept in the run before they are shown.
  std::vector<std::string> KeepStartPicks();
  Task<> ShowStartAbilities(std::vector<std::string> hardModeCards);
  /// The name is empty in a room without a boss, and absent when a boss room's boss was not found.
  Task<> OnAllEnemiesDead(bool hadAnyEnemies, std::optional<std::string> bossName);

  /// What a cleared room grants, the run's before the write that marks it cleared, and shown only after.
  struct RoomSpoils {
    bool hasChests = false;
    std::vector<Shared<LootFromLootbox>> chests;
    std::vector<std::string> hardModeCards;
  };
  RoomSpoils KeepRoomSpoils(const LevelModelDB& model, bool killedBoss);
  Task<> ReportRoomCleared(Shared<LevelModelDB> model, bool hadAnyEnemies, std::optional<std::string> bossName);
  /// The chests wait for the run's last boss to have vanished in every room but a boss room whose boss was not found.
  Task<> ShowRoomSpoils(Shared<LevelModelDB> model, RoomSpoils spoils, bool chestsWaitForTheBoss);
  /// The gate and what a won room shows wait for a hero who has fallen to be revived.
  Task<> WaitWhileTheHeroIsDown();
  /// The open gate lets the hero in, and takes him, once its doors have swung open and what the room dropped has come
  /// to him, or the loot's `GatePatience` has passed.
  Task<> LetThroughOnceOpen(float openTime);

  RoomType DetermineLevelType();
  Shared<IGameSessionSystemRule> ChooseRule();
  std::optional<std::string> GetBossName() const;
  bool HasHardModeCards() const;
  void HideWavePanel();
  void LogTutorialRoomEnemyKilled();
  void ReportBossKill(const std::string& bossName);
  /// Queues the screens of those chests, and empties the list.
  void ViewLootboxes(std::vector<Shared<LootFromLootbox>>& chests);
  void AddExperience();
  void RequestNeutralsSpawning();

  Inject<Container> _container;
  Inject<LocalDataBase> _localDb;
  Inject<ScreenManager> _screenManager;
  Inject<CameraShakeManager> _cameraShakeManager;
  Inject<CameraSettingsConfig> _cameraSettingsConfig;
  Inject<IEventManager> _eventManager;
  Inject<LootboxHelper> _lootboxHelper;
  Inject<ChestViewManager> _chestViewManager;
  Inject<PlayerProgressManager> _playerProgressManager;
  Inject<IAnalytics> _analytics;
  Inject<QuestTriggersHandler> _questTriggersHandler;
  Inject<RotationalModeService> _rotationalModeService;
  Inject<HPBarsManager> _hpBarsManager;
  Inject<ISoundManager> _soundManager;
  Inject<RoomBuildSystem> _roomBuildSystem;
  Inject<PlayerLootApplier> _playerLootApplier;
  Inject<BattlePassManager> _battlePassManager;
  Inject<CoreProgressionsConfig> _coreProgressionsConfig;
  Inject<HardModeManagerGame> _hardModeManager;
  Inject<NeutralsSpawner> _neutralsSpawner;
  Inject<GameSceneReferences> _gameSceneReferences;
  Inject<LootController> _lootController;

  Task<> _cor;
  Task<> _way;
  /// The room's rule, while its fight is on.
  Shared<IGameSessionSystemRule> _rule;
  /// How long the last boss of the run took to vanish as he fell; nought until one has fallen.
  float _delayAfterDeathBoss = 0;
  bool _canShowAbilityAtStartNewSession = false;
  /// The modes whose runs open with a pick of abilities.
  static constexpr GameModeState kModesWithStartAbilities[] = {GameModeState::Normal, GameModeState::Rotational};
};

}  // namespace torvane
