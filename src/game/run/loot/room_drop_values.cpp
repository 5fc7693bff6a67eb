/*
 * Finds the drop row of the current mode or chapter and works out its chances and amounts.
 * OnInjected looks the row up by Key and builds the calculator for the current level; the chance
 * and amount getters evaluate the row's expressions with it. They need both, so callers test
 * Exists first and stop if there is no row.
 */
#include "game/run/loot/room_drop_values.h"

#include "engine/base/format.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/loot/calculator/loot_value_calculator.h"
#include "game/loot/calculator/loot_value_calculator_service.h"
#include "game/modes/rotational_mode_data.h"
#include "game/run/player_progress.h"
#include "game/save/save_game.h"

namespace torvane {

void RoomDropValues::OnInjected() {
  const std::vector<ModeDropParamNames>& rows = _chestsInChaptersConfig->ModeDropParams;
  const auto row = std::ranges::find(rows, Key(), &ModeDropParamNames::ModeName);
  // No match leaves both the drops and the calculator unset.
  if (row == rows.end()) return;
  _drops = *row;
  _calculator = New<LootValueCalculator>(_lootValueCalculatorService->GetParametersForCalculator(
      _localDataBase, _localDataBase->LevelModel()->CurrentLevelIndex, true));
}

std::string RoomDropValues::Key() const {
  const Ref<RotationalModeData> mode = _localDataBase->PlayerProgress->GetRotationalModeData();
  // A rotational mode goes by its enum name; otherwise the key looks like Chapter_3 or
  // Chapter_3_HardMode.
  if (mode && mode->ModeType != RotationalModeType::None) return std::string(EnumName(mode->ModeType));
  return Format("Chapter_{0}{1}", Helpers::GetStageIndex(_localDataBase),
                _localDataBase->saveGame->HardModeSaveData.IsEnabledMode ? "_HardMode" : "");
}

void RoomDropValues::LogMissingRow() const {
  FirebaseAnalyticsWrapper::LogError(
      Format("Can't find drop values in {0} with id {1}", _chestsInChaptersConfig->Name(), Key()));
}

float RoomDropValues::GoldChance() const { return _calculator->EvaluateExpression(_drops->CoinDrop.Probality); }

float RoomDropValues::GoldAmount() const { return _calculator->EvaluateExpression(_drops->CoinDrop.Coefficient); }

float RoomDropValues::OreChance(int oreIndex) const {
  const int stage = Helpers::GetStageReachedMax(_localDataBase->saveGame, _stageLevelPresetsCollection, false);
  // A stage without an entry falls back to a factor of 1, which leaves the chance as the row gives
  // it.
  const int factor = _chestsInChaptersConfig->OreDropsDictionary().GetOr(oreIndex).GetOr(stage, 1);
  return _calculator->EvaluateExpression(At(_drops->OreDrops, oreIndex).Probality) * static_cast<float>(factor);
}

int RoomDropValues::OreAmount(int oreIndex) const {
  // Rounds up, so 1.2 gives 2.
  return CeilToInt(_calculator->EvaluateExpression(At(_drops->OreDrops, oreIndex).Coefficient));
}

}  // namespace torvane
