/*
 * Keeps stage limits as serialized arrays and reads them through a matrix made on demand. The
 * reader fills the arrays from a sheet page and then calls back; this has to happen before the
 * first lookup, which fixes the matrix.
 */
#include "game/data/progression/meta_exp_limits.h"

#include "engine/base/maths.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(MetaExpLimits);
TORVANE_TYPE(MetaExpLimitsReader);

void MetaExpLimits::Describe(Archive& archive) { TORVANE_FIELDS(archive, _limits); }

FloatMatrix& MetaExpLimits::Matrix() {
  if (!_matrix) _matrix = MatrixHelpers::ToMatrix(_limits);
  return *_matrix;
}

void MetaExpLimitsReader::Describe(Archive& archive) {
  GDDownloadable::Describe(archive);
  archive.Field("_metaExpLimits", MetaExpLimits);
}

void MetaExpLimitsReader::UpdateData(Action<> callback) {
  MetaExpLimits->SetLimits(MatrixHelpers::ReadColumns(DocName, FirstPageId(), FirstDimensionSize));
  callback();
}

int MetaExpLimitsHelper::GetMaxMetaLevel(const Ref<MetaExpLimits>& limits, int currentStageIndex) {
  constexpr int kCapRow = 1;
  const FloatMatrix& matrix = limits->Matrix();
  // With 5 columns, stage index 7 reads column 4.
  return ToInt(matrix(kCapRow, std::min(currentStageIndex, matrix.Columns() - 1)));
}

}  // namespace torvane
