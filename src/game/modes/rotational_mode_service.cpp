/*
 * Runs the current rotational mode from creation to cleanup. GenerateData picks the settings and
 * draws the rooms; once the caller has stored that data in the player's progress, StartMode builds
 * the mode object from it, starts its clock and listens for the loot screen. Optional behaviour is
 * reached by asking the mode for a hook and skipping the step if it has none. EndMode reports to
 * the quests, lets the mode clean up and drops it.
 */
#include "game/modes/rotational_mode_service.h"

#include "engine/async/waits.h"
#include "engine/inject/container.h"
#include "game/core/di_resolve.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/guild/boss_lair/boss_lair_mode.h"
#include "game/modes/dungeon/dungeon_mode.h"
#include "game/modes/gold_rush/gold_rush_mode.h"
#include "game/modes/portals/portal_mode.h"
#include "game/modes/rotational_mode_helper.h"
#include "game/quests/quest_strings.h"
#include "game/quests/triggers/quest_triggers_handler.h"
#include "game/run/player_progress.h"
#include "game/run/session_manager.h"
#include "game/save/save_game.h"
#include "game/ui/run/result/reward_data.h"
#include "game/ui/run/result/reward_screen_helper.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

namespace {

/// How a kind of mode is played.
struct ModeKind {
  RotationalModeType type;
  StageMode stageMode;
  // A plain function pointer, so that the table below can be constexpr and still build a different
  // class in each row.
  Shared<IRotationalMode> (*create)(Container&, Ref<RotationalModeConfig>, Ref<RotationalModeData>);
};

template <class Mode>
Shared<IRotationalMode> CreateMode(Container& container, Ref<RotationalModeConfig> config,
                                   Ref<RotationalModeData> data) {
  return container.Create<Mode>(config, data);
}

// StartMode does nothing for a type that has no row here.
constexpr ModeKind kModeKinds[] = {
    {RotationalModeType::GoldRush, StageMode::Rush, CreateMode<GoldRushMode>},
    {RotationalModeType::Dungeon, StageMode::Dungeon, CreateMode<DungeonMode>},
    {RotationalModeType::Portal, StageMode::Portal, CreateMode<PortalMode>},
    {RotationalModeType::BossLair, StageMode::BossLair, CreateMode<BossLairMode>},
};

}  // namespace

void RotationalModeService::Tick() {
  // A mode that is not built on TickableRotationalMode gets no ticks.
  if (const auto timed = GetRotationalModeDecorator<TickableRotationalMode>()) timed->Tick();
}

Ref<RotationalModeData> RotationalModeService::CurrentRunData() const {
  return _localDataBase->PlayerProgress->GetRotationalModeData();
}

Ref<RotationalModeConfig> RotationalModeService::CurrentAvailableMode() const {
  // The remembered mode comes first. With none remembered and no modes configured, the result is
  // empty, which also keeps the index below from being used on an empty list.
  if (_currentAvailableMode || AllConfigs().empty()) return _currentAvailableMode;
  return At(AllConfigs(), _customModeId);
}

const std::vector<Shared<RotationalModeConfig>>& RotationalModeService::AllConfigs() const {
  return _rotationalModesList->RotationalModesConfigs;
}

// Turns are counted from the start time in the save. With a period of 43200 and 50000 seconds
// elapsed, the remainder is 6800 and 36400 seconds are left. Exactly on a turn, a full period is
// left.
TimeSpan RotationalModeService::SecondsUntilNextMode() const {
  const int period = _rotationalModesList->ModeChangeTime;
  const int64_t elapsed = GetTotalSeconds(DateTime::UtcNow()) - GetTotalSeconds(_saveGame->StartRotationalModesTime);
  // The remainder takes the sign of the time since the start: a clock set back before it counts down longer than a
  // period, and never below nothing.
  return TimeSpan::FromSeconds(period - static_cast<int>(elapsed % period));
}

// Turns are counted from the Unix epoch here. With a period of 43200 and 10000 seconds of it gone,
// id 1 gives 33200 seconds and id 2 gives 76400.
TimeSpan RotationalModeService::GetSecondsToMode(int id) const {
  const int period = _rotationalModesList->ModeChangeTime;
  return TimeSpan::FromSeconds(id * period - static_cast<int>(GetTotalSeconds(DateTime::UtcNow()) % period));
}

int64_t RotationalModeService::GetTotalSeconds(DateTime time) {
  // The cast drops the fraction, so that the remainders can be taken on whole seconds.
  return static_cast<int64_t>((time - DateTime::UnixEpoch()).TotalSeconds());
}

Shared<RotationalModeData> RotationalModeService::GenerateData(Ref<RotationalModeConfig> modeConfig) {
  // Remembering the choice makes a later StartMode without settings play the mode that the rooms
  // were drawn for. Empty settings fall back to the current mode.
  _currentAvailableMode = modeConfig ? modeConfig : CurrentAvailableMode();
  return _rotationalModeHelper->GenerateData(_currentAvailableMode);
}

// Returns newly drawn rooms and changes neither the run data nor the current mode. The type must
// be in the list, since the settings found are dereferenced.
std::vector<Shared<RoomData>> RotationalModeService::FixRoomSequence(RotationalModeType type) {
  return _rotationalModeHelper->GenerateLevelSequence(_rotationalModesList->GetModeByType(type)).Rooms;
}

// The run data must already be in the player's progress, because its type decides which mode is
// built.
void RotationalModeService::StartMode(Ref<RotationalModeConfig> modeConfig) {
  const Ref<RotationalModeData> data = CurrentRunData();
  const auto kind = std::ranges::find(kModeKinds, data->ModeType, &ModeKind::type);
  if (kind == std::end(kModeKinds)) return;

  // Set before the mode is created, so that its constructor already finds the new stage mode.
  _localDataBase->LevelModel()->SetCurrentStageMode(kind->stageMode);
  CurrentRotationalMode = kind->create(*SceneContext::ContainerOf(DiResolve::kUiScene),
                                       modeConfig ? modeConfig : CurrentAvailableMode(), data);
  // Listeners get the mode before its clock starts.
  OnCreateRotationalMode.Raise(CurrentRotationalMode);
  PlayMode();
  // DropMode undoes these two subscriptions, so each start needs to be matched by a drop.
  _screenManager->OnScreenOpen.Subscribe(this, &RotationalModeService::PauseModeOnOpenLootScreen);
  _screenManager->OnScreenClose.Subscribe(this, &RotationalModeService::PlayModeOnCloseLootScreen);
}

void RotationalModeService::EndMode() {
  // The name is empty when there is no run data.
  const std::string name = CurrentRunData() ? CurrentRunData()->ModeName : "";
  // The mode's name and the game mode are added before GameFinished is checked and removed after
  // it, so they are present for that check and do not linger into later ones. Guild modes share
  // one name.
  _questTriggersHandler->AddTrigger(QuestStrings::RotationalModeName,
                                    Helpers::IsGuildMode(name) ? QuestStrings::GuildMode : name);
  _questTriggersHandler->AddTrigger(QuestStrings::GameMode,
                                    EnumExtensions::ToQuestString(_localDataBase->GameModeStates));
  _questTriggersHandler->CheckTrigger(QuestStrings::GameFinished, "");
  _questTriggersHandler->RemoveTrigger(QuestStrings::GameMode);
  _questTriggersHandler->RemoveTrigger(QuestStrings::RotationalModeName);
  // The hook belongs to the mode object, so it has to run before DropMode releases it.
  if (const auto mode = GetRotationalModeDecorator<IRotationalModeEnd>()) mode->EndMode();
  DropMode();
}

void RotationalModeService::DropMode() {
  CurrentRotationalMode = nullptr;
  // The mode is released even when the screen manager is gone; only the unsubscribing is skipped.
  if (!_screenManager) return;
  _screenManager->OnScreenOpen.Unsubscribe(this, &RotationalModeService::PauseModeOnOpenLootScreen);
  _screenManager->OnScreenClose.Unsubscribe(this, &RotationalModeService::PlayModeOnCloseLootScreen);
}

// Does nothing for a mode without a pausable clock, and the same goes for PlayMode.
void RotationalModeService::PauseMode() {
  if (const auto mode = GetRotationalModeDecorator<IPausableRotationalMode>()) mode->Pause();
}

void RotationalModeService::PlayMode() {
  if (const auto mode = GetRotationalModeDecorator<IPausableRotationalMode>()) mode->Play();
}

// Every opened screen is reported here, but only the loot screen stops the clock.
void RotationalModeService::PauseModeOnOpenLootScreen(const std::string& screenName) {
  if (screenName == ScreensNames::PresentationLootScreen) PauseMode();
}

void RotationalModeService::PlayModeOnCloseLootScreen(const std::string& screenName) {
  if (screenName == ScreensNames::PresentationLootScreen) PlayMode();
}

// Needs a running mode, as the pointer is used unchecked: call it only between StartMode and
// DropMode.
float RotationalModeService::CalculateRotationalRank(float enemyForce, int chapterIndex, int currentLevel,
                                                     Ref<RotationalModeData> rotationalModeData) {
  return CurrentRotationalMode->CalculateForce(enemyForce, chapterIndex, currentLevel, rotationalModeData);
}

// Keeps the abilities and the reward from being repeated when a room is launched again.
bool RotationalModeService::IsFreshRotationalRoom() const {
  return _localDataBase->GameModeStates == GameModeState::Rotational &&
         _localDataBase->LevelModel()->RoomState.FirstLaunchOfRoom;
}

Task<> RotationalModeService::ShowAbilitiesAtStartNewSession() {
  const auto mode = GetRotationalModeDecorator<IRotationalModeShowAbilities>();
  // The condition covers both tests, so a missing hook or a room launched before gives a default
  // task.
  return mode && IsFreshRotationalRoom() ? mode->ShowAbilitiesAtStartNewSession() : Task<>();
}

Task<> RotationalModeService::ShowReward() {
  // Freshness is tested before the delay but the mode is looked up after it, so a mode dropped
  // during the wait grants nothing.
  if (!IsFreshRotationalRoom()) co_return;
  co_await DelayRealtime(GameConstants::DelayTimeBeforeRotationalModeChestOpen);
  if (const auto mode = GetRotationalModeDecorator<IRotationalModeCheckReward>()) mode->CheckReward();
}

// The rewards are built for a run that ended in death, and the attached action returns to the menu
// with that same state. The caller gets the very object that the result screen was given.
Shared<RewardData> RotationalModeService::ViewRewardScreen() {
  const Shared<RewardData> rewards = _rewardScreenHelper->CreateRewardData(
      ExitGameState::PlayerDead, {this, [this] { _sessionManager->BackToMenu(ExitGameState::PlayerDead); }},
      std::nullopt);
  _sessionManager->ShowResult(rewards);
  return rewards;
}

}  // namespace torvane
