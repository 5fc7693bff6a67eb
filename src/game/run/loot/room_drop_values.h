#pragma once

#include "game/loot/chests/chests_in_chapters_config.h"

namespace torvane {

class LocalDataBase;
class LootValueCalculator;
class LootValueCalculatorService;
class StageLevelPresetsCollection;

/// The gold and ore figures of the room being played, from the drop table's row for its mode or chapter. Make one for
/// each query: it keeps the player's state as it was then.
class RoomDropValues : public Object {
 public:
  void OnInjected() override;

  /// The rest may be asked only when the table has a row.
  bool Exists() const { return _drops.has_value(); }
  void LogMissingRow() const;

  float GoldChance() const;
  float GoldAmount() const;
  /// An ore that the player's furthest stage does not yield has no chance.
  float OreChance(int oreIndex) const;
  int OreAmount(int oreIndex) const;

 private:
  std::string Key() const;

  Inject<LocalDataBase> _localDataBase;
  Inject<ChestsInChaptersConfig> _chestsInChaptersConfig;
  Inject<LootValueCalculatorService> _lootValueCalculatorService;
  Inject<StageLevelPresetsCollection> _stageLevelPresetsCollection;
  std::optional<ModeDropParamNames> _drops;
  Shared<LootValueCalculator> _calculator;
};

}  // namespace torvane
