/*
 * Turns the state of an ended run into the RewardData that the result screen shows.
 * CreateRewardData counts rooms, adds the subscription's gold bonus to a copy of the consumables
 * and has CountLevels work out the levels gained. Building the data leaves the save as it is:
 * crediting the consumables and reporting a level-up are packed as callbacks, to run when their
 * holder calls them.
 */
#include "game/ui/run/reward_screen_helper.h"

#include <stdexcept>

#include "game/analytics/analytics.h"
#include "game/analytics/analytics_data.h"
#include "game/analytics/attribution/installs_attributor.h"
#include "game/analytics/events_helper.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/progression/int_array_container.h"
#include "game/data/progression/meta_exp_limits.h"
#include "game/inventory/inventory_manager.h"
#include "game/run/player_progress.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/save_game.h"
#include "game/shop/subscription_manager.h"
#include "game/ui/run/reward_data.h"

namespace torvane {
namespace {

/// The room in which a run was lost or left does not count.
int RoomsCleared(ExitGameState exitGameState, int levelIndex) {
  // Left at index 4, a run has cleared 3 rooms; at index 0 this gives -1, which the caller clamps
  // to 0.
  switch (exitGameState) {
    case ExitGameState::ChapterFinished:
      return levelIndex;
    case ExitGameState::PlayerDead:
    case ExitGameState::PlayerQuitSession:
      return levelIndex - 1;
    default:
      throw std::out_of_range("exitGameState");
  }
}

}  // namespace

Shared<RewardData> RewardScreenHelper::CreateRewardData(ExitGameState exitGameState, Action<> onContinueAction,
                                                        std::optional<int> canvasSortingOrder) {
  const PlayerProgress& run = *_localDataBase->PlayerProgress;
  const Shared<LevelModelDB> levels = _localDataBase->LevelModel();
  // One less than the chapter's rooms, so 11 rooms give a total of 10, matching a finished run at
  // index 10. The floor of 0 keeps the clamp's range valid for a chapter without rooms.
  const int total = std::max(levels->GetCurrentStageLevelsCount() - 1, 0);

  // A clone, since the bonus must not reach the run's own consumables: a second call would add it
  // on top of the first.
  const Shared<ConsumablesInfo> consumables = run.Consumables->Clone();
  const int gold = consumables->Gold();
  // The bonus is a percentage: 200 gold with a bonus of 50 becomes 300.
  if (gold > 0) consumables->SetGold(gold + gold * _subscriptionManager->GetGoldBonusFromActiveSubscriptions() / 100);

  const auto data = New<RewardData>();
  data->CanvasSortingOrder = canvasSortingOrder;
  data->TempLevelInfo = CountLevels(run.TotalExperience);
  data->OnContinueAction = std::move(onContinueAction);
  data->LootedItems = run.LootedInventoryItems;
  data->ConsumablesInfo = consumables;
  data->ChapterIndex = levels->CurrentStageIndex;
  data->CountOfCompletedLevels = Clamp(RoomsCleared(exitGameState, levels->GetCurrentLevelIndex()), 0, total);
  data->CountOfTotalLevels = total;
  // Keeps the number of levels counted now, so the report matches what the ring showed.
  data->AfterAnimations = {this, [this, gained = data->TempLevelInfo.ReceivedLevels] { ReportLevelUp(gained); }};
  // Shares the object that the screen displays, so the amount credited is the amount shown, bonus
  // included.
  data->IncreaseReward = {this, [this, consumables] { _saveGame->Consumables->Add(*consumables); }};
  data->IsViewIncreaseReward = true;
  data->ModeState = _localDataBase->GameModeStates;
  return data;
}

// Spends saved plus gained experience level by level. With 40 saved at level 2, 100 gained and
// costs of 100 and then 150, the hero reaches level 3 with 40 left: the ring goes from 0.4 to
// about 0.27, through one level.
TempLevelInfo RewardScreenHelper::CountLevels(float experience) const {
  const int oldLevel = _saveGame->PlayerLevel();
  TempLevelInfo info{
      .PlayerLevel = oldLevel,
      .TotalExp = experience,
      .OldPlayerLevel = oldLevel,
      .PlayerMaxLevel = MetaExpLimitsHelper::GetMaxMetaLevel(_metaExpLimits, Helpers::GetStageIndex(_localDataBase)),
      .CanGetExpInThisChapter = Helpers::GetCanGetExperienceInChapter(_localDataBase, _metaExpLimits, _saveGame)};
  const int highest = static_cast<int>(_metaProgression->Values.size());
  // At the end of the table there is no cost to look up for the old level, so the info goes back
  // without any progress counted.
  if (oldLevel >= highest) return info;

  // The cost of leaving a level, indexed by that level. As a float it keeps the fractions in the
  // divisions below.
  const auto needed = [this](int level) { return static_cast<float>(At(_metaProgression->Values, level)); };
  float rest = _saveGame->Exp() + experience;
  while (info.PlayerLevel < highest && rest >= needed(info.PlayerLevel)) rest -= needed(info.PlayerLevel++);

  info.ReceivedLevels = info.PlayerLevel - oldLevel;
  info.RemainingExperience = rest;
  // The last level has no next cost, so its ring counts as full.
  info.LastLevelPercentage = info.PlayerLevel < highest ? rest / needed(info.PlayerLevel) : 1;
  info.OldLevelPercentage = _saveGame->Exp() / needed(oldLevel);
  return info;
}

// Reports once for the whole run, with the level reached: two levels gained from level 4 are
// logged as level 6 alone.
void RewardScreenHelper::ReportLevelUp(int receivedLevels) {
  if (receivedLevels < 1) return;
  // The save gets the run's experience only after the screen.
  const int level = _saveGame->PlayerLevel() + receivedLevels;
  _analytics->LogLevelUp(level, EventsHelper::CreateConsumablesParameters(_saveGame->Consumables));
  _installsAttributor->LogLevelUp(level);
  _analytics->LogLevelUpParams(EventsHelper::CreateLevelUpParams(_localDataBase, level, _inventoryManager, _saveGame));
  _analytics->LogLevelUpItems(
      EventsHelper::CreateLevelUpItemsParams(level, _inventoryManager, _analytics->GetAnalyticsData().BattleSessionId));
}

}  // namespace torvane
