#pragma once

#include <optional>

#include "engine/base/ordered_map.h"
#include "game/config/gd_downloadable.h"
#include "game/inventory/matrix_helpers.h"

namespace torvane {

/// How items grow: their force, the steps of their parameters, and the level limit of each rarity.
class EquipForceConfig : public GDDownloadable {
 public:
  /// By rarity, then by level.
  using Table = OrderedMap<int, OrderedMap<int, float>>;

  void Describe(Archive& archive) override;
  void UpdateData(Action<> callback) override;

  /// 0 for a rarity or level that the table lacks.
  float GetEquipForce(int rarity, int level) const;
  int GetMaxLevel(int rarity) const;
  /// The highest level of each rarity.
  const std::vector<int>& LevelsLimit() const { return _levelsLimit; }

  Table EquipForces;
  /// What each level adds to a parameter, for each point of the parameter's "LMod".
  Table EquipParamForces;

 private:
  Table ReadPage(int pageId) const;

  int _equipParamForcePageId = 0;
  int _equipForcePageId = 0;
  std::vector<int> _levelsLimit;
};

/// The force at which an item of an older save had each number of stars. Row r is rarity r + 1.
class EquipForceToStarCountConfig : public Asset {
 public:
  void Describe(Archive& archive) override;
  /// Built at the first call.
  FloatMatrix& Matrix();
  void SetRarities(const FloatMatrix& matrix) { _rarities = MatrixHelpers::FromMatrix(matrix); }

 private:
  std::vector<FloatArray> _rarities;
  std::optional<FloatMatrix> _matrix;
};

/// Fills the star-count table from its page: a row for each star count, a column for each rarity.
class EquipForceToStarCountConfigReader : public GDDownloadable {
 public:
  static constexpr int MaxRarity = 4;

  void Describe(Archive& archive) override;
  void UpdateData(Action<> callback) override;

  Shared<EquipForceToStarCountConfig> ForceToStarCountConfig;
};

/// Star counts by level force and rarity.
class LevelForceToStarCountConfig : public Asset {
 public:
  FloatMatrix Matrix{5, 5};
};

}  // namespace torvane
