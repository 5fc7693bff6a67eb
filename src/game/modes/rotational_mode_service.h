#pragma once

#include "engine/base/date_time.h"
#include "engine/inject/lifecycle.h"
#include "game/modes/i_rotational_mode.h"
#include "game/modes/rotational_mode_type.h"
#include "game/ui/screens/manager/screen_manager_user.h"

namespace torvane {

class LocalDataBase;
class QuestTriggersHandler;
class RewardData;
class RewardScreenHelper;
class RoomData;
class RotationalModeConfig;
class RotationalModeHelper;
class RotationalModesList;
class SaveGame;
class SessionManager;

/// Owns the rotational mode in play, and hands out its hooks to the battle.
class RotationalModeService : public Object,
                              public virtual IRotationalModeService,
                              public virtual ITickable,
                              public virtual IScreenManagerUser {
 public:
  void SetScreenManager(Ref<ScreenManager> screenManager) override { _screenManager = std::move(screenManager); }
  void Tick() override;

  /// Empty outside rotational runs, as `CurrentRotationalMode` is.
  Ref<RotationalModeData> CurrentRunData() const;
  /// The mode that was last launched; until one is, the first of the list, or the one that `SetCustomMode` names.
  Ref<RotationalModeConfig> CurrentAvailableMode() const;
  const std::vector<Shared<RotationalModeConfig>>& AllConfigs() const;
  int ModeId() const { return 0; }
  void SetCustomMode(bool useCustomMode, int id) { _customModeId = useCustomMode ? id : 0; }

  /// The rotation clock only feeds countdowns; it chooses no mode.
  TimeSpan SecondsUntilNextMode() const;
  TimeSpan GetSecondsToMode(int id) const;
  /// Since 1970.
  static int64_t GetTotalSeconds(DateTime time);

  /// The data of a new run, which the caller stores in the run state.
  Shared<RotationalModeData> GenerateData(Ref<RotationalModeConfig> modeConfig = nullptr);
  std::vector<Shared<RoomData>> FixRoomSequence(RotationalModeType type);
  /// Makes the mode object for the run state's data.
  void StartMode(Ref<RotationalModeConfig> modeConfig = nullptr);
  /// Tells the quests that a run of any kind has finished, and drops the mode.
  void EndMode();
  void DropMode();

  /// The running mode as one of its hooks; empty when no mode runs, or it has no such hook.
  template <class T>
  Ref<T> GetRotationalModeDecorator() const {
    return Ref<IRotationalMode>(CurrentRotationalMode).As<T>();
  }
  /// Stop and restart the running mode's clock, if it has one.
  void PauseMode();
  void PlayMode();

  float CalculateRotationalRank(float enemyForce, int chapterIndex, int currentLevel,
                                Ref<RotationalModeData> rotationalModeData);
  Task<> ShowAbilitiesAtStartNewSession();
  Task<> ShowReward();
  /// Ends the run with its result screen.
  Shared<RewardData> ViewRewardScreen();

  Shared<IRotationalMode> CurrentRotationalMode;
  Event<Ref<IRotationalMode>> OnCreateRotationalMode;

 private:
  bool IsFreshRotationalRoom() const;
  void PauseModeOnOpenLootScreen(const std::string& screenName);
  void PlayModeOnCloseLootScreen(const std::string& screenName);

  Inject<LocalDataBase> _localDataBase;
  Inject<RotationalModesList> _rotationalModesList;
  Inject<SaveGame> _saveGame;
  Inject<RotationalModeHelper> _rotationalModeHelper;
  InjectLazy<RewardScreenHelper> _rewardScreenHelper;
  InjectLazy<QuestTriggersHandler> _questTriggersHandler;
  InjectLazy<SessionManager> _sessionManager;
  Ref<ScreenManager> _screenManager;
  Ref<RotationalModeConfig> _currentAvailableMode;
  int _customModeId = 0;
};

}  // namespace torvane
