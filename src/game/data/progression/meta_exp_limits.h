#pragma once

#include <optional>

#include "game/config/gd_downloadable.h"
#include "game/inventory/matrix_helpers.h"

namespace torvane {

/// The highest account level that each stage can bring the player to. Row 1 holds the caps, a column for each stage.
class MetaExpLimits : public Asset {
 public:
  void Describe(Archive& archive) override;
  /// Built at the first call; later limits don't change it.
  FloatMatrix& Matrix();
  void SetLimits(const FloatMatrix& matrix) { _limits = MatrixHelpers::FromMatrix(matrix); }

 private:
  std::vector<FloatArray> _limits;
  std::optional<FloatMatrix> _matrix;
};

/// Fills the limits from their page, which has a row for each stage.
class MetaExpLimitsReader : public GDDownloadable {
 public:
  static constexpr int FirstDimensionSize = 2;

  void Describe(Archive& archive) override;
  void UpdateData(Action<> callback) override;

  Shared<torvane::MetaExpLimits> MetaExpLimits = New<torvane::MetaExpLimits>();
};

namespace MetaExpLimitsHelper {

/// A stage beyond the table has the last one's cap.
int GetMaxMetaLevel(const Ref<MetaExpLimits>& limits, int currentStageIndex);

}  // namespace MetaExpLimitsHelper

}  // namespace torvane
