#pragma once

#include "game/prelude.h"

namespace torvane {

class AutobalanceConfig;
class LevelModelDB;
class LocalDataBase;
class RotationalModeService;
class UnitCharacteristics;

/// Adjusts a run, room by room, from the room where the hero's force first falls short; and decides the medicine drops.
class AutobalanceService : public Object {
 public:
  bool AutobalanceEnabled() const;
  /// Works out this room's step. Runs that never call it stay unadjusted.
  void Init();
  void ApplyAutobalanceEnemyForce(const Ref<LevelModelDB>& levelModel) const;
  void ApplyAutobalanceEnemy(const Ref<UnitCharacteristics>& characteristics) const;

  /// Also counts the kill towards a guaranteed drop.
  float GetMedicineDropProbability(bool isBoss, bool isCristal);
  int GetMedicineQuantity(float probability, bool isBoss, bool isCristal, bool isDungeon) const;

 private:
  bool Applies() const { return _isActive && AutobalanceEnabled(); }
  float GetProbabilityByHealth(bool isBoss);

  Inject<AutobalanceConfig> _autobalanceConfig;
  Inject<LocalDataBase> _localDataBase;
  Inject<RotationalModeService> _rotationalModeService;
  int _step = 0;
  bool _isActive = false;
};

}  // namespace torvane
