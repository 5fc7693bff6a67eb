#include "game/run/room/game_session_system.h"

#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/inject/container.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/analytics/analytics.h"
#include "game/analytics/watchers/average_fps_counter.h"
#include "game/analytics/watchers/watchers_collection.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/room/build/room_build_system.h"
#include "game/battle/room/game_scene_references.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/progression/core_progressions_config.h"
#include "game/effects/abilities/abilities_pool_data.h"
#include "game/guild/boss_lair/boss_lair_mode.h"
#include "game/loot/chests/lootbox_helper.h"
#include "game/modes/rotational_mode_service.h"
#include "game/presentation/camera/camera_shake_manager.h"
#include "game/presentation/environment/i_game_environment_links.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/quests/battle_pass/battle_pass_manager.h"
#include "game/quests/journal/game_event_records.h"
#include "game/quests/journal/i_event_manager.h"
#include "game/quests/quest_strings.h"
#include "game/quests/triggers/quest_triggers_handler.h"
#include "game/run/loot/loot_controller.h"
#include "game/run/loot/player_loot_applier.h"
#include "game/run/modifiers/hard_mode_manager_game.h"
#include "game/run/player_progress.h"
#include "game/run/player_progress_manager.h"
#include "game/run/room/game_session_system_rule.h"
#include "game/run/room/neutrals_spawner.h"
#include "game/ui/rewards/chest_view_manager.h"
#include "game/ui/run/bars/hp_bars_manager.h"
#include "game/ui/run/hud/hud_screen.h"
#include "game/ui/run/hud/wave_panel.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

void GameSessionSystem::OnInjected() {
  HideWavePanel();
  const GameModeState mode = _localDb->GameModeStates;
  _canShowAbilityAtStartNewSession = _localDb->GameProgressionState == ProgressionState::New &&
                                     Contains(kModesWithStartAbilities, mode) &&
                                     _localDb->LevelModel()->GetCurrentLevelIndex() == 0 &&
                                     !_rotationalModeService->GetRotationalModeDecorator<BossLairMode>();
}

void GameSessionSystem::Start() {
  _localDb->CachedValues = {};
  _localDb->RoomModel->LastEnemyFell = false;
  // The black rose's mortar names the monster it struck by his number, which this room gives to someone else.
  _localDb->PlayerProgress->TempOneRoomPlayerCharacteristics.Characteristics.erase(
      CharacteristicsNames::BlackroseHandMortarFirstDamageEnemyId);
  _cor = Scheduler->StartCoroutine(RunRoom());
}

void GameSessionSystem::Stop() {
  _cor.Cancel();
  _way.Cancel();
}

Task<> GameSessionSystem::RunRoom() {
  const RoomType roomType = DetermineLevelType();
  const float startTime = Time::RealtimeSinceStartup();
  co_await WaitUntil([this] { return static_cast<bool>(_localDb->PlayerEntity); });
  LogInfo("GameSessionSystem wait BuildLevelSystem {0}", Time::RealtimeSinceStartup() - startTime);
  _roomBuildSystem->StartTimerForTutorial();

  std::vector<std::string> hardModeCards = KeepStartPicks();
  co_await Settled(_playerLootApplier->ApplyBoosterAbilityAsync());
  if (_canShowAbilityAtStartNewSession) co_await ShowStartAbilities(std::move(hardModeCards));
  co_await _rotationalModeService->ShowAbilitiesAtStartNewSession();
  if (roomType == RoomType::Empty) OpenGate();
  co_await WaitUntil([this] { return _localDb->RoomModel->gameStage == GameStage::Battle; });

  const Shared<IGameSessionSystemRule> rule = ChooseRule();
  const bool hadAnyEnemies = !rule->IsDoneGame(EntityManager);
  const bool hasBoss = roomType == RoomType::Boss;
  // The spawning plays the boss music for every boss slot, also one that a room of elites fills.
  const bool bossMusic = hasBoss || _localDb->LevelModel()->GetLevelType() == LevelType::Boss;
  const std::optional<std::string> bossName = hasBoss ? GetBossName() : "";
  {
    // The rule is another object, whose task would outlast a room that ends early.
    const Task<> battle = rule->ExecuteGame(EntityManager);
    _rule = rule;
    EntityManager->EntityRemoved.Subscribe(this, &GameSessionSystem::NoteTheLastFall);
    const ScopeGuard stop([this, battle, entities = EntityManager] {
      battle.Cancel();
      if (entities) entities->EntityRemoved.Unsubscribe(this, &GameSessionSystem::NoteTheLastFall);
      _rule = nullptr;
    });
    co_await battle;
  }

  if (_localDb->GameModeStates == GameModeState::Tutorial) LogTutorialRoomEnemyKilled();
  if (bossMusic) _soundManager->PlayBackGround(SoundsVariables::BackMusic);
  _playerLootApplier->CollectDropConsumables();
  if (_localDb->LevelModel()->RoomState.FirstLaunchOfRoom && (hasBoss || roomType == RoomType::Battle))
    _battlePassManager->AddTokensPerRoom();
  co_await OnAllEnemiesDead(hadAnyEnemies, bossName);
  // Revived in its doorway, he is taken through as it opens.
  co_await WaitWhileTheHeroIsDown();
  if (roomType != RoomType::Empty) OpenGate();
}

void GameSessionSystem::NoteTheLastFall(const Ref<Entity>& removed) {
  // The rule looks once a frame, after the frame's steps, and the stage turns only then: the shells that the last
  // monster had loose would strike a hero who has won meanwhile, even kill him. The monster is out of the rule's
  // count here, while those that his death brings up already wait in it and the minions who die with him still stand.
  // The room may also come clear as the requests still waiting are taken back, as a portal's boss room takes back its
  // mobs when its boss falls. A request that comes true goes only once its monster stands.
  const bool counted = removed->Group == EntityGroupNames::charactersEntityGroup ||
                       removed->Group == EntityGroupNames::SpawningRequestGroup;
  if (counted && _rule->IsDoneGame(EntityManager)) _localDb->RoomModel->LastEnemyFell = true;
}

Task<> GameSessionSystem::WaitWhileTheHeroIsDown() {
  co_await WaitWhile([this] { return _localDb->IsHeroFallen(); });
}

std::vector<std::string> GameSessionSystem::KeepStartPicks() {
  // A new run's start pick, and in hard mode its pair of cards, are the run's before any screen waits on the player: a
  // run resumed in its first room does not begin again, so a game killed under a booster's screen or the start cards
  // would lose them.
  std::vector<std::string> hardModeCards;
  if (!_canShowAbilityAtStartNewSession) return hardModeCards;
  ++_localDb->PlayerProgress->AbilitiesReadyCount;
  if (HasHardModeCards()) Guarded([&] { hardModeCards = _hardModeManager->GrantBuffAndDebuff(); });
  _playerProgressManager->SaveGameSession();
  return hardModeCards;
}

Task<> GameSessionSystem::Settled(Task<> pick) {
  co_await WhenAny(pick);
  if (pick.IsFaulted()) Guarded([&] { pick.Result(); });
}

Task<> GameSessionSystem::ShowStartAbilities(std::vector<std::string> hardModeCards) {
  const bool isFirstChapter =
      _localDb->GameModeStates == GameModeState::Normal && _localDb->LevelModel()->CurrentStageIndex == 0;
  const std::string chest = isFirstChapter ? PoolConstants::Chapter1_roll_skills : PoolConstants::HonestSkill;
  co_await Settled(_playerLootApplier->ApplyPlayerAbilitiesAsync(chest));
  _canShowAbilityAtStartNewSession = false;
  co_await Settled(_hardModeManager->ShowScreenWithBuffAndDebuff(std::move(hardModeCards)));
}

Task<> GameSessionSystem::OnAllEnemiesDead(bool hadAnyEnemies, std::optional<std::string> bossName) {
  HideWavePanel();
  const Shared<LevelModelDB> model = _localDb->LevelModel();
  RoomSpoils spoils = KeepRoomSpoils(*model, bossName && !bossName->empty());
  co_await ReportRoomCleared(model, hadAnyEnemies, bossName);
  // The room's chests and cards would stand over a fallen hero's last chance, and its countdown run out under them.
  co_await WaitWhileTheHeroIsDown();
  co_await ShowRoomSpoils(model, std::move(spoils), bossName.has_value());
}

GameSessionSystem::RoomSpoils GameSessionSystem::KeepRoomSpoils(const LevelModelDB& model, bool killedBoss) {
  // A resumed room grants neither its chests nor its experience again, so the run has them before the write that
  // marks the room cleared: a game killed while a boss's chests wait for him to vanish would lose them otherwise. The
  // experience comes once the stage is after the battle, since the HUD shows the room's number over the change it
  // makes only then.
  RoomSpoils spoils;
  spoils.hasChests = model.RoomState.FirstLaunchOfRoom && _lootboxHelper->CheckRoomForChests();
  if (spoils.hasChests) spoils.chests = _lootboxHelper->TryToDropLootboxes(true, LootBoxSource::Boss);
  // So are the hard-mode cards that a boss before the stage's last room brings, which show only after his chests.
  if (killedBoss && HasHardModeCards() && model.CurrentLevelIndex < model.GetCurrentStageLevelsCount() - 1)
    Guarded([&] { spoils.hardModeCards = _hardModeManager->GrantBuffAndDebuff(); });
  SetStage(GameStage::AfterBattle);
  if (model.RoomState.FirstLaunchOfRoom) AddExperience();
  _playerProgressManager->SaveGameSession();
  return spoils;
}

Task<> GameSessionSystem::ReportRoomCleared(Shared<LevelModelDB> model, bool hadAnyEnemies,
                                            std::optional<std::string> bossName) {
  co_await NextFrame();
  _analytics->GetWatchersCollection().AllEnemiesDeadWatcher->OnAllEnemiesDead(hadAnyEnemies);
  co_await NextFrame();
  _analytics->GetWatchersCollection().AverageFpsCounter->Stop();
  co_await NextFrame();

  if (bossName && !bossName->empty()) ReportBossKill(*bossName);
  if (model->RoomState.FirstLaunchOfRoom && hadAnyEnemies) {
    _questTriggersHandler->CheckTrigger(QuestStrings::ClearRoom, model->PlayerTakeDamageInThisRoom ? "true" : "false");
  }
}

Task<> GameSessionSystem::ShowRoomSpoils(Shared<LevelModelDB> model, RoomSpoils spoils, bool chestsWaitForTheBoss) {
  // After a battle the neutrals come last, so that they don't stand among the rewards.
  const bool isBattleRoom = model->IsBattleRoom();
  const bool needSpawnNpc = std::exchange(model->NeedSpawnNPC, true);
  if (needSpawnNpc && !isBattleRoom) RequestNeutralsSpawning();
  if (spoils.hasChests) {
    if (chestsWaitForTheBoss) co_await Delay(_delayAfterDeathBoss);
    ViewLootboxes(spoils.chests);
  }
  co_await NextFrame();

  if (!spoils.hardModeCards.empty()) {
    // The boss's chest has queued its screens, which stand above the cards: they would open beneath them.
    co_await WaitUntil([this] { return _screenManager->IsQueueEmpty(std::string(ScreensNames::ChestScreen)); });
    co_await Settled(_hardModeManager->ShowScreenWithBuffAndDebuff(std::move(spoils.hardModeCards)));
  }
  co_await Settled(_playerLootApplier->ApplyPlayerAbilitiesAsync({}));
  co_await _rotationalModeService->ShowReward();
  if (needSpawnNpc && isBattleRoom) RequestNeutralsSpawning();
}

void GameSessionSystem::SetStage(GameStage stage) {
  _localDb->RoomModel->gameStage = stage;
  if (stage != GameStage::AfterBattle) return;
  _hpBarsManager->RemoveBossView();
  _localDb->SetLevelState(true);
  _localDb->LevelModel()->LastLevelCompleted = true;
  _localDb->LevelModel()->UpdateUsedRoomsList();
}

void GameSessionSystem::OpenGate() {
  OnDoorOpened.Raise();
  if (const auto mode = _rotationalModeService->GetRotationalModeDecorator<IRotationalModeDoorOpen>())
    mode->OnDoorOpened();
  if (const auto mode = _rotationalModeService->GetRotationalModeDecorator<IRotationalModeNeedCloseDoor>();
      mode && mode->NeedCloseDoor())
    return;

  const float openTime = _cameraSettingsConfig->Settings.DoorOpenShake.shakeTime;
  _way = Scheduler->StartCoroutine(LetThroughOnceOpen(openTime));
  _cameraShakeManager->ShakeDoorOpen(openTime);
  if (_localDb->EnvironmentSceneLinks)
    _localDb->EnvironmentSceneLinks->OpenDoors(_localDb->LevelModel()->IsNextLevelWithBoss(), openTime);
  _soundManager->OneShotSound(SoundsVariables::OpenGate);
}

Task<> GameSessionSystem::LetThroughOnceOpen(float openTime) {
  // A hero who waits in the doorway sees the last monster fall, the doors swing open and the coins fly to him before
  // the gate takes him.
  co_await Delay(openTime);
  for (float waited = openTime; waited < _lootController->GatePatience() && _lootController->IsLootOnItsWay();
       waited += Time::DeltaTime())
    co_await NextFrame();
  const Ref<PlayerView> hero =
      _localDb->PlayerEntity ? _localDb->PlayerEntity->GameObjectController.As<PlayerView>() : nullptr;
  if (hero && hero->GetNavMeshAgent()) hero->GetNavMeshAgent()->areaMask |= 1 << NavMesh::GetAreaFromName(kGateArea);
  _gameSceneReferences->SetGateOpen(true);
}

GameSessionSystem::RoomType GameSessionSystem::DetermineLevelType() {
  const Ref<LevelInfoData> level = _localDb->LevelModel()->CurrentLevelData;
  RoomType type = level->NeutralNpc.empty() ? RoomType::Empty : RoomType::Npc;
  if (!level->EnemySpawnPointPositions.empty()) {
    type = IsBlank(Helpers::GetBossNameOnLevel(_localDb->MonsterCharacteristicsContainer, level)) ? RoomType::Battle
                                                                                                  : RoomType::Boss;
  }
  return _analytics->GetWatchersCollection().BattleLevelEndData.LevelTypeEnum = type;
}

Shared<IGameSessionSystemRule> GameSessionSystem::ChooseRule() {
  const auto mode = _rotationalModeService->GetRotationalModeDecorator<IRotationalModeGameSessionSystemRule>();
  if (Shared<IGameSessionSystemRule> rule = mode ? mode->GetGameRule() : nullptr) return rule;
  return _container->Create<DefaultGameSessionSystemRule>();
}

std::optional<std::string> GameSessionSystem::GetBossName() const {
  for (const Ref<Entity>& character :
       EntityManager->QueryEntities<TagComponent, AIComponent>(EntityGroupNames::charactersEntityGroup)) {
    const Ref<MonsterAI> ai = character->GetComponent<AIComponent>()->AI;
    if (ai && TagComponent::Of(character) == Tag::Enemy && ai->MonsterType == Helpers::EnemyBossType)
      return ai->MonsterTypeName;
  }
  return std::nullopt;
}

bool GameSessionSystem::HasHardModeCards() const {
  const GameModeState mode = _localDb->GameModeStates;
  return (mode == GameModeState::Normal || mode == GameModeState::Hard) && _hardModeManager->IsActiveMode();
}

void GameSessionSystem::HideWavePanel() {
  if (const Ref<HUDScreen> hud = HUDScreen::FindLoaded(*_screenManager))
    hud->GetWavePanel()->ChangeWaveObjectState(false);
}

void GameSessionSystem::LogTutorialRoomEnemyKilled() {
  using enum EventConstants::TUTORIAL_STEP;
  const int room = _localDb->LevelModel()->CurrentLevelIndex;
  if (room == 1 || room == 2)
    _analytics->LogTutorialStep(room == 1 ? TutorialRoom2EnemyKilled : TutorialRoom3EnemyKilled);
}

void GameSessionSystem::ReportBossKill(const std::string& bossName) {
  _questTriggersHandler->AddTrigger(QuestStrings::EnemyType, Helpers::EnemyBossType);
  _questTriggersHandler->CheckTrigger(QuestStrings::Kill, bossName);
  _questTriggersHandler->RemoveTrigger(QuestStrings::EnemyType);
  _eventManager->AddGameEvent(journal::OneEnemyKill{.monsterName = bossName,
                                                    .monsterType = Helpers::EnemyBossType,
                                                    .chapter = _localDb->LevelModel()->CurrentStageIndex + 1});
}

void GameSessionSystem::ViewLootboxes(std::vector<Shared<LootFromLootbox>>& chests) {
  if (!chests.empty()) _chestViewManager->ShowListLootboxes(chests, _screenManager, false, true);
}

void GameSessionSystem::AddExperience() {
  if (_localDb->GameModeStates == GameModeState::Tutorial) return;
  const LevelModelDB& model = *_localDb->LevelModel();
  const auto experience =
      static_cast<float>(_coreProgressionsConfig->GetExperience(model.CurrentStageMode(), model.GetLevelType()));
  _playerLootApplier->UpdateExperience(experience + experience * model.AdditionalExperienceCoef);
}

void GameSessionSystem::RequestNeutralsSpawning() { _neutralsSpawner->RequestNeutralsSpawning(EntityManager); }

}  // namespace torvane
