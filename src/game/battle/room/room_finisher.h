#pragma once

#include "game/prelude.h"

namespace torvane {

class BaseGameObjectController;
class ChapterSelectSettings;
class EffectSystem;
class EntityManager;
class EquipSetManagerGame;
class IAnalytics;
class IEventManager;
class IInstallsAttributor;
class ISaveGameManager;
class LocalDataBase;
class LootController;
class PrologueService;
class QuestTriggersHandler;
class RewardData;
class RewardScreenHelper;
class RotationalModeService;
class ScreenManager;
class SessionManager;
class TutorialService;
enum class GameModeState;

/// What happens at the open gate: the room is settled, and the run goes on to the next one or ends its chapter. It is
/// no system, because its work outlasts the room.
class RoomFinisher : public Object {
 public:
  /// Does nothing unless the room is cleared and its hero stands, and nothing a second time.
  void Finish(Ref<EntityManager> entityManager, Ref<BaseGameObjectController> gate);

 private:
  Task<> ManageRoomOrFinishAsync(Ref<BaseGameObjectController> gate);
  void HandleEventsOnRoomFinish();
  void RecordTopStage(int chapter, int room, bool wasLastRoom);
  void SaveProgress(int nextLevelIndex, int chapterIndex);
  void LoadTutorial();
  /// Past the last gate: the tutorial hands on to the prologue, and any other run shows its result.
  void FinishTheChapter(GameModeState mode, int chapter, Shared<RewardData> reward);
  void EndSession();
  void ReportChapterFinished(int chapterNumber);
  void KeepChapterWon(int nextChapter);
  void WriteChapterIndexes(int nextChapter);
  void FinishPrologueChapter(int nextChapter);
  std::string RotationalModeName() const;

  Inject<LocalDataBase> _localDataBase;
  Inject<RotationalModeService> _rotationalModeService;
  Inject<IAnalytics> _analytics;
  Inject<ScreenManager> _screenManager;
  Inject<SessionManager> _sessionManager;
  Inject<TutorialService> _tutorialService;
  Inject<PrologueService> _prologueService;
  InjectLazy<RewardScreenHelper> _rewardScreenHelper;
  Inject<QuestTriggersHandler> _questTriggersHandler;
  Inject<LootController> _lootController;
  Inject<IEventManager> _eventManager;
  Inject<ChapterSelectSettings> _chapterSelectSettings;
  Inject<EquipSetManagerGame> _equipSetManagerGame;
  Inject<IInstallsAttributor> _installsAttributor;
  Inject<ISaveGameManager> _saveGameManager;
  InjectLazy<EffectSystem> _effectSystem;
};

}  // namespace torvane
