#pragma once

#include "game/core/ecs/application_engine.h"
#include "game/core/ecs/ecs_root.h"

namespace torvane {

class CampaignLevels;
class IAnalytics;
class IEventManager;
class ISaveGameManager;
class ILevelsContainer;
class LevelInfoData;
class LocalDataBase;
class RoomBuildSystem;
class StageLevelsConfig;

/// The engine of one room. Making it points the scene's entity factories at its entities.
class TorvaneApplicationEngine : public ApplicationEngine {
 public:
  void OnInjected() override;

 private:
  Inject<Container> _container;
};

/// The life of one room: loads its data, has it built, starts the battle systems in their order, and stops them.
class TorvaneContext : public Object, public IContext {
 public:
  /// Ways for tools and tests to choose the room; empty in normal play.
  struct Hooks {
    Action<std::string()> GetCheatRoomName;
    Action<Shared<LevelInfoData>()> GetCustomLevelData;
  };
  static Hooks& GetHooks();

  void OnInjected() override { InitDependency(); }
  void Init(Ref<Component> contextHolder) override;
  void Deinit() override;

 private:
  void InitDependency();
  Task<> LoadLevel();
  Task<> LoadLevelData(Ref<StageLevelsConfig> config);
  Task<Shared<LevelInfoData>> TryLoadLevelData();
  std::string GetLevelName();
  std::string GetLevelNameByGameType();
  void StartGame();
  Task<> StartGameAfterRoomBuildAsync(bool newRun);
  void WriteAnalyticsOnGameStart();
  void WriteAnalyticsOnGameContinue();
  void AddSystem(const Shared<BaseSystem>& system);
  bool HasPlayerRequest() const;
  void AbandonRun();

  Inject<TorvaneApplicationEngine> _appRoot;
  Inject<RoomBuildSystem> _roomBuildSystem;
  Inject<Container> _container;
  Inject<BaseScheduler> _scheduler;
  Inject<LocalDataBase> _localDb;
  Inject<IAnalytics> _analytics;
  Inject<ILevelsContainer> _levelsContainer;
  Inject<IEventManager> _eventManager;
  Inject<CampaignLevels> _campaignLevels;
  Inject<ISaveGameManager> _saveGameManager;
  std::vector<Shared<BaseSystem>> _gameSystems;
};

/// The root object of a battle world.
class TorvaneRoot : public EcsRoot<TorvaneContext> {};

}  // namespace torvane
