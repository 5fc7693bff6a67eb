#pragma once

#include "engine/base/ordered_set.h"
#include "game/prelude.h"
#include "game/run/modifiers/booster_type.h"

namespace torvane {

class BoostersConfig;
class IAnalytics;
class LocalDataBase;
class SaveGame;

/// The boosters chosen for the next run. The choice is not saved.
class BoostersManager : public Object {
 public:
  void AddBooster(BoosterType type) { _selectedBoosters.insert(type); }
  void RemoveBooster(BoosterType type) { _selectedBoosters.erase(type); }
  void ClearBoosters() { _selectedBoosters.clear(); }
  const OrderedSet<BoosterType>& SelectedBoosters() const { return _selectedBoosters; }

  /// Spends the choice, in a chapter run only. Each pair is a booster's consumable name and the effect that it grants.
  std::vector<std::pair<std::string, std::string>> GetAppliedBoosters();

 private:
  Inject<LocalDataBase> _localDataBase;
  Inject<SaveGame> _saveGame;
  Inject<BoostersConfig> _boostersConfig;
  Inject<IAnalytics> _analytics;
  OrderedSet<BoosterType> _selectedBoosters;
};

}  // namespace torvane
