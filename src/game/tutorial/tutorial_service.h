#pragma once

#include "engine/async/task.h"
#include "engine/inject/inject.h"
#include "game/core/ecs/updatable.h"
#include "game/ui/screens/manager/screen_manager_user.h"

namespace torvane {

class AbilitiesActivationConfig;
class ConsumablesInfo;
struct GroupInfo;
class IScreenData;
class ISocialNetwork;
class LocalDataBase;
class MenuTutorialConditions;
class QuestTriggersHandler;
class RootScheduler;
class SaveGame;
class ScreenManager;
class SessionManager;
class SettingsConfig;
class StageLevelsConfig;
class TutorialStates;
class UpgradeItemManager;

/// Loads the tutorial rooms and the prologue, and decides which of the menu's tutorials runs when. Its state is "None"
/// outside the menu, "Waiting" in it, or the key of the tutorial that is on screen.
class TutorialService : public Object, public virtual IUpdate, public virtual IScreenManagerUser {
 public:
  static constexpr char STATE_WAITING[] = "Waiting";
  static constexpr char STATE_NONE[] = "None";

  void OnInjected() override;
  void SetScreenManager(Ref<ScreenManager> screenManager) override;
  TutorialStates& GetTutorialStates() const;

  // The first launch.
  void LoadTutorial(Action<> onTutorialLoaded);
  void TutorialCompleted();
  bool TutorialIsCompleted() const;
  void LoadProloguePreset();
  /// Calls the action if the player touches nothing for ten seconds.
  void StartTimer(Action<> action);
  void StopTimer() { _timer.Cancel(); }

  // The menu.
  void RunTutorialChecking();
  void OnUpdate(float dt, float timeScale) override;
  /// Asked by the play button. True means that a tutorial holds it.
  bool CheckStartGameTutorials();
  bool IsAnyTutorialReady() const;
  void RunTutorialNotEnoughResourcesToShop(Shared<ConsumablesInfo> missingConsumables);
  void RunTutorialNotEnoughResourcesToFight(Shared<ConsumablesInfo> missingConsumables);
  void RunUpgradeItemWarningTutorial();
  void RunDonateItemWarningTutorial();
  void RunUpgradeItemWarningOtherSlotTutorial();

  const std::string& State() const { return _state; }
  void SetState(std::string state);
  /// Whether a tutorial is on screen.
  bool TutorialIsRunning() const { return _state != STATE_WAITING && _state != STATE_NONE; }

  /// From the start of a check until nothing is found to run.
  bool TutorialRunning = false;
  /// Holds back the tutorials that are waiting.
  bool IsBlocked = false;
  Event<> StateChanged;

 private:
  /// The suggestions that were made, or have become pointless, during this stay in the menu.
  struct ShowOnceFlags {
    bool PutOnStrongestItem = false;
    bool UpgradeStrongestItem = false;
  };

  /// How long the player may touch nothing before a timer's action runs.
  static constexpr float kIntervalInSeconds = 10;

  Task<> WaitForIdlePlayer(Action<> action);
  void OnStartGameFromMenu();
  void OnBackToMenu();
  Task<> LoadTutorialAgain();
  void OnItemLevelUpgraded();
  void OnItemRarityUpgraded();
  void GroupInfoUpdated(const std::optional<GroupInfo>& group);
  void Wait();
  bool HasEnded() const;
  bool IsOffered(const std::string& key) const;
  bool TryStart(const std::string& key, Shared<IScreenData> data = nullptr);
  bool CheckPutOnStrongestItemTutorial();
  bool CheckUpgradeStrongestItemTutorial();
  bool MayOfferContextTutorial(int limit, int timesFinished) const;
  void SetTransparentBlock(bool isActive);

  Inject<StageLevelsConfig> _tutorialLevelsConfig{"TutorialLevelsConfig"};
  Inject<StageLevelsConfig> _prologueLevelsConfig{"PrologueLevelsConfig"};
  Inject<LocalDataBase> _localDataBase;
  Inject<SessionManager> _sessionManager;
  Inject<SaveGame> _saveGame;
  Inject<ISocialNetwork> _socialNetwork;
  Inject<QuestTriggersHandler> _questTriggersHandler;
  Inject<RootScheduler> _rootScheduler;
  Inject<UpgradeItemManager> _upgradeItemManager;
  Inject<SettingsConfig> _settingsConfig;
  Inject<AbilitiesActivationConfig> _abilitiesActivationConfig;
  Inject<MenuTutorialConditions> _conditions;
  Ref<ScreenManager> _screenManager;
  Task<> _timer;
  Task<> _tutorialAgain;
  bool _transparentBlockActive = false;
  std::string _state = STATE_NONE;
  ShowOnceFlags _shownTutorialsInMeta;
};

}  // namespace torvane
