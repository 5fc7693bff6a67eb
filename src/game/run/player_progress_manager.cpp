#include "game/run/player_progress_manager.h"

#include <cmath>

#include "engine/async/waits.h"
#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/per_app.h"
#include "engine/base/scope_guard.h"
#include "engine/serial/json.h"
#include "game/analytics/analytics.h"
#include "game/analytics/analytics_timer.h"
#include "game/analytics/watchers/watchers_collection.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/core/text/localization_aliases.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/progression/core_progressions_config.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/guild/boss_lair/boss_lair_mode_data.h"
#include "game/inventory/inventory_manager.h"
#include "game/loot/chests/lootbox_helper.h"
#include "game/modes/rotational_mode_config.h"
#include "game/modes/rotational_mode_service.h"
#include "game/quests/triggers/quest_triggers_handler.h"
#include "game/run/player_progress.h"
#include "game/run/run_analytics.h"
#include "game/run/session_manager.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/json_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/save/storage/storage_file.h"
#include "game/server/time/i_time_manager.h"
#include "game/tutorial/prologue_service.h"
#include "game/ui/dialogs/agreement_dialog_data.h"
#include "game/ui/loading/loading_screen.h"
#include "game/ui/rewards/chest_view_manager.h"
#include "game/ui/run/result/reward_data.h"
#include "game/ui/run/result/reward_screen_helper.h"
#include "game/ui/screens/catalogue/screen_orders.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

namespace {

constexpr char kFileName[] = "/playerState.json";
constexpr char kLogPrefix[] = "[PROGRESS]";

/// The run's file of a run that has ended, where the folder, read-only by then, kept it, or where the save that holds
/// the run's end could not be written. A save that lands afterwards holds the run's end, so the file goes with it, or
/// the next launch would offer the run again on top of its loot.
struct EndedRunsFile {
  /// Whether that file is the one of the data folder now open: empty when there is none.
  bool IsKept() const { return !path.empty() && path == PlayerProgressManager::FilePath(); }

  std::filesystem::path path;
  /// Whether a new run's file was refused since the file was kept, which is told once.
  bool isReplacementRefused = false;
};
PerApp<EndedRunsFile> endedRunsFile;

/// Whether the save file holds less than the live save: a run that ended since is credited only in the live one.
bool IsSaveHeldBack() { return IsLastWriteFailed(PersistentPath(JSONSaveGameManager::kFileName)); }

void Write(const SerializedPlayerProgress& progress) {
  // Until a save lands, the ended run's file is all that holds its loot: a new run's file must not take its place.
  if (endedRunsFile->IsKept() && FileExists(PlayerProgressManager::FilePath())) {
    throw FileError("replace", PlayerProgressManager::FilePath(), "it holds a run whose end the save could not write",
                    std::exchange(endedRunsFile->isReplacementRefused, true));
  }
  StorageFile(kFileName).Write(EncryptStorageText(ToJson(progress, kGeneralJson.WithTypeTags())));
  // A new run's file, which takes the ended one's place.
  endedRunsFile->path.clear();
}

bool IsRotationalRun(const BasePlayerProgress& run) {
  return run.GetRotationalModeData() && !run.GetRotationalModeData()->ModeName.empty();
}

/// The hero's level runs from 0 to the table's `highest`, and a run owes at most a choice for each level and the one
/// that it began with: a count past that, from a file edited by hand, would be dealt one screen at a time, for ever.
void KeepLevelInTable(SerializedPlayerProgress& stored, int highest) {
  const auto bring = [](int& value, int most, std::string_view what) {
    const int taken = std::clamp(value, 0, most);
    if (taken == value) return;
    FirebaseAnalyticsWrapper::LogWarning(Format("{0} The run's {1} {2} lies outside 0 to {3}: it is taken as {4}",
                                                kLogPrefix, what, value, most, taken));
    value = taken;
  };
  bring(stored.PlayerLevel, highest, "hero level");
  bring(stored.AbilitiesReadyToReceiveCount, highest + 1, "count of choices owed");
}

/// A hero who falls is stored dead, so a living one has health above 0: one at 0 or below would stand in his room
/// neither dead nor able to go on. He comes back whole, as from a file that holds no health.
void MakeWholeAtNoHealth(FloatParameters& numbers) {
  const auto health = std::ranges::find_if(
      numbers, [](const auto& value) { return value && value->Key == CharacteristicsNames::Health; });
  if (health == numbers.end() || (std::isfinite((*health)->Value) && (*health)->Value > 0)) return;
  FirebaseAnalyticsWrapper::LogWarning(Format("{0} The run's health {1} lies at 0 or below: the hero comes back whole",
                                              kLogPrefix, FormatNumber((*health)->Value)));
  numbers.erase(health);
}

/// Hides the tip and the bar of the loading screen under a question or a result, if there is one, until the guard ends.
auto SetProgressAside(Ref<LoadingScreen> loading) {
  if (loading) loading->SetProgressShown(false);
  return ScopeGuard([loading] {
    if (loading) loading->SetProgressShown(true);
  });
}

}  // namespace

void PlayerProgressManager::OnInjected() {
  _sessionManager->OnMenuToGame.Subscribe(this, &PlayerProgressManager::RemoveNewRunsFile);
  _sessionManager->OnBackToMenu.Subscribe(this, &RemoveLastSession);
  _sessionManager->OnLoadedNextLevel.Subscribe(this, &PlayerProgressManager::SaveGameSession);
  _localDataBase->PlayerProgress->OnReviveCountChanged.Subscribe(this,
                                                                 &PlayerProgressManager::RewritePlayerStateWhenRevive);
  _lootboxHelper->SetPlayerProgressManager(this);
  _saveGameManager->OnSaved().Subscribe(this, &RemoveEndedRunsFile);
}

std::filesystem::path PlayerProgressManager::FilePath() { return StorageFile(kFileName).Path(); }

bool PlayerProgressManager::IsUncompletedSessionExists() { return FileExists(FilePath()); }

void PlayerProgressManager::RemoveLastSession() {
  // On a full disk the save that credits the run's end may fail where the file's removal would not: the file stays,
  // or a game killed before the next save lands would start with neither the run nor its loot. The next launch offers
  // the run again, as a folder that has become read-only, which keeps the file, does. Nothing on the way to the menu
  // may stop for it.
  const bool removed = !IsSaveHeldBack() && Guarded([] { StorageFile(kFileName).Delete(); }, "Removing the run's file");
  if (removed) {
    *endedRunsFile = {};
  } else if (!endedRunsFile->IsKept()) {
    *endedRunsFile = {.path = FilePath()};
  }
  // Else the file kept is still the first ended run's, as the runs since could not replace it, which has been told.
}

void PlayerProgressManager::RemoveNewRunsFile() {
  // A resumed run's file is all that holds the run until its first room writes it again, and an ended run's file that
  // was kept waits for the save that credits it.
  if (_localDataBase->GameProgressionState != ProgressionState::New || endedRunsFile->IsKept()) return;
  Guarded([] { StorageFile(kFileName).Delete(); }, "Removing the run's file");
}

void PlayerProgressManager::RemoveEndedRunsFile() {
  if (endedRunsFile->IsKept()) RemoveLastSession();
}

void PlayerProgressManager::SaveGameSession() {
  _localDataBase->SavePlayer();
  SaveProgress(_localDataBase);
}

void PlayerProgressManager::SaveProgress(const Ref<LocalDataBase>& localDataBase) {
  try {
    Write(*localDataBase->PlayerProgress->ToSerializable());
  } catch (const std::exception& error) {
    FirebaseAnalyticsWrapper::LogException(error);
  }
}

void PlayerProgressManager::RewritePlayerStateWhenRevive(int reviveCount) {
  if (!IsUncompletedSessionExists()) return;
  // Neither a revive nor a run's end may be cut short by the file.
  Guarded([this, reviveCount] {
    const Shared<SerializedPlayerProgress> stored = DeserializeLastGameSession();
    // Only the live run's own file: the run's end resets the live run before the save that credits it lands, and a
    // game killed in between must resume the run as it was, not with the revive of a new one.
    if (stored->RunId != _localDataBase->PlayerProgress->RunId) return;
    stored->SetReviveCount(reviveCount);
    Write(*stored);
  });
}

void PlayerProgressManager::MarkEndReported() {
  if (!IsUncompletedSessionExists()) return;
  Guarded([] {
    const Shared<SerializedPlayerProgress> stored = DeserializeLastGameSession();
    stored->IsEndReported = true;
    Write(*stored);
  });
}

Shared<SerializedPlayerProgress> PlayerProgressManager::DeserializeLastGameSession() {
  try {
    // What the file leaves out is zero, not a new run's value.
    const auto stored = New<SerializedPlayerProgress>();
    stored->SetReviveCount(0);
    stored->AvailabilityOfEnergy = false;
    FromJsonOverwrite(DecryptStorageText(ReadFile(FilePath())), *stored, kGeneralJson.WithTypeTags());
    return stored;
  } catch (const std::exception& error) {
    throw std::runtime_error(Format("{0} Can't deserialize save game : {1}", kLogPrefix, error.what()));
  }
}

bool PlayerProgressManager::ValidateGameSessionFile(const Ref<SerializedPlayerProgress>& progress) {
  // The game never writes a negative room or chapter, nor a run without chapters (the live model begins with the
  // tutorial's), nor a kind of stage that it does not know, nor a chapter's run in a chapter past the ones it holds
  // (a mode's rooms come from the mode), and any of them would stop the resumed run and its reward alike.
  const auto hasPlace = [](const LevelModelDB& model, bool inChapters) {
    return model.CurrentLevelIndex >= 0 && model.CurrentStageIndex >= 0 && model.LastUnlockedChapterIndex >= 0 &&
           !model.LevelsSequence.empty() && Contains(EnumValues<StageMode>(), model.CurrentStageMode()) &&
           (!inChapters || model.CurrentStageIndex < Count(model.LevelsSequence));
  };
  if (progress && progress->Consumables && progress->Characteristics && progress->LevelModel &&
      hasPlace(*progress->LevelModel, !IsRotationalRun(*progress)))
    return true;
  FirebaseAnalyticsWrapper::LogError(
      Format("{0} Something went wrong! The game progression file has been corrupted.", kLogPrefix));
  return false;
}

Shared<SerializedPlayerProgress> PlayerProgressManager::ReadValidSession() {
  try {
    const Shared<SerializedPlayerProgress> stored = DeserializeLastGameSession();
    if (ValidateGameSessionFile(stored)) return stored;
  } catch (const std::exception& error) {
    FirebaseAnalyticsWrapper::LogError(
        Format("{0} Failed to deserialize game session file: {1}", kLogPrefix, FilePath().string()));
    FirebaseAnalyticsWrapper::LogException(error);
  }
  KeepUnreadableFile(FilePath());
  RemoveLastSession();
  return nullptr;
}

void PlayerProgressManager::KeepHeroInRange(SerializedPlayerProgress& stored) const {
  KeepLevelInTable(stored, _coreProgressions->MaxLevel());
  if (!stored.IsPlayerDead) MakeWholeAtNoHealth(stored.DynamicParameters);
}

void PlayerProgressManager::RestoreItems(SerializedPlayerProgress& stored) const {
  const auto isGone = [this](const Shared<IItem>& item) {
    if (!item || item->IsConsumable() || _inventoryManager->GetItemConfigByKey(item->Key)) return false;
    FirebaseAnalyticsWrapper::LogWarning(
        Format("{0} The run's item {1} is in no row of the item table: it is dropped", kLogPrefix, item->Key));
    return true;
  };
  for (auto* items : {&stored.LootedInventoryItems, &stored.PurchasedInventoryItems}) {
    std::erase_if(*items, isGone);
    for (const Shared<IItem>& item : *items) {
      if (item && !item->IsConsumable()) item->EquipForce = _inventoryManager->CalculateEquipForce(item);
    }
  }
}

bool PlayerProgressManager::IsCredited(const SerializedPlayerProgress& stored) const {
  return stored.RunId != 0 && stored.RunId == _saveGame->LastCreditedRun;
}

Task<bool> PlayerProgressManager::RunUncompletedSessionAsync(bool isPrologueChaptersCompleted) {
  // A folder in the file's place holds no run, and would refuse the file of every run to come.
  if (IsNotAFile(FilePath())) KeepUnreadableFile(FilePath());
  const Shared<SerializedPlayerProgress> stored = IsUncompletedSessionExists() ? ReadValidSession() : nullptr;
  if (!stored) co_return false;
  if (IsCredited(*stored)) {
    FirebaseAnalyticsWrapper::Log(Format("{0} The save has credited the stored run already", kLogPrefix));
    RemoveLastSession();
    co_return false;
  }
  RestoreItems(*stored);
  _localDataBase->PlayerProgress->Apply(*stored);

  if (stored->IsPlayerDead) {
    FirebaseAnalyticsWrapper::Log(Format("{0} Player dead - can't continue game", kLogPrefix));
    ClearPlayerProgress();
    co_return false;
  }
  if (HasPassedTheLastGate()) co_return co_await ResumeBeforeTheLastGate();
  if (!isPrologueChaptersCompleted) co_return co_await LoadLastGameSession();
  if (const Ref<BossLairModeData> lair = stored->GetRotationalModeData().As<BossLairModeData>())
    co_return co_await WaitFromBossLair(lair);
  if (co_await AskToContinue()) co_return co_await LoadLastGameSession();
  co_await ShowRewardScreen();
  co_return false;
}

bool PlayerProgressManager::HasPassedTheLastGate() const {
  if (IsRotationalRun(*_localDataBase->PlayerProgress)) return false;
  const LevelModelDB& model = *_localDataBase->LevelModel();
  return model.CurrentLevelIndex >= model.GetCurrentStageLevelsCount();
}

Task<bool> PlayerProgressManager::ResumeBeforeTheLastGate() {
  // Given up, the won chapter would be credited as a run left half-way, without its end: the next chapter, its
  // rewards and its quests. Its last room was cleared, whatever the save managed to write before the game closed.
  LevelModelDB& model = *_localDataBase->LevelModel();
  model.SetCurrentLevelIndex(model.GetCurrentStageLevelsCount() - 1);
  SaveProgress(_localDataBase);
  _saveGame->SetLastLevelComplited(true);
  co_return co_await LoadLastGameSession();
}

Task<bool> PlayerProgressManager::WaitFromBossLair(Ref<BossLairModeData> data) {
  const bool hasEnded = data->EndTime && _timeManager->GetServerOrClientDateTimeNow() > *data->EndTime;
  if (!hasEnded && co_await AskToContinue()) co_return co_await LoadLastGameSession();
  data->IsDestroyedSession = true;
  co_await ShowRewardScreen();
  co_return false;
}

Task<bool> PlayerProgressManager::AskToContinue() {
  const TaskCompletionSource<bool> answer;
  const Shared<AdvancedAgreementDialogData> question = CreateAgreementDialogData(
      {this, [answer] { answer.TrySetResult(true); }}, {this, [answer] { answer.TrySetResult(false); }});
  co_await _screenManager->ShowScreenAsync(
      ScreensNames::AdvancedAgreementDialogScreen,
      {this, [question](const Ref<ScreenBase>& screen) { screen->SetData(question); }});
  // At start-up it comes over the loading screen, which has opened by now, and whose tip, a new one every few seconds,
  // and bar would show through its shade: they step aside until it is answered, the title's picture staying under it.
  const auto progressAside = SetProgressAside(LoadingScreenUnder());
  co_return co_await answer.GetTask();
}

Ref<LoadingScreen> PlayerProgressManager::LoadingScreenUnder() const {
  return _screenManager->IsScreenOpen(ScreensNames::LoadingScreen)
             ? _screenManager->GetLoadedScreen<LoadingScreen>(ScreensNames::LoadingScreen)
             : nullptr;
}

Shared<AdvancedAgreementDialogData> PlayerProgressManager::CreateAgreementDialogData(Action<> okAction,
                                                                                     Action<> noAction) {
  using Helpers::TryGetTranslation;
  const auto dialog =
      New<AdvancedAgreementDialogData>(TryGetTranslation("back_to_session_title"), TryGetTranslation("back_to_session"),
                                       TryGetTranslation("Yes", LocalizationAliases::SkillsGroup),
                                       TryGetTranslation("No", LocalizationAliases::SkillsGroup), noAction, okAction);
  dialog->CanvasSortingOrder = ScreenOrders::RunDecision;
  dialog->HideFreeSpaceCloseButton = true;
  return dialog;
}

Task<> PlayerProgressManager::ShowRewardScreen() {
  if (IsRotationalRun(*_localDataBase->PlayerProgress)) _localDataBase->GameModeStates = GameModeState::Rotational;
  // At start-up the result comes over the loading screen, whose tip and bar would show through its shade and under
  // its last line: they step aside until the result is dismissed. The title's picture stays under the shade, as it
  // does under the question before, so that the result does not stand alone in the dark.
  const auto progressAside = SetProgressAside(LoadingScreenUnder());
  const TaskCompletionSource<> confirmed;
  const Action<> onContinue(this, [confirmed] { confirmed.TrySetResult(); });
  _screenManager->ShowScreen(
      ScreensNames::RewardDialogScreen,
      _rewardScreenHelper->CreateRewardData(ExitGameState::PlayerQuitSession, onContinue, ScreenOrders::RunDecision));
  co_await confirmed.GetTask();
  ClearPlayerProgress();
  _screenManager->CloseScreen(ScreensNames::RewardDialogScreen);
}

Task<bool> PlayerProgressManager::LoadLastGameSession(Action<> onLastGameSessionLoaded) {
  FirebaseAnalyticsWrapper::Log(Format("{0} Try load last game session", kLogPrefix));
  try {
    RestoreRunState();
    WriteAnalyticsOnSessionRestored();
    const Action<> onLoaded(this, [this, onLastGameSessionLoaded] {
      OpenSavedChests();
      onLastGameSessionLoaded();
    });
    co_await _sessionManager->LoadGame(onLoaded);
    co_return true;
  } catch (const std::exception& error) {
    FirebaseAnalyticsWrapper::LogError(Format("{0} Failed load game: {1}", kLogPrefix, error.what()));
  }
  _screenManager->CloseScreen(ScreensNames::AgreementDialog);
  _rotationalModeService->DropMode();
  ClearPlayerProgress();
  _localDataBase->InGame = false;
  co_return false;
}

void PlayerProgressManager::RestoreRunState() {
  const Shared<SerializedPlayerProgress> stored = DeserializeLastGameSession();
  if (!ValidateGameSessionFile(stored)) throw std::runtime_error("the file is damaged");
  KeepHeroInRange(*stored);
  RestoreItems(*stored);
  PlayerProgress& run = *_localDataBase->PlayerProgress;
  run.Apply(*stored);
  run.LevelModel->LastLevelCompleted = _saveGame->LastLevelComplited();
  run.LevelModel->NeedSpawnNPC = run.NeedSpawnNpcReadyToReceive;
  if (run.AbilitiesPoolData) _abilitiesPoolManager->PoolData = run.AbilitiesPoolData;

  _localDataBase->GameProgressionState = ProgressionState::InProgress;
  if (!_prologueService->IsPrologueChaptersCompleted()) {
    _localDataBase->GameModeStates = GameModeState::Prologue;
  } else if (IsRotationalRun(run)) {
    _localDataBase->GameModeStates = GameModeState::Rotational;
    RestoreRotationalMode();
  } else {
    _localDataBase->GameModeStates = GameModeState::Normal;
  }
  _localDataBase->InGame = true;
  _saveGame->SetLastLevelComplited(true);
}

void PlayerProgressManager::RestoreRotationalMode() {
  const Shared<RotationalModeData> data = _localDataBase->PlayerProgress->GetRotationalModeData();
  const auto& configs = _rotationalModeService->AllConfigs();
  const auto config = std::ranges::find_if(configs, [&](const auto& mode) { return mode->ModeType == data->ModeType; });
  if (config == configs.end()) throw std::runtime_error(Format("there is no mode {0}", data->ModeName));

  if (data->GetCurrentRoomName().find("gold") != std::string::npos) {
    data->RoomSequence = _rotationalModeService->FixRoomSequence(data->ModeType);
  }
  // The lair's waves are not stored, so its challenge begins again.
  if (const Ref<BossLairModeData> lair = data.As<BossLairModeData>()) {
    lair->KillsCount = 0;
    lair->WavesCount = 0;
    lair->IsReturned = true;
    lair->LeftSeconds = lair->ChallengeSeconds;
    _localDataBase->LevelModel()->SetCurrentLevelIndex(0);
  }
  _rotationalModeService->StartMode(*config);
}

void PlayerProgressManager::OpenSavedChests() {
  LootboxHelper::OpenedChests chests = _lootboxHelper->TryToDropSavedLootboxes(true);
  if (chests.empty()) return;
  // The run holds the chests' loot now: its file must too, and the save must no longer list them, or a game killed
  // before the run's end would open them a second time. A save that cannot be written must not take the loot back.
  SaveProgress(_localDataBase);
  Guarded([this] { _saveGameManager->Save(); }, "Saving the opened chests");
  ShowChestsOverTheRoom(std::move(chests)).Forget();
}

Task<> PlayerProgressManager::ShowChestsOverTheRoom(std::vector<Shared<LootFromLootbox>> chests) {
  // A chest's screen stops the clock: shown under the loading screens, it would keep the room from being built, and so
  // those screens from ever closing.
  co_await WaitUntil([this] {
    return !_screenManager->IsScreenOpen(ScreensNames::LoadingScreen) &&
           !_screenManager->IsScreenOpen(ScreensNames::SecondLoadingScreen);
  });
  if (_localDataBase->InGame) _chestViewManager->ShowListLootboxes(chests, _screenManager, false, true);
}

void PlayerProgressManager::ClearPlayerProgress() {
  // The run may be half restored, and its loot matters more than its report.
  Guarded([this] { LogBattleSessionEnd(_localDataBase, EventConstants::COMPLETION_STATUS::EXITED, nullptr); });
  _sessionManager->PutTheChapterBackAtItsFirstRoom();
  _localDataBase->ClearData();
  // A run that ends here goes back to the menu without the session manager: its quest triggers are counted here, as
  // that way back counts them, and the menu's own go to the menu's check rather than being held for a run.
  if (_questTriggersHandler->GameCache()) _questTriggersHandler->ExecuteGameCacheAndRelease();
  RemoveLastSession();
}

void PlayerProgressManager::WriteAnalyticsOnSessionRestored() {
  _analytics->StartTimer(AnalyticsTimer::DURATION_IN_PLAY, _localDataBase->PlayerProgress->DurationInPlay, false);
  _progressionConsumablesWatcher->ApplyConsumablesThenReturnToGame(_localDataBase);
}

}  // namespace torvane
