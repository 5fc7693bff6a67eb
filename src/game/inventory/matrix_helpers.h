#pragma once

#include <vector>

#include "engine/base/object.h"
#include "game/prelude.h"

namespace torvane {

/// One row of a stored table.
struct FloatArray {
  void Describe(Archive& archive);

  std::vector<float> Values;
};

/// A rectangular table of floats, with checked cells.
class FloatMatrix {
 public:
  explicit FloatMatrix(int rows = 0, int columns = 0) : _rows(rows, std::vector<float>(columns)), _columns(columns) {}

  int Rows() const { return static_cast<int>(_rows.size()); }
  int Columns() const { return _columns; }
  float& operator()(int row, int column);
  float operator()(int row, int column) const;
  bool operator==(const FloatMatrix&) const = default;

 private:
  std::vector<std::vector<float>> _rows;
  int _columns;
};

namespace MatrixHelpers {

std::vector<FloatArray> FromMatrix(const FloatMatrix& matrix);
/// As wide as the first row. Throws `RangeError` when there is none, or a later one is longer.
FloatMatrix ToMatrix(const std::vector<FloatArray>& rows);
/// Reads sheet columns from the second on, under the heading, as the rows of a matrix. A cell that is no number is
/// logged and stays 0.
FloatMatrix ReadColumns(std::string_view docName, int pageId, int columnCount);

}  // namespace MatrixHelpers

}  // namespace torvane
