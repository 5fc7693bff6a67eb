#include "game/run/session_manager.h"

#include <algorithm>

#include "engine/app/background_loading.h"
#include "engine/async/waits.h"
#include "engine/base/date_time.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/analytics/analytics.h"
#include "game/analytics/bug_reports/logs_collection_service.h"
#include "game/analytics/events_helper.h"
#include "game/analytics/watchers/average_fps_counter.h"
#include "game/analytics/watchers/watchers_collection.h"
#include "game/battle/game_ecs_launcher.h"
#include "game/battle/pools/game_pool.h"
#include "game/config/levels/stage_levels_config.h"
#include "game/core/di_resolve.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/core/text/localization_aliases.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/local_data_base.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/modes/rotational_mode_data.h"
#include "game/modes/rotational_mode_service.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/quests/journal/game_event_records.h"
#include "game/quests/journal/i_event_manager.h"
#include "game/quests/quest_strings.h"
#include "game/quests/triggers/quest_triggers_handler.h"
#include "game/run/boosters_manager.h"
#include "game/run/game_session_aa_cfg.h"
#include "game/run/player_progress.h"
#include "game/run/player_progress_manager.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/shop/shown_modal_offer_storage.h"
#include "game/startup/menu/menu_requests.h"
#include "game/tutorial/scenarios/scenario_manager.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/menu/menu_screen.h"
#include "game/ui/menu/menu_screen_background_loader.h"
#include "game/ui/run/bars/hp_bars_manager.h"
#include "game/ui/run/result/reward_data.h"
#include "game/ui/run/video/video_player_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/manager/time_scale_helper.h"
#include "game/ui/settings/graphics/adaptive_graphics.h"
#include "game/ui/settings/graphics/custom_graphics_setup.h"
#include "game/ui/settings/graphics/resolution_resizer.h"

namespace torvane {

namespace {

/// The rooms loaded since the run began, counted from 0.
struct GameSceneCounter {
  static constexpr int kNoRun = -1;
  int value = kNoRun;
};
PerApp<GameSceneCounter> gameSceneCounter;

/// What a run's loading fills of the loading bar after `SessionManager::kRunLoadingStart`: the run's screens, and then
/// its first room's scene.
constexpr float kScreensShare = 0.1f;
constexpr float kSceneStart = 0.3f, kSceneShare = 0.1f;
/// Where the bar stands as the way back to the menu leaves the run's scene, and once that has gone; the menu's preload
/// fills its second half.
constexpr float kLeavingTheRun = 0.1f, kRunLeft = 0.45f, kMenuPreloadStart = 0.5f;
/// A new run's cut scene fills the second half of the bar as it loads.
constexpr float kCutsceneStart = 0.5f, kCutsceneShare = 0.5f;

void Trace(std::string_view text) { FirebaseAnalyticsWrapper::Log(Format("{0} {1}", SessionManager::LogPrefix, text)); }

void ReportError(std::string_view text) {
  FirebaseAnalyticsWrapper::LogError(Format("{0} {1}", SessionManager::LogPrefix, text));
}

void ReportFailure(std::string_view text, const std::exception& error) {
  ReportError(Format("{0}{1}", text, error.what()));
  FirebaseAnalyticsWrapper::LogException(error);
}

std::string LoadingMessage() { return Helpers::TryGetTranslation(LocalizationAliases::LoadingResources); }

/// The clock's ticks, but never a run that the save has credited already, even where the clock has been set back.
int64_t NewRunId(const SaveGame& save) { return std::max(DateTime::UtcNow().Ticks(), save.LastCreditedRun + 1); }

}  // namespace

void SessionManager::OnInjected() { _soundManager->PlayBackGround(SoundsVariables::MenuMusic); }

Task<> SessionManager::LoadGame(Action<> callback) {
  BackgroundLoading::SetPriority(ThreadPriority::High);
  gameSceneCounter->value = GameSceneCounter::kNoRun;
  AddRunTriggers();
  const bool isNewRun = _localDataBase->GameProgressionState == ProgressionState::New;
  if (isNewRun) BeginNewRun();

  const Ref<ScreenBase> loadingScreen = co_await _screenManager->LoadScreen(ScreensNames::LoadingScreen);
  ShowLoadingProgress(kRunLoadingStart);
  co_await WaitForEndOfFrame();
  loadingScreen->SetActivation(true);
  ResolutionResizer::ApplyResolution(CustomGraphicsSetup::GetCurrentCustomGraphics().RenderResolution);

  Trace("Load game screens start");
  co_await UnloadMenuScreensAndLoadGameScreensAsync(LoadingProgress(kRunLoadingStart, kScreensShare));
  Trace("Load game screens complete");
  OnMenuToGame.Raise();

  const Action<> onLoadComplete(this, [callback] {
    callback();
    Trace("Load game scene complete");
  });
  LoadGameScene(isNewRun, true, onLoadComplete, LoadingProgress(kSceneStart, kSceneShare)).Forget();
  _showChapterUnlockedScreenRequest->LastSessionLastUnlockedChapterIndex = _saveGame->LastUnlockedChapterIndex();
  _showChapterUnlockedScreenRequest->LastSessionMode = _localDataBase->GameModeStates;
}

void SessionManager::AddRunTriggers() {
  const Ref<RotationalModeData> mode = _localDataBase->PlayerProgress->GetRotationalModeData();
  _questsManager->AddTrigger(QuestStrings::RotationalModeName, mode ? mode->ModeName : "");
  _questsManager->AddTrigger(QuestStrings::Chapter,
                             std::to_string(_localDataBase->LevelModel()->CurrentStageIndex + 1));
  _questsManager->AddTrigger(QuestStrings::GameMode, EnumExtensions::ToQuestString(_localDataBase->GameModeStates));
  for (const BoosterType booster : _boostersManager->SelectedBoosters()) {
    _questsManager->CheckTrigger(QuestStrings::SpendBooster, std::string(EnumName(booster)));
  }
  _questsManager->AddInventoryTriggers();
}

void SessionManager::BeginNewRun() {
  PlayerProgress& run = *_localDataBase->PlayerProgress;
  const Ref<RotationalModeData> mode = run.GetRotationalModeData();
  _eventManager->AddEvent(
      journal::GameStarted{_localDataBase->GameModeStates, mode ? journal::Text(mode->ModeName) : std::nullopt});
  _soundManager->OneShotSound(SoundsVariables::GameplayLoaded);
  run.RunId = NewRunId(*_saveGame);
  run.AvailabilityOfEnergy = _saveGame->Consumables->Energy() > 0;
  run.TempSaveablePlayerCharacteristics = {};
  _questsManager->CheckTrigger(QuestStrings::GameStarted, "");
  // The run's file is written now, before its first room empties the pool: it would hold the last run's picks.
  _localDataBase->AbilitiesPoolManager->Reset();
  _localDataBase->SaveEmptyPlayer();
  PlayerProgressManager::SaveProgress(_localDataBase);
  // The run begins whether or not the file takes it now, as on a full disk: the next save writes it.
  Guarded([this] { _saveGameManager->Save(); }, "Saving the run's start");
}

Task<> SessionManager::UnloadMenuScreensAndLoadGameScreensAsync(Action<float> onPercentsComplete) {
  _screenManager->UnloadAllWithExcept(ScreenManager::GameScreenNames());
  // The menu's screens are freed at the frame's end.
  co_await NextFrame();
  co_await _screenManager->LoadScreens(ScreenManager::GameScreenNames(), onPercentsComplete);
}

Task<> SessionManager::LoadCustomPreset(Ref<StageLevelsConfig> config, bool showCutscene, int stageIndex,
                                        int levelIndex, bool startFromMenu) {
  try {
    if (startFromMenu) {
      co_await UnloadMenuScreensAndLoadGameScreensAsync();
      OnMenuToGame.Raise();
    } else {
      StopGame();
      _screenManager->ShowScreen(ScreensNames::SecondLoadingScreen);
    }
  } catch (const std::exception& error) {
    ReportError("Can't unload previous session");
    FirebaseAnalyticsWrapper::LogException(error);
  }

  BeginPresetRun(config, stageIndex, levelIndex);
  LoadGameScene(true, showCutscene).Forget();
}

void SessionManager::BeginPresetRun(Ref<StageLevelsConfig> config, int stageIndex, int levelIndex) {
  // The run before the preset is folded into the save, unless its own end has done so already, as the tutorial's last
  // gate does: folding the emptied run again would tell the journal of a second run's end, at level 0.
  if (_localDataBase->PlayerProgress->RunId != 0) _localDataBase->ClearData();
  _localDataBase->PlayerProgress->RunId = NewRunId(*_saveGame);
  _saveGame->SetLastChapterIndex(stageIndex);
  _saveGame->SetLastLevelIndex(levelIndex);
  LevelModelDB& model = *_localDataBase->LevelModel();
  model.LevelsSequence = config->StageLevels;
  model.SetCurrentStageIndex(stageIndex);
  model.SetCurrentLevelIndex(levelIndex);
  _localDataBase->SetLevelState(false);
  _localDataBase->InGame = true;
  if (stageIndex <= model.GetMaxIndexOfAvailableChapter()) {
    model.LastUnlockedChapterIndex = std::max(model.LastUnlockedChapterIndex, stageIndex);
  }
}

Task<> SessionManager::LoadGameScene(bool firstLaunchOfRoom, bool showCutscene, Action<> onLoadComplete,
                                     Action<float> onPercentsComplete) {
  ++gameSceneCounter->value;
  Trace("Start Load Game Scene");
  _localDataBase->PlayerLastExitGameState = ExitGameState::None;
  if (showCutscene) co_await PlayCutsceneOnGameSceneLoad(firstLaunchOfRoom);

  BeginRoomState(firstLaunchOfRoom);
  if (_localDataBase->GameProgressionState == ProgressionState::New) _localDataBase->ClearAbilitiesPool();
  if (!firstLaunchOfRoom) ShowLoadingScreensBetweenLevels();

  Trace("Start load game session configs");
  co_await _gameSessionAACfg->BindGameSessionConfigs(
      {this, [onPercentsComplete](float done) { onPercentsComplete(done / 2); }});
  Trace("Complete load game session configs");

  _timeScaleHelper->SetGameMode(true);
  if (firstLaunchOfRoom) MarkTheRoomNotWon();
  OnLoadedNextLevel.Raise();
  LogLevelStart(*_localDataBase->LevelModel());
  if (_gameLauncher) {
    _gameLauncher->RunNewECS();
  } else {
    co_await LoadFirstRoom(onLoadComplete, onPercentsComplete);
  }
}

void SessionManager::BeginRoomState(bool firstLaunchOfRoom) {
  RoomState& room = _localDataBase->LevelModel()->RoomState;
  room.FirstLaunchOfRoom = firstLaunchOfRoom;
  if (!firstLaunchOfRoom) return;
  // The neutrals drawn and met in the room before are not this one's: a run resumed in it before its own come must
  // still draw them.
  room.NpcSeeds.clear();
  _localDataBase->PlayerProgress->NeedSpawnNpcReadyToReceive = true;
}

void SessionManager::MarkTheRoomNotWon() {
  // The save tells whether the room that the run's file holds was won, and a resumed run builds a won room without its
  // monsters. The file about to hold this room must not meet a save that still tells of the last one: killed before
  // the next save, the game would hand the player this room emptied. Stored first, a kill in between comes back before
  // the last gate instead.
  if (!_saveGame->LastLevelComplited()) return;
  _localDataBase->SetLevelState(false);
  Guarded([this] { _saveGameManager->Save(); }, "Saving the room's start");
}

Task<> SessionManager::LoadFirstRoom(Action<> onLoadComplete, Action<float> onPercentsComplete) {
  Trace("Start LoadSceneAsync");
  const std::string sceneName = std::filesystem::path(_prefabsConfig->GameSceneRef.Key()).filename();
  const SceneLoad load = SceneManager::LoadSceneAsync(sceneName, LoadSceneMode::Additive);
  onPercentsComplete(0.5f);
  try {
    _gameSceneInstance = co_await load;
  } catch (const std::exception& error) {
    ReportError("Failed to load Game Scene");
    FirebaseAnalyticsWrapper::LogException(error);
    co_return;
  }
  onPercentsComplete(1.0f);
  Guarded([&] { onLoadComplete(); });
  SceneManager::SetActiveScene(_gameSceneInstance);
  Trace("End LoadSceneAsync");

  const Ref<AverageFpsCounter> fpsCounter = _analytics->GetWatchersCollection().AverageFpsCounter;
  fpsCounter->Reset();
  fpsCounter->Start();
  if (VantoricCheat::Get()->RecordScenarios()) _scenarioManager->RunScenario(true, nullptr);
  Trace("End Load Game Scene");

  _gameLauncher = SceneManager::FindObjectOfType<GameECSLauncher>();
  if (_gameLauncher) {
    _gameLauncher->RunNewECS();
  } else {
    ReportError("Can't find game launcher in game scene");
  }
}

void SessionManager::LogLevelStart(LevelModelDB& levelModel) {
  using enum EventConstants::TUTORIAL_STEP;
  const int stage = levelModel.CurrentStageIndex;
  const GameModeState mode = _localDataBase->GameModeStates;
  if (mode == GameModeState::Tutorial) {
    EventsHelper::LogTutorialLevelStart(_analytics, levelModel.CurrentLevelIndex);
  } else if (mode == GameModeState::Prologue) {
    EventsHelper::LogPrologueLevelStatus(_analytics, stage, levelModel.GetCurrentLevelIndex());
  } else if (mode == GameModeState::Normal && stage <= 1 &&
             !_saveGame->CurrentChapterTopStageData().HasRecordInChapter(stage)) {
    _analytics->LogTutorialStep(stage == 0 ? Stage1FirstRun : Stage2FirstRun);
  }
}

void SessionManager::LoadNextLevel() {
  _screenManager->CloseScreen(ScreensNames::Joystick);
  ReloadGameScene();
}

void SessionManager::ReloadGameScene() {
  StopGame();
  _screenManager->ShowScreen(ScreensNames::SecondLoadingScreen);
  LoadGameScene(true, false, {this, [this] { _screenManager->ShowScreen(ScreensNames::Joystick); }}).Forget();
}

void SessionManager::StopGame() {
  if (const Ref<ScreenBase> bars = _screenManager->GetLoadedScreen(ScreensNames::HPBars)) {
    const auto removeAll = New<HPBarData>();
    removeAll->Type = HPBarActionType::RemoveAll;
    bars->SetData(removeAll);
    bars->SetActivation(false);
  }
  Trace("Stop game");
  if (_gameLauncher) _gameLauncher->StopECS();
  _gamePool->DespawnGameAssets();
  Trace("Release Game Pool");
  if (_scenarioManager->IsRunning()) _scenarioManager->StopScenario();
}

void SessionManager::ShowResult(Shared<RewardData> rewardData) {
  _screenManager->ShowScreen(ScreensNames::RewardDialogScreen, rewardData);
  _screenManager->CloseScreen(ScreensNames::GameHud());
}

void SessionManager::BackToMenu(ExitGameState gameState) {
  BackToMainMenuAsync(gameState).Forget();
  PlayerProgressManager::RemoveLastSession();
}

void SessionManager::PutTheChapterBackAtItsFirstRoom() {
  // Called just before the run is folded, whose one write takes it. In a save of its own after that write, a game
  // killed in between would come back with the room that the run ended in as the one last passed, and the next run's
  // first gate would hand out its chapter reward. The room itself goes back to the first as the run is folded.
  _localDataBase->SaveProgressLevel(0, _localDataBase->LevelModel()->CurrentStageIndex);
}

Task<> SessionManager::BackToMainMenuAsync(ExitGameState gameState) {
  try {
    LeaveGameScene(gameState);
    co_await PlayCutsceneOnBackToMainMenuAsync(gameState);
    co_await LoadMenu();
  } catch (const Cancelled&) {
    // The game is closing on the way.
    Trace("Back To Menu was cancelled");
    co_return;
  } catch (const std::exception& error) {
    ReportFailure("Error in Back To Menu:", error);
  }
  try {
    OnBackToMenu.Raise();
  } catch (const std::exception& error) {
    ReportFailure("Error in callback Back To Menu:", error);
  }
}

void SessionManager::LeaveGameScene(ExitGameState gameState) {
  _localDataBase->PlayerLastExitGameState = gameState;
  if (gameState == ExitGameState::PlayerDead && _saveGame->TutorialStates.PrologueChaptersFinished) {
    _shownModalOfferStorage->IncreaseChapterDeathCount(_saveGame->LastUnlockedChapterIndex());
  }
  UnloadGameScene();
  CloseTheRun(gameState);
}

void SessionManager::UnloadGameScene() {
  ShowLoadingProgress(kLeavingTheRun);
  _screenManager->ShowScreen(ScreensNames::LoadingScreen);
  _timeScaleHelper->SetGameMode(false);
  _soundManager->PlayBackGround(SoundsVariables::MenuMusic);

  SceneManager::SetActiveScene(SceneManager::GetSceneByName(DiResolve::kRootScene));
  StopGame();
  if (_gameSceneInstance) SceneManager::UnloadScene(_gameSceneInstance);
  ShowLoadingProgress(kRunLeft);
  _gamePool->ReleaseGameAssets();
}

void SessionManager::CloseTheRun(ExitGameState gameState) {
  _rotationalModeService->EndMode();
  // A won chapter has folded its run into the save as its result was left; folding the emptied run again would tell
  // the journal of a second run's end, at level 0.
  if (gameState != ExitGameState::ChapterFinished) {
    PutTheChapterBackAtItsFirstRoom();
    _localDataBase->ClearData();
  }
  // Were the game closed before the menu is back, the file would offer the credited loot a second time.
  PlayerProgressManager::RemoveLastSession();
  _localDataBase->InGame = false;
  _questsManager->RemoveTrigger(QuestStrings::Chapter);
}

Task<> SessionManager::LoadMenu() {
  ResolutionResizer::ApplyResolution(1.0f);
  _screenManager->UnloadAllWithExcept(ScreenManager::MenuScreenNames());
  _gameSessionAACfg->ReleaseGameConfigs();
  // The run's screens are freed at the frame's end.
  co_await NextFrame();

  const Ref<MenuScreen> menu = (co_await _screenManager->LoadScreen(ScreensNames::Menu)).As<MenuScreen>();
  co_await MenuScreenBackgroundLoader->StartPreloadAsync({kMenuPreloadStart, 1.0f});
  gameSceneCounter->value = GameSceneCounter::kNoRun;
  menu->ResetResourceViewCount();
  _screenManager->ShowScreen(ScreensNames::Menu);
  CustomGraphicsSetup::GetAdaptiveGraphicsOnLevels().ResetAdaptiveGraphics();
}

Task<bool> SessionManager::AwaitInCurrentGameScene(float secs, bool isRealTime) {
  const int room = gameSceneCounter->value;
  co_await (isRealTime ? DelayRealtime(secs) : Delay(secs));
  const bool isSameRoom = room != GameSceneCounter::kNoRun && room == gameSceneCounter->value;
  co_return isSameRoom;
}

void SessionManager::ShowLoadingScreensBetweenLevels() {
  const GameModeState mode = _localDataBase->GameModeStates;
  if (mode == GameModeState::Tutorial || mode == GameModeState::Prologue ||
      _localDataBase->GameProgressionState == ProgressionState::InProgress) {
    _screenManager->ShowScreen(ScreensNames::SecondLoadingScreen);
  } else {
    _screenManager->ShowScreen(ScreensNames::LoadingScreen, LoadingScreenData::OfResources(0));
  }
}

void SessionManager::UpdateLoadingScreenProgressBar(std::string message, float percents) {
  if (const Ref<ScreenBase> loading = _screenManager->GetLoadedScreen(ScreensNames::LoadingScreen))
    loading->SetData(New<LoadingScreenData>(std::move(message), percents));
}

void SessionManager::ShowLoadingProgress(float fraction) { UpdateLoadingScreenProgressBar(LoadingMessage(), fraction); }

Action<float> SessionManager::LoadingProgress(float from, float span) {
  return {this, [this, from, span](float done) { ShowLoadingProgress(from + done * span); }};
}

std::string SessionManager::CutsceneKey(std::string_view occasion) const {
  return Format("{0}_{1}_{2}", EnumName(_localDataBase->GameModeStates),
                _localDataBase->LevelModel()->CurrentStageIndex, occasion);
}

// A win names the chapter that it opens, where the map has moved on to. The last chapter of a mode opens none and the
// map stays on it, so its win would name itself, as the win of the chapter before it does: it names the one past it,
// as the save counts every chapter done. And a hard run's mode is Normal, hard mode being the save's switch, so a hard
// chapter's win would name a normal chapter's: it names the hard mode.
std::string SessionManager::WinCutsceneKey() const {
  const LevelModelDB& model = *_localDataBase->LevelModel();
  const bool lastWon = model.CurrentStageIndex == model.GetMaxIndexOfAvailableChapter() &&
                       model.LastUnlockedChapterIndex > model.CurrentStageIndex;
  const bool hard =
      _localDataBase->GameModeStates == GameModeState::Normal && _saveGame->HardModeSaveData.IsEnabledMode;
  return Format("{0}_{1}_win", EnumName(hard ? GameModeState::Hard : _localDataBase->GameModeStates),
                model.CurrentStageIndex + (lastWon ? 1 : 0));
}

Task<> SessionManager::PlayCutsceneOnGameSceneLoad(bool firstLaunchOfRoom) {
  if (_localDataBase->GameProgressionState != ProgressionState::New) co_return;
  _logsCollectionService->PauseCountDown(true);
  const ScopeGuard resume([logs = Ref(_logsCollectionService)] {
    if (logs) logs->PauseCountDown(false);
  });

  const std::string key = CutsceneKey("new");
  Trace("Try show video : " + key);
  const auto player = (co_await _screenManager->LoadScreen(ScreensNames::VideoPlayer)).As<VideoPlayerScreen>();
  _soundManager->PlayBackGround(SoundsVariables::MenuMusic);
  if (!player || !player->CanShowVideo(key, true)) co_return;
  const VideoScreenData video{.LoadingScreenBeforeVideo = firstLaunchOfRoom ? ScreensNames::LoadingScreen : "",
                              .VideoKey = key};
  co_await player->ShowVideoAsync(video, LoadingProgress(kCutsceneStart, kCutsceneShare));
}

Task<> SessionManager::PlayCutsceneOnBackToMainMenuAsync(ExitGameState gameState) {
  if (gameState != ExitGameState::ChapterFinished) co_return;
  const VideoScreenData video{.LoadingScreenBeforeVideo = ScreensNames::LoadingScreen,
                              .LoadingScreenAfterVideo = ScreensNames::LoadingScreen,
                              .ShowVideoOnce = true,
                              .VideoKey = WinCutsceneKey()};
  FirebaseAnalyticsWrapper::Log("Try show video : " + video.VideoKey);
  if (const auto player = (co_await _screenManager->LoadScreen(ScreensNames::VideoPlayer)).As<VideoPlayerScreen>()) {
    player->SetActivation(true);
    co_await player->ShowVideoAsync(video, {});
  }
  _soundManager->PlayBackGround(SoundsVariables::MenuMusic);
}

}  // namespace torvane
