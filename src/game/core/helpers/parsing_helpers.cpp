/*
 * Turns the text of sheets and configuration into numbers, dates, vectors and lists, and numbers
 * back into text. The number readers rest on parsers that return an empty optional on failure: the
 * `Try` functions pass that on, the plain ones replace it with 0, and `CellToFloatOrLog` also logs
 * it. Floats have a lenient form that drops commas and a strict one that refuses them.
 */
#include "game/core/helpers/parsing_helpers.h"

#include "engine/assets/sheets.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/base/strings.h"

namespace torvane {

namespace Helpers {

int StringToInt(std::string_view value) { return TryParseInt(value).value_or(0); }

float StringToFloat(std::string_view value) { return TryStringToFloat(value).value_or(0); }

// Every comma is removed before parsing, so "1,234.5" reads 1234.5, but a decimal comma is lost
// too: "1,5" reads 15.
std::optional<float> TryStringToFloat(std::string_view value) { return TryParseFloat(Replace(value, ",", "")); }

std::optional<float> TryStringToPlainFloat(std::string_view value) {
  // The character check comes first because the parser accepts more than this form allows: "1e3"
  // stops here at the "e".
  return value.find_first_not_of("+-.0123456789") == value.npos ? TryParseFloat(value) : std::nullopt;
}

float CellToFloatOrLog(const SheetPage& page, int row, int column) {
  const std::string& cell = page.Cell(row, column);
  const std::optional<float> parsed = TryStringToPlainFloat(cell);
  if (!parsed) LogError("can't parse: {} ({})", cell, page.Where(row, column));
  return parsed.value_or(0);
}

MinMaxFloat StringToMinMaxFloat(std::string_view text) {
  // The comma separates the two ends here, so neither can have a thousands separator: "1,000" is
  // the range from 0 to 1.
  const std::vector<std::string> parts = Split(text, ',');
  const float first = StringToFloat(parts[0]);
  // A second part that is no number reads 0 and doesn't fall back to the first: "5,x" gives 0 to
  // 5.
  const float second = parts.size() > 1 ? StringToFloat(parts[1]) : first;
  return {std::min(first, second), std::max(first, second)};
}

bool StringToBool(std::string_view value) { return TryParseBool(value).value_or(false); }

DateTime StringToDate(std::string_view date) { return date.empty() ? DateTime::MinValue() : DateTime::Parse(date); }

std::vector<Vector3> GetVectors3FromStr(std::string_view text) {
  std::vector<Vector3> vectors;
  for (const std::string& part : Split(text, ';')) {
    const size_t open = part.find('(');
    const size_t close = part.find(')');
    // Skips a part without a complete pair of brackets. A missing "(" is caught by the second
    // test, since `npos` is greater than any position.
    if (close == part.npos || open > close) continue;
    const std::vector<std::string> xyz = Split(part.substr(open + 1, close - open - 1), ',');
    // A group with more or fewer than three coordinates is dropped silently, so the result can be
    // shorter than the list in the text.
    if (xyz.size() == 3) vectors.emplace_back(ParseFloat(xyz[0]), ParseFloat(xyz[1]), ParseFloat(xyz[2]));
  }
  return vectors;
}

const std::string& ReadGoogleDocValue(std::string_view docName, int row, int column, int sheetId) {
  return Sheets::Page(docName, sheetId).Cell(row, column);
}

std::vector<std::string> OneCellMultipleValuesToArray(std::string_view value) {
  // A "\r\n" becomes one space first; otherwise it would count as two separators with an empty
  // value between them.
  return SplitAny(Replace(value, "\r\n", " "), "\r\n ");
}

std::string OneCellMultipleValuesNewLineToWhiteSpaces(std::string_view value) {
  return Join(" ", OneCellMultipleValuesToArray(value));
}

std::string GetCountryFromISO(std::string_view cultureId) {
  static const OrderedMap<int, std::string> kRegions = {
      {1025, "Saudi Arabia"}, {1028, "Taiwan"},         {1029, "Czechia"}, {1031, "Germany"},  {1033, "United States"},
      {1036, "France"},       {1040, "Italy"},          {1041, "Japan"},   {1042, "Korea"},    {1043, "Netherlands"},
      {1045, "Poland"},       {1046, "Brazil"},         {1049, "Russia"},  {1053, "Sweden"},   {1054, "Thailand"},
      {1055, "Turkey"},       {1057, "Indonesia"},      {1058, "Ukraine"}, {1066, "Vietnam"},  {1081, "India"},
      {2052, "China"},        {2057, "United Kingdom"}, {2058, "Mexico"},  {2070, "Portugal"}, {3081, "Australia"},
      {3082, "Spain"},        {4105, "Canada"}};
  const int id = StringToInt(cultureId);
  // Text that is no number reads 0 and so shares the empty result; `at` throws for other ids
  // outside the table.
  return id == 0 ? "" : kRegions.at(id);
}

std::string FloatToString(float value, std::string_view format) { return FormatNumber(value, format); }

// Adding 0 turns a negative zero into a plain one: -0.5 rounds up to -0, which could otherwise be
// printed with its sign.
std::string FloatToIntToString(float value) { return FormatNumber(std::ceil(value) + 0.f); }

std::string ToStringWithDotFormat(float value) { return FormatNumber(value, "0.##"); }

}  // namespace Helpers

}  // namespace torvane
