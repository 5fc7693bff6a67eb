#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/csv.h"

namespace engine {

/// One page of a table. Rows and columns count from 1, so row 1 is the heading. A cell outside the page is empty.
class SheetPage {
 public:
  SheetPage() = default;
  explicit SheetPage(std::string name) : _name(std::move(name)) {}

  /// Appends the rows of a CSV text. Of every file but the first, the heading is left out.
  void Append(std::string_view text, std::string file);

  int RowCount() const { return static_cast<int>(_rows.size()); }
  /// The page's name as code spells it: the words of its file or folder after the number, each capitalised, so that
  /// `4_param_might.csv` is "ParamMight". Empty for a page that is only a number.
  const std::string& Name() const { return _name; }

  const std::string& Cell(int row, int column) const;
  /// An empty cell is 0, and anything else that is no number fails.
  int Int(int row, int column) const;
  float Float(int row, int column) const;

  /// "file:line" of the row, or of the nearest row for one that the page lacks; its first file when it has no row.
  std::string Where(int row) const;
  /// "file:line: heading".
  std::string Where(int row, int column) const;
  [[noreturn]] void Fail(int row, int column, std::string_view message) const;
  /// Has the content check confirm that the cell, unless empty, names something of a kind.
  void ExpectKey(int row, int column, std::string_view kind) const;
  /// Has the content check report the cell with `mistake` unless `isRead`: for a cell that the import would read as
  /// something else in silence, such as a number that is none.
  void Expect(int row, int column, bool isRead, std::string_view mistake) const;
  /// Has the content check report the row at which a reader stopped for want of something in the column, unless no
  /// row below it has anything there: a reader that ends at the first such row would never read the rows below. `what`
  /// names what the row needs, as in "a chest".
  void ExpectEnd(int row, int column, std::string_view what) const;
  /// The same along a row: has the content check report the cell at which a reader of the row stopped for want of
  /// something, unless no cell right of it has anything.
  void ExpectRowEnd(int row, int column, std::string_view what) const;

 private:
  struct Row {
    size_t file;
    CsvRow record;
  };

  std::string _name;
  std::vector<std::string> _files;
  std::vector<Row> _rows;
};

/// The tables in `content/sheets/<document>/`. Page 3 is the file `3.csv` or `3_any_name.csv`, or a folder named like
/// that, whose files (each with the heading) follow one another in the order of their names.
class Sheets {
 public:
  /// Read once. Throws ContentError when there is no such page.
  static const SheetPage& Page(std::string_view document, int pageId);
};

}  // namespace engine
