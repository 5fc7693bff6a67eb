#include "game/ui/run/result/reward_screen_helper.h"

#include "game/analytics/analytics.h"
#include "game/analytics/analytics_data.h"
#include "game/analytics/attribution/installs_attributor.h"
#include "game/analytics/events_helper.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/progression/int_array_container.h"
#include "game/data/progression/meta_exp_limits.h"
#include "game/guild/boss_lair/boss_lair_mode_data.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/loot/meta/post_session_action_service.h"
#include "game/modes/dungeon/dungeon_mode_data.h"
#include "game/run/player_progress.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/save_game.h"
#include "game/shop/subscription_manager.h"
#include "game/ui/run/result/level_up_screen.h"
#include "game/ui/run/result/level_up_service.h"
#include "game/ui/run/result/reward_data.h"

namespace torvane {

namespace {

/// What a boss-lair run that was given up earns, in guild coins and in points.
constexpr int kAbandonedLairReward = 10;

/// A run lost or left loses the room that it stands in, but for one whose gate it had passed: a run resumed after a
/// kill in the next room's fight comes back in that room, won, and the menu's best room holds it.
int RoomsLostByEnding(ExitGameState exitGameState, bool isRoomPassed) {
  switch (exitGameState) {
    case ExitGameState::ChapterFinished:
      return 0;
    case ExitGameState::PlayerDead:
    case ExitGameState::PlayerQuitSession:
      return isRoomPassed ? 0 : 1;
    default:
      throw std::out_of_range("exitGameState");
  }
}

}  // namespace

Shared<RewardData> RewardScreenHelper::CreateRewardData(ExitGameState exitGameState, Action<> onContinueAction,
                                                        std::optional<int> canvasSortingOrder) {
  const PlayerProgress& run = *_localDataBase->PlayerProgress;
  const int room = run.LevelModel->GetCurrentLevelIndex();
  const int completed = room - RoomsLostByEnding(exitGameState, HasPassedTheGateOf(room));

  const auto data = New<RewardData>();
  // The result names the chapter as the map does, a hard one with its "(Hard)".
  data->ModeState =
      Helpers::ChapterNamesMode(_localDataBase->GameModeStates, _saveGame->HardModeSaveData.IsEnabledMode);
  if (data->ModeState == GameModeState::Rotational) data->RotationalModeData = run.GetRotationalModeData();
  if (const auto lair = data->RotationalModeData.As<BossLairModeData>()) EndBossLair(*lair, exitGameState);

  const int total = CountRooms(*data) - 1;
  data->CanvasSortingOrder = canvasSortingOrder;
  data->TempLevelInfo = CountLevels(run.TotalExperience);
  data->OnContinueAction = std::move(onContinueAction);
  data->LootedItems = run.LootedInventoryItems;
  data->ConsumablesInfo = ConsumablesWithGoldBonus();
  data->ChapterIndex = run.LevelModel->CurrentStageIndex;
  data->CountOfCompletedLevels = std::max(0, std::min(completed, total));
  data->CountOfTotalLevels = total;
  data->AfterAnimations = {this, [this, levelUps = _levelUpService->LevelUpForLevelScreen(run.TotalExperience),
                                  canvasSortingOrder] { ReportLevelUps(levelUps, canvasSortingOrder); }};
  data->IncreaseReward = {this,
                          [this, consumables = data->ConsumablesInfo] { _saveGame->Consumables->Add(*consumables); }};
  data->IsViewIncreaseReward = true;
  const auto actions = _postSessionActionService->IsViewPostSessionAction(exitGameState);
  data->IsViewPostSessionAction = actions.has_value();
  if (actions) data->PostSessionActionTypes = *actions;
  return data;
}

TempLevelInfo RewardScreenHelper::CountLevels(float gainedExp) const {
  const std::vector<int>& thresholds = _metaProgression->Values;
  const int oldLevel = _saveGame->PlayerLevel();
  TempLevelInfo info{
      .PlayerLevel = oldLevel,
      .TotalExp = gainedExp,
      .OldPlayerLevel = oldLevel,
      .PlayerMaxLevel = MetaExpLimitsHelper::GetMaxMetaLevel(_metaExpLimits, Helpers::GetStageIndex(_localDataBase)),
      .CanGetExpInThisChapter = Helpers::GetCanGetExperienceInChapter(_localDataBase, _metaExpLimits, _saveGame)};
  if (oldLevel >= Count(thresholds)) return info;

  const auto [level, rest] = _metaProgression->Reach(oldLevel, _saveGame->Exp() + gainedExp);
  info.ReceivedLevels = level - oldLevel;
  info.RemainingExperience = rest;
  info.PlayerLevel = level;
  info.LastLevelPercentage = level < Count(thresholds) ? rest / thresholds[level] : 1;
  info.OldLevelPercentage = static_cast<float>(_saveGame->Exp()) / thresholds[oldLevel];
  return info;
}

bool RewardScreenHelper::HasPassedTheGateOf(int room) const {
  // A run comes back from a kill in the next room's fight to this one, won, before the gate that it had passed, and
  // that gate moved the save on to the next room, which a resumed run leaves until it passes a gate again. The
  // chapter's best room can't tell it: an earlier run may have gone further. The last room's gate is the chapter won,
  // and a mode's rooms count by its own sequence.
  if (_localDataBase->GameModeStates == GameModeState::Rotational || !_saveGame->LastLevelComplited()) return false;
  const LevelModelDB& model = *_localDataBase->LevelModel();
  return room < model.GetCurrentStageLevelsCount() - 1 && _saveGame->LastLevelIndex() > room;
}

int RewardScreenHelper::CountRooms(const RewardData& data) const {
  if (const auto dungeon = data.RotationalModeData.As<DungeonModeData>()) return dungeon->RoomCount + 1;
  if (data.RotationalModeData) return Count(data.RotationalModeData->RoomSequence);
  return _localDataBase->LevelModel()->GetCurrentStageLevelsCount();
}

Shared<ConsumablesInfo> RewardScreenHelper::ConsumablesWithGoldBonus() const {
  const Shared<ConsumablesInfo> consumables = _localDataBase->PlayerProgress->Consumables->Clone();
  consumables->SetGold(_subscriptionManager->AddGoldBonus(consumables->Gold()));
  return consumables;
}

void RewardScreenHelper::EndBossLair(const BossLairModeData& lair, ExitGameState exitGameState) {
  using EventConstants::BossLairResult;
  using EventConstants::PlayerReturn;
  PlayerProgress& run = *_localDataBase->PlayerProgress;
  BossLairResult result = BossLairResult::Time;
  PlayerReturn playerReturn = lair.IsReturned ? PlayerReturn::Return : PlayerReturn::None;
  if (lair.IsDestroyedSession) {
    run.Consumables->Apply(
        {{Consumable::GuildCoins, kAbandonedLairReward}, {Consumable::BossLairPoints, kAbandonedLairReward}});
    run.LootedInventoryItems.clear();
    result = BossLairResult::Close;
    playerReturn = PlayerReturn::NoReturn;
  } else if (exitGameState == ExitGameState::PlayerDead) {
    result = BossLairResult::Death;
  } else if (exitGameState == ExitGameState::PlayerQuitSession) {
    result = BossLairResult::Menu;
  }
  _analytics->LogBossLairEnd(result, playerReturn, lair.WavesCount, lair.KillsCount, run.Consumables->GuildCoins());
}

void RewardScreenHelper::ReportLevelUps(const std::vector<TempLevelUpInfo>& levelUps, std::optional<int> resultOrder) {
  if (levelUps.empty()) return;
  const int newLevel = levelUps.back().level;
  _analytics->LogLevelUp(newLevel, EventsHelper::CreateConsumablesParameters(_saveGame->Consumables));
  _installsAttributor->LogLevelUp(newLevel);
  _analytics->LogLevelUpParams(
      EventsHelper::CreateLevelUpParams(_localDataBase, newLevel, _inventoryManager, _saveGame));
  _analytics->LogLevelUpItems(EventsHelper::CreateLevelUpItemsParams(newLevel, _inventoryManager,
                                                                     _analytics->GetAnalyticsData().BattleSessionId));
  // A result laid over the start-up's screens sorts above the level-ups' own place, which would leave them under it,
  // their button peeking out below it and out of reach: they come over it, as over any other result.
  const std::optional<int> aboveResult = resultOrder ? std::optional(*resultOrder + 1) : std::nullopt;
  _levelUpScreenManager->ShowListLevelsUp(levelUps, _localDataBase->PlayerCharacteristics(), {}, aboveResult);
}

}  // namespace torvane
