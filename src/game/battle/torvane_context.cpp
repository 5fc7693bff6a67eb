#include "game/battle/torvane_context.h"

#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/inject/container.h"
#include "game/battle/components/spawning_request.h"
#include "game/core/logging/log_facade.h"
#include "game/run/session_manager.h"
#include "?BaseScheduler EntityManager BaseEntityFactory RoomBuildSystem LevelInfoData LocalDataBase LevelModelDB PlayerProgress RoomModel RotationalModeData IAnalytics IEventManager ILevelsContainer StageLevelsConfig"
#include "?PlayerMovementSystem GameSessionSystem SpawningSystem ShootingSystem CollisionSystem DeathSystem GameLootSystem EffectSystem MeleeAttackSystem TrapsApplySystem KillInvisibleEnemyWithTimeoutSystem SuicideMonstersInGameSystem EnemyGameCounterSystem SpawnWavesSystem CampaignLevels"

namespace torvane {
namespace {

PerApp<TorvaneContext::Hooks> hooks;

}  // namespace

TORVANE_TYPE(TorvaneRoot);

void TorvaneApplicationEngine::OnInjected() {
  for (const Shared<BaseEntityFactory>& factory : _container->ResolveAll<BaseEntityFactory>()) factory->EntityMngr = EntityManager;
}

TorvaneContext::Hooks& TorvaneContext::GetHooks() { return *hooks; }

void TorvaneContext::InitDependency() {
  // They start, and stop, in this order.
  _gameSystems = {
      _container->Resolve<PlayerMovementSystem>(),
      _container->Resolve<GameSessionSystem>(),
      _container->Resolve<SpawningSystem>(),
      _container->Resolve<ShootingSystem>(),
      _container->Resolve<CollisionSystem>(),
      _container->Resolve<DeathSystem>(),
      _container->Resolve<GameLootSystem>(),
      _container->Resolve<EffectSystem>(),
      _container->Resolve<MeleeAttackSystem>(),
      _container->Resolve<TrapsApplySystem>(),
      _container->Resolve<KillInvisibleEnemyWithTimeoutSystem>(),
      _container->Resolve<SuicideMonstersInGameSystem>(),
      _container->Resolve<EnemyGameCounterSystem>(),
      _container->Resolve<SpawnWavesSystem>(),
  };
}

void TorvaneContext::Init(Ref<Component>) {
  SetLifetimeScope(_appRoot->EntityManager->RoomScope.Get());
  LoadLevel().Forget();
}

void TorvaneContext::Deinit() {
  const Ref<Scope> room = _appRoot->EntityManager->RoomScope;
  if (!room) return;
  _appRoot->Stop();
  room->End();
  for (const Shared<BaseSystem>& system : _appRoot->AllSystems) system->SetLifetimeScope(_container.Get());
  _eventManager->SaveGameEvents();
}

Task<> TorvaneContext::LoadLevel() {
  co_await LoadLevelData(_campaignLevels->Current());
  StartGame();
}

Task<> TorvaneContext::LoadLevelData(Ref<StageLevelsConfig> config) {
  const Shared<LevelModelDB> model = _localDb->LevelModel();
  Shared<LevelInfoData> levelData = co_await TryLoadLevelData();
  if (!levelData) {
    FirebaseAnalyticsWrapper::LogWarning("Unable to load level Data. Restore it from default config");
    model->LevelsSequence = config->StageLevels;
    levelData = co_await TryLoadLevelData();
  }
  model->SetCurrentLevelData(levelData);
  model->PlayerTakeDamageInThisRoom = false;
  model->PlayerDamagePercentage = 0;
}

Task<Shared<LevelInfoData>> TorvaneContext::TryLoadLevelData() {
  try {
    const std::string name = GetLevelName();
    _localDb->LevelModel()->CurrentLevelName = name;
    if (hooks->GetCustomLevelData) co_return hooks->GetCustomLevelData();
    co_return co_await _levelsContainer->LoadLevel(name);
  } catch (const std::exception& error) {
    LogWarning("{}", DescribeException(error));
  }
  co_return nullptr;
}

std::string TorvaneContext::GetLevelName() {
  const std::string chosen = hooks->GetCheatRoomName();
  return chosen.empty() ? GetLevelNameByGameType() : chosen;
}

std::string TorvaneContext::GetLevelNameByGameType() {
  LevelModelDB& model = *_localDb->LevelModel();
  const int index = model.GetCurrentLevelIndex();
  if (_localDb->GameModeStates != GameModeState::Rotational) return model.GetRandomCurrentNameLevel(index);
  RotationalModeData& mode = *_localDb->PlayerProgress->GetRotationalModeData();
  mode.SetCurrentRoomByIndex(index);
  return mode.GetCurrentRoomName();
}

void TorvaneContext::StartGame() {
  if (_localDb->GameProgressionState == ProgressionState::New) _analytics->LogBattleSessionStart(_localDb);
  _analytics->LogBattleLevelStart(_localDb);
  _analytics->StartProgressionEvent(_localDb);
  _localDb->GameProgressionState = ProgressionState::InProgress;
  _localDb->PlayerEntity = nullptr;
  _appRoot->Init(_scheduler);
  StartGameAfterRoomBuildAsync().Forget();
}

Task<> TorvaneContext::StartGameAfterRoomBuildAsync() {
  co_await WaitForEndOfFrame();
  _localDb->RoomModel->gameStage = GameStage::Loading;
  const float startTime = Time::RealtimeSinceStartup();
  AddSystem(_roomBuildSystem);
  co_await _roomBuildSystem->BuildCurrentLevel();
  LogInfo("Room Build System Wait :{}", Time::RealtimeSinceStartup() - startTime);
  if (!HasPlayerRequest()) co_return AbandonRun();

  for (const Shared<BaseSystem>& system : _gameSystems) AddSystem(system);
  _appRoot->Start();
}

void TorvaneContext::AddSystem(const Shared<BaseSystem>& system) {
  system->SetLifetimeScope(_appRoot->EntityManager->RoomScope.Get());
  _appRoot->AddSystem(system);
}

bool TorvaneContext::HasPlayerRequest() const {
  for (const Ref<Entity>& request : _appRoot->EntityManager->QueryEntities<EntitySpawningRequestComponent>(EntityGroupNames::SpawningRequestGroup)) {
    if (request->GetComponent<EntitySpawningRequestComponent>()->FactoryType == FactoryTypeEnum::Player) return true;
  }
  return false;
}

void TorvaneContext::AbandonRun() {
  FirebaseAnalyticsWrapper::LogError("[ROOM BUILD] The room has no hero; leaving the run");
  _container->Resolve<SessionManager>()->BackToMenu(ExitGameState::PlayerQuitSession);
}

}  // namespace torvane
