#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One record of a CSV text, and the line on which it begins.
struct CsvRow {
  int line = 0;
  std::vector<std::string> cells;
};

/// Blank lines give no row. Throws ContentError with the file and the line.
std::vector<CsvRow> ParseCsv(std::string_view text, std::string_view file = "CSV", char separator = ',');

/// One line, with its line feed.
std::string WriteCsvRow(const std::vector<std::string>& cells, char separator = ',');

}  // namespace engine
