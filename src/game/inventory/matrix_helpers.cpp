/*
 * Converts between a matrix and its stored rows, and fills a matrix from a sheet. Cells of a
 * matrix are reached through checked indexing, which is also what rejects a stored row that is too
 * long.
 */
#include "game/inventory/matrix_helpers.h"

#include "engine/assets/sheets.h"
#include "engine/base/checked.h"
#include "engine/serial/archive.h"
#include "game/core/helpers/parsing_helpers.h"

namespace torvane {

void FloatArray::Describe(Archive& archive) { TORVANE_FIELDS(archive, Values); }

float& FloatMatrix::operator()(int row, int column) { return At(At(_rows, row), column); }

float FloatMatrix::operator()(int row, int column) const { return At(At(_rows, row), column); }

std::vector<FloatArray> MatrixHelpers::FromMatrix(const FloatMatrix& matrix) {
  std::vector<FloatArray> rows(matrix.Rows());
  for (int row = 0; row < matrix.Rows(); ++row) {
    for (int column = 0; column < matrix.Columns(); ++column) rows[row].Values.push_back(matrix(row, column));
  }
  return rows;
}

FloatMatrix MatrixHelpers::ToMatrix(const std::vector<FloatArray>& rows) {
  // The matrix starts as zeros, so a shorter later row is padded: {1, 2} and {3} become 1 2 over 3
  // 0.
  FloatMatrix matrix(Count(rows), Count(First(rows).Values));
  for (int row = 0; row < Count(rows); ++row) {
    for (int column = 0; column < Count(rows[row].Values); ++column) matrix(row, column) = rows[row].Values[column];
  }
  return matrix;
}

FloatMatrix MatrixHelpers::ReadColumns(std::string_view docName, int pageId, int columnCount) {
  constexpr int kFirstRow = 2;
  constexpr int kFirstColumn = 2;
  const SheetPage& page = Sheets::Page(docName, pageId);
  // The first empty cell in the second column ends the table, whatever the other columns hold.
  int rowCount = 0;
  while (!page.Cell(kFirstRow + rowCount, kFirstColumn).empty()) ++rowCount;
  page.ExpectEnd(kFirstRow + rowCount, kFirstColumn, "a value");

  FloatMatrix matrix(columnCount, rowCount);
  for (int row = 0; row < rowCount; ++row) {
    for (int column = 0; column < columnCount; ++column) {
      // The indices are swapped, as a sheet column becomes a matrix row: sheet row 3, column 4
      // lands in matrix(2, 1).
      matrix(column, row) = Helpers::CellToFloatOrLog(page, kFirstRow + row, kFirstColumn + column);
    }
  }
  return matrix;
}

}  // namespace torvane
