#pragma once

#include "engine/base/ordered_map.h"
#include "game/config/gd_downloadable.h"

namespace torvane {

/// For each room of a chapter, the hero's force up to which autobalance starts there.
struct ForceRatings {
  void Describe(Archive& archive);

  int ChapterIndex = 0;
  std::vector<float> MaxForceRatings;
};

/// Monsters, by their ids, whose parameters grow by one group's factors.
struct EnemiesGroup {
  void Describe(Archive& archive);

  std::string GroupName;
  std::vector<std::string> Enemies;
};

/// The factor of one parameter, by step.
struct ParameterCoefficients {
  void Describe(Archive& archive);

  std::string ParamName;
  std::vector<float> Coefficients;
};

/// The factors of a group's parameters.
struct GroupParameters {
  void Describe(Archive& archive);

  std::string GroupName;
  std::vector<ParameterCoefficients> Coefficients;
};

/// How medicine drops while the hero's health, from 0 to 1, lies in one band.
struct DisabledAutobalanceMedicineDrop {
  void Describe(Archive& archive);
  bool Covers(float health) const { return HealthMin < health && health <= HealthMax; }

  float HealthMin = 0;
  float HealthMax = 0;
  float EnemyProbability = 0;
  float BossProbability = 0;
  /// The kill with which a drop is certain.
  int DeathCount = 0;
};

/// The autobalance's tables, as its sheets give them.
struct AutobalanceConfigData {
  void Describe(Archive& archive);

  std::vector<torvane::ForceRatings> ForceRatings;
  std::vector<torvane::ForceRatings> HardModeForceRatings;
  std::vector<EnemiesGroup> EnemiesGroups;
  std::vector<torvane::GroupParameters> GroupParameters;
  /// The factor of a room's force rank, by step.
  std::vector<float> Coefficients;
  std::vector<float> EnabledAutobalanceMedicineDrops;
  std::vector<DisabledAutobalanceMedicineDrop> DisabledAutobalanceMedicineDrops;
  int BossMedicineQuantityMin = 1;
  int BossMedicineQuantityMax = 2;
  int EnemyMedicineQuantity = 1;
  int CrystalMedicineQuantity = 2;
  int CrystalMedicineQuantityDungeon = 1;
};

/// The tables of autobalance. A step counts the rooms since it started; past a table's end, its last entry holds.
class AutobalanceConfig : public GDDownloadable {
 public:
  void Describe(Archive& archive) override;
  void UpdateData(Action<> callback) override;
  Shared<AutobalanceConfig> Clone() const;

  static float AtStep(const std::vector<float>& table, int step);

  /// 0 for a room that is not listed.
  float GetMaxForceRating(int chapterIndex, int levelIndex, bool isHardMode) const;
  float GetCoefficient(int step) const { return AtStep(Data.Coefficients, step); }
  /// The first group that lists the enemy.
  std::optional<std::string> GetGroupName(std::string_view enemy) const;
  std::vector<ParameterCoefficients> GetParamsByGroupName(std::string_view groupName) const;

  float GetEnabledAutobalanceMedicineDropProbability(int step) const {
    return AtStep(Data.EnabledAutobalanceMedicineDrops, step);
  }
  float GetDisabledAutobalanceMedicineDropProbability(float healthPercentage, bool isBoss) const;
  bool CheckGuaranteedDisabledAutobalanceMedicineDrop(float healthPercentage, int deathCount) const;

  bool AutobalanceEnabled = true;
  AutobalanceConfigData Data;

 private:
  int _forceRatingsListID = 0;
  int _hardModeForceRatingsListID = 0;
  int _coefficientsListID = 0;
  int _enemiesGroupsListID = 0;
  int _enabledAutobalanceMedicineDropsListID = 0;
  int _disabledAutobalanceMedicineDropsListID = 0;
};

}  // namespace torvane
