#include "engine/assets/sheets.h"

#include <algorithm>
#include <map>

#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/base/per_app.h"
#include "engine/base/strings.h"

namespace engine {
namespace {

PerApp<std::map<std::pair<std::string, int>, SheetPage>> pages;

std::vector<std::string> FilesOfPage(std::string_view document, int pageId) {
  const std::string folder = fmt::format("sheets/{}/", document);
  std::vector<std::string> files = Content::Files(folder, ".csv");
  std::erase_if(files, [&](std::string_view file) {
    file.remove_prefix(folder.size());
    return TryParseInt(file.substr(0, file.find_first_of("_./"))) != pageId;
  });
  return files;
}

/// "ParamMight" of "sheets/items/4_param_might.csv", and "Items" of "sheets/items/1_items/forest.csv".
std::string PageName(std::string_view folder, std::string_view file) {
  file.remove_prefix(folder.size());
  file = file.substr(0, file.find('/'));
  constexpr std::string_view kCsv = ".csv";
  if (file.ends_with(kCsv)) file.remove_suffix(kCsv.size());
  const size_t words = file.find('_');
  std::string name;
  bool wordStarts = true;
  for (const char letter : words == file.npos ? std::string_view() : file.substr(words + 1)) {
    if (letter == '_') {
      wordStarts = true;
      continue;
    }
    name += wordStarts && letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    wordStarts = false;
  }
  return name;
}

}  // namespace

void SheetPage::Append(std::string_view text, std::string file) {
  std::vector<CsvRow> records = ParseCsv(text, file);
  for (size_t i = _rows.empty() ? 0 : 1; i < records.size(); ++i)
    _rows.push_back({_files.size(), std::move(records[i])});
  _files.push_back(std::move(file));
}

const std::string& SheetPage::Cell(int row, int column) const {
  static const std::string kEmpty;
  if (row < 1 || row > RowCount()) return kEmpty;
  const std::vector<std::string>& cells = _rows[row - 1].record.cells;
  return column < 1 || column > std::ssize(cells) ? kEmpty : cells[column - 1];
}

int SheetPage::Int(int row, int column) const {
  const std::string& cell = Cell(row, column);
  const std::optional<int> value = cell.empty() ? 0 : TryParseInt(cell);
  if (!value) Fail(row, column, fmt::format("expected a whole number, not '{}'", cell));
  return *value;
}

float SheetPage::Float(int row, int column) const {
  const std::string& cell = Cell(row, column);
  const std::optional<float> value = cell.empty() ? 0.0f : TryParseFloat(cell);
  if (!value) Fail(row, column, fmt::format("expected a number, not '{}'", cell));
  return *value;
}

std::string SheetPage::Where(int row) const {
  if (_rows.empty()) return _files.empty() ? "sheet" : _files.front();
  const Row& nearest = _rows[std::clamp(row, 1, RowCount()) - 1];
  return fmt::format("{}:{}", _files[nearest.file], nearest.record.line);
}

std::string SheetPage::Where(int row, int column) const {
  if (_rows.empty()) return Where(row);
  return fmt::format("{}: {}", Where(row), Cell(1, column));
}

void SheetPage::Fail(int row, int column, std::string_view message) const {
  throw ContentError(fmt::format("{}: {}", Where(row, column), message));
}

void SheetPage::ExpectKey(int row, int column, std::string_view kind) const {
  if (ContentCheck::Current()) ContentCheck::ExpectKey(kind, Cell(row, column), Where(row, column));
}

void SheetPage::Expect(int row, int column, bool isRead, std::string_view mistake) const {
  ContentCheck* check = ContentCheck::Current();
  if (check && !isRead) check->Report(Where(row, column), mistake);
}

void SheetPage::ExpectEnd(int row, int column, std::string_view what) const {
  ContentCheck* check = ContentCheck::Current();
  if (!check) return;
  for (int below = row + 1; below <= RowCount(); ++below) {
    if (!Cell(below, column).empty())
      return check->Report(Where(row, column), fmt::format("needs {}: the rows below are never read", what));
  }
}

void SheetPage::ExpectRowEnd(int row, int column, std::string_view what) const {
  ContentCheck* check = ContentCheck::Current();
  if (!check || row < 1 || row > RowCount()) return;
  const int cells = static_cast<int>(_rows[row - 1].record.cells.size());
  for (int right = column + 1; right <= cells; ++right) {
    if (!Cell(row, right).empty()) {
      return check->Report(fmt::format("{}: column {}", Where(row), column),
                           fmt::format("needs {}: the cells right of it are never read", what));
    }
  }
}

const SheetPage& Sheets::Page(std::string_view document, int pageId) {
  const std::pair id(std::string(document), pageId);
  if (const auto known = pages->find(id); known != pages->end()) return known->second;

  const std::vector<std::string> files = FilesOfPage(document, pageId);
  if (files.empty()) throw ContentError(fmt::format("sheets/{} has no page {}", document, pageId));
  SheetPage page(PageName(fmt::format("sheets/{}/", document), files.front()));
  for (const std::string& file : files) page.Append(Content::ReadText(file), file);
  return pages->emplace(id, std::move(page)).first->second;
}

}  // namespace engine
