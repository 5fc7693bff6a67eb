#pragma once

#include <filesystem>

#include "game/prelude.h"

namespace torvane {

class AbilitiesPoolManager;
class AdvancedAgreementDialogData;
class BossLairModeData;
class ChestViewManager;
class CoreProgressionsConfig;
class IAnalytics;
class InventoryManager;
class ISaveGameManager;
class ITimeManager;
class LoadingScreen;
class LocalDataBase;
class LootboxHelper;
class LootFromLootbox;
class ProgressionConsumablesWatcher;
class PrologueService;
class QuestTriggersHandler;
class RewardScreenHelper;
class RotationalModeService;
class SaveGame;
class ScreenManager;
class SerializedPlayerProgress;
class SessionManager;

/// Keeps the unfinished-run file, and at start-up offers to continue the run that it holds.
class PlayerProgressManager : public Object {
 public:
  void OnInjected() override;

  static std::filesystem::path FilePath();
  static bool IsUncompletedSessionExists();
  /// Writes the run state as it stands. A failure is logged, and the run goes on.
  static void SaveProgress(const Ref<LocalDataBase>& localDataBase);
  static void RemoveLastSession();
  /// Has the stored run tell that its end has been reported, leaving the rest of it as it was last stored: the room
  /// that it stands in was not granted yet.
  static void MarkEndReported();

  /// Stores the hero into the run state, and writes the file.
  void SaveGameSession();
  /// True when a run is being continued, false when the menu is to be shown.
  Task<bool> RunUncompletedSessionAsync(bool isPrologueChaptersCompleted);
  /// Restores the stored run and starts it. A run that can't be restored is closed, and the answer is false.
  Task<bool> LoadLastGameSession(Action<> onLastGameSessionLoaded = {});

 private:
  static Shared<SerializedPlayerProgress> DeserializeLastGameSession();
  static bool ValidateGameSessionFile(const Ref<SerializedPlayerProgress>& progress);
  static Shared<SerializedPlayerProgress> ReadValidSession();
  /// Brings a hero level and a count of choices owed that lie outside the level table back into it, and a living hero's
  /// health at 0 or below back to whole, with a warning. Only a run that goes on needs it: the result of one given up
  /// or found dead counts neither.
  void KeepHeroInRange(SerializedPlayerProgress& stored) const;
  /// The file holds what each of the run's items is, but not its equip force, which the bag sorts by and the hero adds
  /// up from what he wears: it is worked out again, as a loaded save's items have theirs. An item whose key the item
  /// table no longer has, from a version of the game that had it, is dropped with a warning, as a load of the save
  /// drops it: the run's end could not pick it, and would stop at it half-way, its gold credited and its other items
  /// not.
  void RestoreItems(SerializedPlayerProgress& stored) const;
  /// Whether the save has credited the stored run already: the game was killed before it removed the run's file.
  bool IsCredited(const SerializedPlayerProgress& stored) const;
  /// As the game screens of a new run have loaded, removes the file written as it began: its first room writes it.
  void RemoveNewRunsFile();
  /// Once the folder takes writes again, the save that holds a run's end removes the file that the run left.
  static void RemoveEndedRunsFile();

  void RewritePlayerStateWhenRevive(int reviveCount);
  Shared<AdvancedAgreementDialogData> CreateAgreementDialogData(Action<> okAction, Action<> noAction);
  Task<bool> AskToContinue();
  /// The loading screen where one is open, as at start-up under the question whether to go on with the run and the
  /// result of one given up, whose shades its tip and bar would show through.
  Ref<LoadingScreen> LoadingScreenUnder() const;
  /// Whether the stored run went through its chapter's last gate, and waited only for its result to be left.
  bool HasPassedTheLastGate() const;
  /// Puts a run that passed its last gate back before it, to walk through it again and end its chapter.
  Task<bool> ResumeBeforeTheLastGate();
  Task<bool> WaitFromBossLair(Ref<BossLairModeData> data);
  Task<> ShowRewardScreen();
  void RestoreRunState();
  void RestoreRotationalMode();
  void OpenSavedChests();
  Task<> ShowChestsOverTheRoom(std::vector<Shared<LootFromLootbox>> chests);
  void ClearPlayerProgress();
  void WriteAnalyticsOnSessionRestored();

  Inject<ScreenManager> _screenManager;
  Inject<LocalDataBase> _localDataBase;
  Inject<SessionManager> _sessionManager;
  Inject<SaveGame> _saveGame;
  Inject<IAnalytics> _analytics;
  Inject<LootboxHelper> _lootboxHelper;
  Inject<PrologueService> _prologueService;
  Inject<RotationalModeService> _rotationalModeService;
  Inject<ChestViewManager> _chestViewManager;
  Inject<ProgressionConsumablesWatcher> _progressionConsumablesWatcher;
  Inject<AbilitiesPoolManager> _abilitiesPoolManager;
  InjectLazy<RewardScreenHelper> _rewardScreenHelper;
  Inject<ITimeManager> _timeManager;
  Inject<ISaveGameManager> _saveGameManager;
  Inject<CoreProgressionsConfig> _coreProgressions;
  Inject<InventoryManager> _inventoryManager;
  InjectLazy<QuestTriggersHandler> _questTriggersHandler;
};

}  // namespace torvane
