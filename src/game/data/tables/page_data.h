#pragma once

#include <functional>

#include "engine/assets/sheets.h"
#include "game/data/parameters/parameters_data_collection.h"

namespace torvane {

/// The rows under one group name of a monster or an item.
struct ParameterGroup {
  std::string Name;
  Shared<ParametersDataCollection> Parameters;
  /// The values of its "AddMech" rows.
  std::vector<std::string> Mechanics;
};

/// A cursor on a page of monsters or items. Each entry is an id row, then groups: a name row and its parameter rows.
class PageData {
 public:
  static constexpr int kHeadingRow = 1;
  static constexpr int kIdColumn = 1;
  static constexpr int kTypeColumn = 2;
  static constexpr int kGroupColumn = 3;
  static constexpr int kNameColumn = 4;
  static constexpr int kValueColumn = 5;

  PageData(std::string_view docName, int sheetId) : SheetId(sheetId), _page(Sheets::Page(docName, sheetId)) {}

  const std::string& Cell(int column) const { return _page.Cell(Row, column); }
  /// "file:line: heading" of the cursor's row.
  std::string Where(int column) const { return _page.Where(Row, column); }
  /// Moves to the next row if that has something in the column, and the page is not suspiciously long.
  bool Advance(int column);
  /// Reads the group whose name row the cursor is on. A name of no known type is reported, and kept as a text.
  ParameterGroup ReadGroup(const std::function<void(const std::string& name)>& reportUnknownName);
  /// The id and type of every entry of the page.
  std::vector<std::pair<std::string, std::string>> Entries() const;
  /// Has the content check report the row after the cursor's, where the reader of the page's entries stopped, when an
  /// entry still follows it: that entry would keep no values at all.
  void ExpectEnd() const;

  const int SheetId;
  int Row = kHeadingRow;

 private:
  /// No page is this long: the loop that reads past it stops, and says so.
  static constexpr int kIterationsMax = 5000;

  /// Whether the cursor may read on from that row.
  static bool CheckIterationsMax(int row);
  /// Tells the content check of a cell that the import would read as 0 in silence.
  void ExpectNumber(bool isNumber) const;
  /// Tells it of a parameter whose name the game knows in another case, and so never finds.
  void ExpectKnownSpelling(const std::string& name) const;

  const SheetPage& _page;
};

}  // namespace torvane
