/*
 * Takes a room from its level data to running systems, and tears it down again. Init starts an
 * asynchronous chain: the level is loaded, the run's state is set, the room is built, and then the
 * game systems are added and started together. Systems live in the room's scope while it lasts and
 * return to the container's scope in Deinit. If the built room holds no request for a hero, the
 * run is left before those systems are added.
 */
#include "game/battle/torvane_context.h"

#include "engine/app/background_loading.h"
#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/inject/container.h"
#include "game/analytics/analytics.h"
#include "game/battle/ai/ai_system.h"
#include "game/battle/characters/factories/base_entity_factory.h"
#include "game/battle/collisions/collision_system.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/room/build/room_build_system.h"
#include "game/battle/room/levels/campaign_levels.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/battle/systems/enemy_game_counter_system.h"
#include "game/battle/systems/kill_invisible_enemy_with_timeout_system.h"
#include "game/battle/systems/melee_attack_system.h"
#include "game/battle/systems/player_movement_system.h"
#include "game/battle/systems/shooting_system.h"
#include "game/battle/systems/spawn_waves_system.h"
#include "game/battle/systems/spawning_system.h"
#include "game/battle/traps/traps_apply_system.h"
#include "game/config/levels/compressed_levels_container.h"
#include "game/config/levels/stage_levels_config.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/logging/log_facade.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/effects/spells/spell_gun_system.h"
#include "game/effects/system/effect_system.h"
#include "game/modes/rotational_mode_data.h"
#include "game/presentation/characters/entrances/enemy_presentation_system.h"
#include "game/presentation/vfx/blob_shadow_from_shells_system.h"
#include "game/presentation/vfx/vfx_system.h"
#include "game/quests/journal/i_event_manager.h"
#include "game/run/death/death_system.h"
#include "game/run/death/suicide_monsters_in_game_system.h"
#include "game/run/loot/game_loot_system.h"
#include "game/run/player_progress.h"
#include "game/run/room/game_session_system.h"
#include "game/run/room_model.h"
#include "game/run/session_manager.h"
#include "game/save/i_save_game_manager.h"
#include "game/tutorial/rooms/tutorial_system.h"
#include "game/ui/run/hud/ability_icons_view_system.h"

namespace torvane {
namespace {

// GetCheatRoomName is called for every level and answers an empty string for no choice;
// GetCustomLevelData may be left unset.
PerApp<TorvaneContext::Hooks> hooks;

}  // namespace

TORVANE_TYPE(TorvaneRoot);

// Factories are created by the container, so the entity manager is handed to them here, before any
// room is built.
void TorvaneApplicationEngine::OnInjected() {
  for (const Shared<BaseEntityFactory>& factory : _container->ResolveAll<BaseEntityFactory>())
    factory->EntityMngr = EntityManager;
}

TorvaneContext::Hooks& TorvaneContext::GetHooks() { return *hooks; }

// The systems are only resolved here; they join the application root once a room has been built.
void TorvaneContext::InitDependency() {
  // They start, and stop, in this order.
  _gameSystems = {
      _container->Resolve<AbilityIconsViewSystem>(),
      _container->Resolve<PlayerMovementSystem>(),
      _container->Resolve<GameSessionSystem>(),
      _container->Resolve<SpawningSystem>(),
      _container->Resolve<ShootingSystem>(),
      _container->Resolve<VFXSystem>(),
      _container->Resolve<CollisionSystem>(),
      _container->Resolve<AISystem>(),
      _container->Resolve<DeathSystem>(),
      _container->Resolve<GameLootSystem>(),
      _container->Resolve<EffectSystem>(),
      _container->Resolve<MeleeAttackSystem>(),
      _container->Resolve<TutorialSystem>(),
      _container->Resolve<TrapsApplySystem>(),
      _container->Resolve<EnemyPresentationSystem>(),
      _container->Resolve<SpellGunSystem>(),
      _container->Resolve<KillInvisibleEnemyWithTimeoutSystem>(),
      _container->Resolve<BlobShadowFromShellsSystem>(),
      _container->Resolve<SuicideMonstersInGameSystem>(),
      _container->Resolve<EnemyGameCounterSystem>(),
      _container->Resolve<SpawnWavesSystem>(),
  };
}

// The load is not awaited, so Init returns before the level is ready.
void TorvaneContext::Init(Ref<Component>) {
  SetLifetimeScope(_appRoot->EntityManager->RoomScope.Get());
  LoadLevel().Forget();
}

// The systems stop while the room's scope is still alive, and only then does it end. Afterwards
// they are moved to the container's scope, so that none is left holding one that has ended.
// Without a room there is nothing to undo, and the journal's events are not saved either.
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

// Tries twice: if the saved sequence gives no level, it is replaced by the one from the config and
// the name is chosen again from that.
Task<> TorvaneContext::LoadLevelData(Ref<StageLevelsConfig> config) {
  const Shared<LevelModelDB> model = _localDb->LevelModel();
  Shared<LevelInfoData> levelData = co_await TryLoadLevelData();
  if (!levelData) {
    FirebaseAnalyticsWrapper::LogWarning("Unable to load level Data. Restore it from default config");
    model->LevelsSequence = config->StageLevels;
    levelData = co_await TryLoadLevelData();
  }
  model->CurrentLevelData = levelData;
  // The damage record belongs to one room, so each load clears it.
  model->PlayerTakeDamageInThisRoom = false;
  model->PlayerDamagePercentage = 0;
}

// A failure in choosing the name or in loading becomes an empty result, which tells the caller to
// fall back on the config. The load is awaited inside the try; returning its task unawaited would
// let its exception pass by this handler.
Task<Shared<LevelInfoData>> TorvaneContext::TryLoadLevelData() {
  try {
    const std::string name = GetLevelName();
    // Stored before the hook is asked, so custom data also runs under the chosen name.
    _localDb->LevelModel()->CurrentLevelName = name;
    if (hooks->GetCustomLevelData) co_return hooks->GetCustomLevelData();
    co_return co_await _levelsContainer->LoadLevel(name);
  } catch (const std::exception& error) {
    LogWarning("{}", DescribeException(error));
  }
  co_return nullptr;
}

// A room picked through the hook wins over the one that the game mode would give.
std::string TorvaneContext::GetLevelName() {
  const std::string chosen = hooks->GetCheatRoomName();
  return chosen.empty() ? GetLevelNameByGameType() : chosen;
}

std::string TorvaneContext::GetLevelNameByGameType() {
  LevelModelDB& model = *_localDb->LevelModel();
  const int index = model.GetCurrentLevelIndex();
  if (_localDb->GameModeStates != GameModeState::Rotational) return model.GetRandomCurrentNameLevel(index);
  RotationalModeData& mode = *_localDb->PlayerProgress->GetRotationalModeData();
  // The index must be set first, because the name is read from the mode's current room.
  mode.SetCurrentRoomByIndex(index);
  return mode.GetCurrentRoomName();
}

void TorvaneContext::StartGame() {
  // Read before the state is overwritten in the next line; afterwards a new run could not be told
  // from a continued one.
  const bool newRun = _localDb->GameProgressionState == ProgressionState::New;
  _localDb->GameProgressionState = ProgressionState::InProgress;
  // The hero of the previous room must not be taken for this one's before he is spawned.
  _localDb->PlayerEntity = nullptr;
  _appRoot->Init(_scheduler);
  StartGameAfterRoomBuildAsync(newRun).Forget();
}

// The order matters: the build system joins first and builds the room, the analytics read what it
// made, the hero's request is checked, and only then do the other systems join and start.
Task<> TorvaneContext::StartGameAfterRoomBuildAsync(bool newRun) {
  co_await WaitForEndOfFrame();
  _localDb->RoomModel->gameStage = GameStage::Loading;
  // Real time is used, so that the measured build time does not depend on the game's time scale.
  const float startTime = Time::RealtimeSinceStartup();
  AddSystem(_roomBuildSystem);
  co_await _roomBuildSystem->BuildCurrentLevel();
  LogInfo("Room Build System Wait :{}", Time::RealtimeSinceStartup() - startTime);
  BackgroundLoading::SetPriority(ThreadPriority::Low);
  // Only the build sets the room's force, which the room's start reports.
  newRun ? WriteAnalyticsOnGameStart() : WriteAnalyticsOnGameContinue();
  // Asked after the build and before the start, while the requests still wait in their group.
  if (!HasPlayerRequest()) co_return AbandonRun();

  for (const Shared<BaseSystem>& system : _gameSystems) AddSystem(system);
  // Comes after the loop, so that the whole list is in place when the first system starts.
  _appRoot->Start();
}

// A new run logs its session first, and then the same room events as a continued one.
void TorvaneContext::WriteAnalyticsOnGameStart() {
  _analytics->LogBattleSessionStart(_localDb);
  WriteAnalyticsOnGameContinue();
  // The run's start was saved before its room was built, and so before its id was counted: a game killed before the
  // next save would take the run up under the last run's id, and give the next run this one's.
  Guarded([this] { _saveGameManager->Save(); }, "Saving the run's id");
}

void TorvaneContext::WriteAnalyticsOnGameContinue() {
  _analytics->LogBattleLevelStart(_localDb);
  _analytics->StartProgressionEvent(_localDb);
}

// The scope is set before the system is added, so it already belongs to the current room when the
// root takes it.
void TorvaneContext::AddSystem(const Shared<BaseSystem>& system) {
  system->SetLifetimeScope(_appRoot->EntityManager->RoomScope.Get());
  _appRoot->AddSystem(system);
}

// Looks at the requests and not at PlayerEntity, which StartGame has cleared and which stays empty
// until the hero is made.
bool TorvaneContext::HasPlayerRequest() const {
  for (const Ref<Entity>& request :
       _appRoot->EntityManager->QueryEntities<EntitySpawningRequestComponent>(EntityGroupNames::SpawningRequestGroup)) {
    if (request->GetComponent<EntitySpawningRequestComponent>()->FactoryType == FactoryTypeEnum::Player) return true;
  }
  return false;
}

// Goes through the same exit as a player who quits the session, so the run ends in the menu and
// not in a room without a hero.
void TorvaneContext::AbandonRun() {
  FirebaseAnalyticsWrapper::LogError("[ROOM BUILD] The room has no hero; leaving the run");
  _container->Resolve<SessionManager>()->BackToMenu(ExitGameState::PlayerQuitSession);
}

}  // namespace torvane
