#include "game/battle/room/room_finisher.h"

#include "engine/base/log.h"
#include "game/analytics/analytics.h"
#include "game/analytics/attribution/installs_attributor.h"
#include "game/analytics/events_helper.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/effects/base_effect.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_system.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/modes/i_rotational_mode.h"
#include "game/modes/rotational_mode_data.h"
#include "game/modes/rotational_mode_service.h"
#include "game/quests/journal/game_event_records.h"
#include "game/quests/journal/i_event_manager.h"
#include "game/quests/quest_strings.h"
#include "game/quests/triggers/quest_triggers_handler.h"
#include "game/run/chapters/chapter_select_rewards_config.h"
#include "game/run/chapters/chapter_select_settings.h"
#include "game/run/loot/loot_controller.h"
#include "game/run/player_progress.h"
#include "game/run/player_progress_manager.h"
#include "game/run/room_model.h"
#include "game/run/run_analytics.h"
#include "game/run/session_manager.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/tutorial/prologue_service.h"
#include "game/tutorial/tutorial_service.h"
#include "game/ui/run/result/reward_data.h"
#include "game/ui/run/result/reward_screen_helper.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {
namespace {

// The steps of a new player that are reported to the install attribution.
constexpr int kFirstPrologueStep = 2;
constexpr int kSecondPrologueStep = 3;
constexpr int kFirstChapterStep = 4;
constexpr int kReportedChapters = 2;

void StopEffects(const Ref<EntityManager>& entityManager) {
  for (const Ref<Entity>& effect :
       entityManager->QueryEntities<TickableEffectComponent>(EntityGroupNames::effectEntityGroup)) {
    effect->GetComponent<TickableEffectComponent>()->data.baseEffect->DeinitEffect(effect, entityManager);
    entityManager->RemoveEntity(effect->Id);
  }
}

}  // namespace

void RoomFinisher::Finish(Ref<EntityManager> entityManager, Ref<BaseGameObjectController> gate) {
  GameStage& stage = _localDataBase->RoomModel->gameStage;
  // A hero who fell in the doorway as the room was won lies in the gate as it opens: his body stays in the room, with
  // his last chance.
  if (stage != GameStage::AfterBattle || _localDataBase->IsHeroFallen()) return;
  stage = GameStage::StageChanging;
  _lootController->FlushItems();
  // A hero who pressed against the shut gate while he chose walks in as it opens, and its touch may come in a step
  // before the effects have taken his choice in: it must go with him all the same.
  _effectSystem->TakeInNewAbilities();
  StopEffects(entityManager);
  _localDataBase->SavePlayer();
  ManageRoomOrFinishAsync(gate).Forget();
}

Task<> RoomFinisher::ManageRoomOrFinishAsync(Ref<BaseGameObjectController> gate) {
  HandleEventsOnRoomFinish();
  const Shared<RewardData> reward =
      _rewardScreenHelper->CreateRewardData(ExitGameState::ChapterFinished, {this, &RoomFinisher::EndSession});
  _analytics->EndProgressionEvent(EventConstants::COMPLETION_STATUS::COMPLETED, _localDataBase);
  _analytics->LogBattleLevelEnd(EventConstants::BATTLE_END_STATUS::COMPLETED, _localDataBase);

  const Shared<LevelModelDB> model = _localDataBase->LevelModel();
  const GameModeState mode = _localDataBase->GameModeStates;
  const int chapter = model->CurrentStageIndex;
  const int next = model->GetCurrentLevelIndex() + 1;
  int count = model->GetCurrentStageLevelsCount();
  model->SetCurrentLevelIndex(next);

  if (mode == GameModeState::Rotational) {
    if (const auto hook = _rotationalModeService->GetRotationalModeDecorator<IRotationalModeRoomFinish>())
      co_await hook->LoadNextRoomOrFinish(gate);
    count = Count(_localDataBase->PlayerProgress->GetRotationalModeData()->RoomSequence);
    _rotationalModeService->PauseMode();
  } else if (mode == GameModeState::Normal) {
    RecordTopStage(chapter, next - 1, next == count);
  }

  if (next < count) {
    _sessionManager->LoadNextLevel();
    SaveProgress(next, chapter);
    // The save learns that the run went on past this gate: a game killed in the next room's fight comes back before
    // it, and only the save then tells that it was passed, where the chapter's best room was already further. The
    // tutorial's rooms keep no run's file, and the launch takes a player back into the one that the save holds. It
    // holds the next room's id too, or a room started again after a kill there would take the id of the lost start.
    if (mode == GameModeState::Normal || mode == GameModeState::Tutorial) {
      _analytics->CountNextRoomId();
      Guarded([this] { _saveGameManager->Save(); }, "Saving the gate passed");
    }
    co_return;
  }
  FinishTheChapter(mode, chapter, reward);
}

void RoomFinisher::FinishTheChapter(GameModeState mode, int chapter, Shared<RewardData> reward) {
  LogBattleSessionEnd(_localDataBase, EventConstants::COMPLETION_STATUS::COMPLETED, reward);
  if (mode == GameModeState::Tutorial) return LoadTutorial();
  if (mode == GameModeState::Normal) KeepChapterWon(chapter + 1);
  // The chapter is won, but it ends only as the result is left: the run's file tells that it stands past the last
  // gate, so that a game closed over the result takes the player back to that gate and not to the offer to give up.
  if (mode != GameModeState::Rotational) PlayerProgressManager::SaveProgress(_localDataBase);
  _screenManager->ShowScreen(ScreensNames::RewardDialogScreen, reward);
}

void RoomFinisher::HandleEventsOnRoomFinish() {
  LevelModelDB& model = *_localDataBase->LevelModel();
  const GameModeState mode = _localDataBase->GameModeStates;
  _questTriggersHandler->CheckTriggerWith({{QuestStrings::GameMode, EnumExtensions::ToQuestString(mode)},
                                           {QuestStrings::RotationalModeName, RotationalModeName()},
                                           {QuestStrings::StageCurrent, std::to_string(model.CurrentStageIndex)},
                                           {QuestStrings::LevelIndexMax, std::to_string(model.GetCurrentLevelIndex())}},
                                          QuestStrings::RoomFinished, "");
  _eventManager->UnloadEvent<journal::DamageTake>();
  _eventManager->UnloadEvent<journal::DealDamage>();
  _equipSetManagerGame->OnRoomFinish();
  const Ref<RotationalModeData> modeData = _localDataBase->PlayerProgress->GetRotationalModeData();
  _eventManager->AddEvent(journal::RoomFinished{mode, modeData ? modeData->ModeType : RotationalModeType::None});
}

void RoomFinisher::RecordTopStage(int chapter, int room, bool wasLastRoom) {
  const bool isBest = _localDataBase->saveGame->CurrentChapterTopStageData().GetChapterTopStage(chapter) < room;
  if (wasLastRoom && chapter < kReportedChapters && isBest) {
    _installsAttributor->LogImportantTutorialStep(kFirstChapterStep + chapter);
  }
  _localDataBase->SaveTopStage(chapter, room);
  // The menu shows the best room from now on, as the run's file holds the room after it: a run lost further on, the
  // game killed over its result, must not show less. Any other gate writes the save as it leads on.
  if (isBest && wasLastRoom) Guarded([this] { _saveGameManager->Save(); }, "Saving the best room");
}

void RoomFinisher::SaveProgress(int nextLevelIndex, int chapterIndex) {
  if (_localDataBase->GameModeStates != GameModeState::Normal)
    return _localDataBase->SaveProgressLevel(nextLevelIndex, chapterIndex);
  _localDataBase->SaveProgressLevel(nextLevelIndex, chapterIndex, _chapterSelectSettings->ChapterSelectRewardsConfig);
  _analytics->SetMaxStage(EventsHelper::GetCurrentStageIndexForAnalytics(_localDataBase));
}

void RoomFinisher::LoadTutorial() {
  _tutorialService->TutorialCompleted();
  _localDataBase->SaveProgressLevel(1, 0);
  _localDataBase->ClearData();
  _tutorialService->LoadProloguePreset();
}

void RoomFinisher::EndSession() {
  const Shared<LevelModelDB> model = _localDataBase->LevelModel();
  const GameModeState mode = _localDataBase->GameModeStates;
  const int nextChapter = model->CurrentStageIndex + 1;
  ReportChapterFinished(nextChapter);
  model->SetCurrentLevelIndex(0);
  if (mode != GameModeState::Rotational) WriteChapterIndexes(nextChapter);
  _screenManager->CloseScreen(ScreensNames::GameHud());
  _screenManager->CloseScreen(ScreensNames::Joystick);
  if (mode == GameModeState::Prologue) FinishPrologueChapter(nextChapter);

  SaveProgress(0, model->CurrentStageIndex);
  _localDataBase->ClearData();
  _sessionManager->BackToMainMenuAsync(ExitGameState::ChapterFinished).Forget();
  PlayerProgressManager::RemoveLastSession();
}

void RoomFinisher::ReportChapterFinished(int chapterNumber) {
  const GameModeState mode = _localDataBase->GameModeStates;
  const std::string modeName = RotationalModeName();
  _questTriggersHandler->CheckTriggerWith(
      {{QuestStrings::RotationalModeName, Helpers::IsGuildMode(modeName) ? "GuildMode" : modeName},
       {QuestStrings::Chapter, std::to_string(chapterNumber)},
       {QuestStrings::GameMode, EnumExtensions::ToQuestString(mode)}},
      QuestStrings::GameFinished, "");
  if (mode == GameModeState::Normal) {
    _eventManager->AddEvent(journal::ChapterFinished{chapterNumber});
  } else {
    const Ref<RotationalModeData> modeData = _localDataBase->PlayerProgress->GetRotationalModeData();
    _eventManager->AddEvent(journal::ModeFinished{mode, modeData ? journal::Text(modeData->ModeName) : std::nullopt});
  }
}

// The chapter is won once its last gate is taken, so the next one opens in the save then, and not only when the
// result is left: a game closed on the result, whose run is then not taken up again, would count the win as given up.
void RoomFinisher::KeepChapterWon(int nextChapter) {
  LevelModelDB& model = *_localDataBase->LevelModel();
  model.LastUnlockedChapterIndex = std::max(model.LastUnlockedChapterIndex, nextChapter);
  _localDataBase->SaveUnlockedChapter();
  Guarded([this] { _saveGameManager->Save(); }, "Saving the chapter won");
}

void RoomFinisher::WriteChapterIndexes(int nextChapter) {
  LevelModelDB& model = *_localDataBase->LevelModel();
  model.LastUnlockedChapterIndex = std::max(model.LastUnlockedChapterIndex, nextChapter);
  if (nextChapter <= model.GetMaxIndexOfAvailableChapter()) model.SetCurrentStageIndex(nextChapter);
}

void RoomFinisher::FinishPrologueChapter(int nextChapter) {
  LevelModelDB& model = *_localDataBase->LevelModel();
  if (nextChapter > model.GetMaxIndexOfAvailableChapter()) {
    _prologueService->CompletePrologueChapters();
    model.LastUnlockedChapterIndex = 0;
    model.SetCurrentStageIndex(0);
  }
  _installsAttributor->LogImportantTutorialStep(model.CurrentStageIndex == 1 ? kFirstPrologueStep
                                                                             : kSecondPrologueStep);
}

std::string RoomFinisher::RotationalModeName() const {
  const Ref<RotationalModeData> modeData = _localDataBase->PlayerProgress->GetRotationalModeData();
  return modeData ? modeData->ModeName : "";
}

}  // namespace torvane
