#pragma once

#include "game/data/run_enums.h"
#include "game/prelude.h"
#include "game/ui/screens/manager/screen_manager_user.h"

namespace engine {
class Scene;
}

namespace torvane {

class BoostersManager;
class GameECSLauncher;
class GamePool;
class GameSessionAACfg;
class IAnalytics;
class IEventManager;
class ISaveGameManager;
class ISoundManager;
class LevelModelDB;
class LocalDataBase;
class LogsCollectionService;
class MenuScreenBackgroundLoader;
class PrefabsConfig;
class QuestTriggersHandler;
class RewardData;
class RotationalModeService;
class SaveGame;
class ScenarioManager;
class ShowChapterUnlockedScreenRequest;
class ShownModalOfferStorage;
class StageLevelsConfig;
class TimeScaleHelper;
class VideoPlayerScreen;

/// Takes the player from the menu into a run, from room to room, and back. See docs/game/runs.md.
class SessionManager : public Object, public virtual IScreenManagerUser {
 public:
  static constexpr std::string_view LogPrefix = "[SessionManager]";
  /// Where the loading bar stands as a run's own loading begins: what comes before, installing the content, fills it up
  /// to there.
  static constexpr float kRunLoadingStart = 0.2f;

  void OnInjected() override;
  void SetScreenManager(Ref<ScreenManager> screenManager) override { _screenManager = std::move(screenManager); }

  /// Starts the run that the run state describes. The callback runs once the game scene has loaded.
  Task<> LoadGame(Action<> callback = {});
  /// Starts a run on a given stage list, as the prologue does.
  Task<> LoadCustomPreset(Ref<StageLevelsConfig> config, bool showCutscene, int stageIndex, int levelIndex,
                          bool startFromMenu);
  /// Loads one room. `onLoadComplete` runs only when the game scene itself had to be loaded.
  Task<> LoadGameScene(bool firstLaunchOfRoom, bool showCutscene, Action<> onLoadComplete = {},
                       Action<float> onPercentsComplete = {});
  void LoadNextLevel();
  void ReloadGameScene();
  /// Ends the room's battle world.
  void StopGame();

  void ShowResult(Shared<RewardData> rewardData);
  /// Returns to the menu, and puts the chapter back at its first room.
  void BackToMenu(ExitGameState gameState);
  /// For a run that ends before the chapter's last gate, just before it is folded into the save, whose write takes it.
  void PutTheChapterBackAtItsFirstRoom();
  /// Folds the run into the save before its first wait. Failures are logged, and `OnBackToMenu` is raised all the same,
  /// unless the game closes on the way.
  Task<> BackToMainMenuAsync(ExitGameState gameState);

  /// Waits, and answers whether the room in which the wait began is still being played.
  static Task<bool> AwaitInCurrentGameScene(float secs, bool isRealTime);

  void ShowLoadingScreensBetweenLevels();
  void UpdateLoadingScreenProgressBar(std::string message, float percents);
  Task<> UnloadMenuScreensAndLoadGameScreensAsync(Action<float> onPercentsComplete = {});

  /// The menu's loader registers itself here.
  Ref<torvane::MenuScreenBackgroundLoader> MenuScreenBackgroundLoader;

  /// Once for a run started from the menu, before its first room loads.
  Event<> OnMenuToGame;
  /// For each room, before its battle world starts.
  Event<> OnLoadedNextLevel;
  /// After the menu is shown again.
  Event<> OnBackToMenu;

 private:
  void AddRunTriggers();
  void BeginNewRun();
  /// Ends the run before, and puts the new one on the preset's chapter and room.
  void BeginPresetRun(Ref<StageLevelsConfig> config, int stageIndex, int levelIndex);
  void ShowLoadingProgress(float fraction);
  Action<float> LoadingProgress(float from, float span);
  /// A room loaded as the run first meets it starts with nothing of the room before.
  void BeginRoomState(bool firstLaunchOfRoom);
  void MarkTheRoomNotWon();
  Task<> LoadFirstRoom(Action<> onLoadComplete, Action<float> onPercentsComplete);
  void LogLevelStart(LevelModelDB& levelModel);
  void LeaveGameScene(ExitGameState gameState);
  /// Behind the loading screen, with the menu's music: the room's battle world, its scene and the game's pooled assets.
  void UnloadGameScene();
  /// Folds the run into the save, but for a won chapter's, which its result folded, and removes its file.
  void CloseTheRun(ExitGameState gameState);
  Task<> LoadMenu();
  std::string CutsceneKey(std::string_view occasion) const;
  /// The key of the cut scene on the way back to the menu from a won chapter.
  std::string WinCutsceneKey() const;
  Task<> PlayCutsceneOnGameSceneLoad(bool firstLaunchOfRoom);
  Task<> PlayCutsceneOnBackToMainMenuAsync(ExitGameState gameState);

  Inject<LocalDataBase> _localDataBase;
  Inject<SaveGame> _saveGame;
  Inject<ISaveGameManager> _saveGameManager;
  Inject<ISoundManager> _soundManager;
  Inject<IAnalytics> _analytics;
  Inject<TimeScaleHelper> _timeScaleHelper;
  Inject<PrefabsConfig> _prefabsConfig;
  Inject<GameSessionAACfg> _gameSessionAACfg;
  Inject<LogsCollectionService> _logsCollectionService;
  // Most of these listen to this manager, and so are made after it.
  InjectLazy<QuestTriggersHandler> _questsManager;
  InjectLazy<IEventManager> _eventManager;
  InjectLazy<RotationalModeService> _rotationalModeService;
  InjectLazy<ScenarioManager> _scenarioManager;
  InjectLazy<GamePool> _gamePool;
  InjectLazy<BoostersManager> _boostersManager;
  InjectLazy<ShownModalOfferStorage> _shownModalOfferStorage;
  InjectLazy<ShowChapterUnlockedScreenRequest> _showChapterUnlockedScreenRequest{"MainMenu"};

  Ref<ScreenManager> _screenManager;
  Ref<GameECSLauncher> _gameLauncher;
  Ref<Scene> _gameSceneInstance;
};

}  // namespace torvane
