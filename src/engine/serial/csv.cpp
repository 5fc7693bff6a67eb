/*
 * Splits CSV text into numbered rows by feeding libcsv, whose callbacks gather cells in a
 * RowCollector, and writes single rows back with quotes where a cell needs them.
 */
#include "engine/serial/csv.h"

#include <csv.h>

#include "engine/base/scope_guard.h"
#include "engine/base/strings.h"
#include "engine/serial/yaml.h"

namespace engine {
namespace {

struct RowCollector {
  std::vector<CsvRow> rows;
  CsvRow current;

  static void OnCell(void* text, size_t size, void* self) {
    static_cast<RowCollector*>(self)->current.cells.emplace_back(size > 0 ? static_cast<const char*>(text) : "", size);
  }
  static void OnRowEnd(int, void* self) {
    auto& collector = *static_cast<RowCollector*>(self);
    collector.rows.push_back(std::exchange(collector.current, {}));
  }
};

}  // namespace

std::vector<CsvRow> ParseCsv(std::string_view text, std::string_view file, char separator) {
  csv_parser parser;
  // CSV_STRICT makes a misplaced quote an error; CSV_STRICT_FINI does so for a quote left open at
  // the end.
  csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
  const ScopeGuard freeParser([&] { csv_free(&parser); });
  csv_set_delim(&parser, separator);

  // The parser counts no lines, so it is fed one at a time.
  RowCollector collector;
  text = SkipByteOrderMark(text);
  for (int number = 1; !text.empty(); ++number) {
    // Without a line feed the rest is taken whole: for a final "b", min(npos, 0) + 1 gives 1.
    const std::string_view line = text.substr(0, std::min(text.find('\n'), text.size() - 1) + 1);
    text.remove_prefix(line.size());
    if (collector.current.line == 0 && !IsBlank(line)) collector.current.line = number;
    if (csv_parse(&parser, line.data(), line.size(), &RowCollector::OnCell, &RowCollector::OnRowEnd, &collector) !=
        line.size()) {
      throw ContentError(fmt::format("{}:{}: a quote stands where it can't", file, number));
    }
  }
  // This also delivers a last row that has no line feed.
  if (csv_fini(&parser, &RowCollector::OnCell, &RowCollector::OnRowEnd, &collector) != 0) {
    throw ContentError(fmt::format("{}:{}: a quote is never closed", file, collector.current.line));
  }
  return std::move(collector.rows);
}

std::string WriteCsvRow(const std::vector<std::string>& cells, char separator) {
  std::vector<std::string> written;
  for (const std::string& cell : cells) {
    // Reading strips outer spaces from an unquoted cell, so they call for quotes too.
    const bool plain = cell.find_first_of({'"', '\r', '\n', separator}) == cell.npos && Trim(cell) == cell;
    written.push_back(plain ? cell : '"' + Replace(cell, "\"", "\"\"") + '"');
  }
  return Join(std::string(1, separator), written) + '\n';
}

}  // namespace engine
