#pragma once

#include "game/prelude.h"

namespace torvane {

class ICharacteristicsManager;
class LocalDataBase;
class LootController;

/// Hands the hero what a room has earned him: abilities, consumables and experience.
class PlayerLootApplier : public Object {
 public:
  /// Shows the choices that are due now, one after another.
  Task<> ApplyPlayerAbilitiesAsync(std::string chestName);
  Task<> ApplyBoosterAbilityAsync();
  void CollectDropConsumables();
  void UpdateExperience(float expValue);

 private:
  Inject<ICharacteristicsManager> _characteristicsManager;
  Inject<LootController> _lootController;
  Inject<LocalDataBase> _localDataBase;
};

}  // namespace torvane
