#pragma once

#include "game/data/run_enums.h"
#include "game/loot/meta/post_session_action_type.h"
#include "game/prelude.h"
#include "game/ui/screens/screen_data.h"

namespace torvane {

class ConsumablesInfo;
class IItem;
class RotationalModeData;

/// What a run's experience does to the player's level.
struct TempLevelInfo {
  int ReceivedLevels = 0;
  /// What is left over inside the level reached.
  float RemainingExperience = 0;
  int PlayerLevel = 0;
  /// The fill of the ring after and before the run, from 0 to 1.
  float LastLevelPercentage = 0;
  float OldLevelPercentage = 0;
  float TotalExp = 0;
  int OldPlayerLevel = 0;
  /// The highest level that the chapter allows.
  int PlayerMaxLevel = 0;
  bool CanGetExpInThisChapter = false;
};

/// What a run has earned, as the screen at its end shows it.
class RewardData : public IScreenData {
 public:
  std::optional<int> CanvasSortingOrder;
  torvane::TempLevelInfo TempLevelInfo;
  Action<> OnContinueAction;
  std::vector<Shared<IItem>> LootedItems;
  Shared<torvane::ConsumablesInfo> ConsumablesInfo;
  std::optional<int> ChapterIndex;
  std::optional<int> CountOfCompletedLevels;
  std::optional<int> CountOfTotalLevels;
  Action<> AfterAnimations;
  Action<> IncreaseReward;
  bool IsViewIncreaseReward = false;
  GameModeState ModeState = GameModeState::Undefined;
  /// Empty in a chapter run.
  Shared<torvane::RotationalModeData> RotationalModeData;
  bool IsViewPostSessionAction = false;
  std::vector<PostSessionActionType> PostSessionActionTypes;
};

}  // namespace torvane
