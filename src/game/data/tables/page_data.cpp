/*
 * Walks a sheet page with one cursor that steps down only while the next row has something in the
 * requested column. Callers nest such walks by id and group, and ReadGroup takes the parameter
 * rows below, sorting them into typed lists. It stops on the last row it used, so the caller can
 * go on from there.
 */
#include "game/data/tables/page_data.h"

#include "engine/base/strings.h"
#include "game/core/helpers/parsing_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_type_identifier.h"

namespace torvane {

bool PageData::CheckIterationsMax(int row) {
  // Row 4999 passes and row 5000 does not, so the cursor can reach row 5000 but never leaves it.
  if (row < kIterationsMax) return true;
  DebugLogger::LogError(
      fmt::format("Current row index: {}, is it ok? If it is change \"_iterationsMax\" inside this script", row));
  return false;
}

bool PageData::Advance(int column) {
  // The empty cell is tested first, so a page that simply ends at the limit is not reported as too
  // long.
  if (_page.Cell(Row + 1, column).empty() || !CheckIterationsMax(Row)) return false;
  ++Row;
  return true;
}

ParameterGroup PageData::ReadGroup(const std::function<void(const std::string&)>& reportUnknownName) {
  // The name is taken now because the loop moves the cursor off the group's row.
  ParameterGroup group{.Name = Cell(kGroupColumn)};
  FloatParameters floats;
  StringParameters strings;
  IntParameters integers;
  while (Advance(kNameColumn)) {
    const std::string& name = Cell(kNameColumn);
    const std::string& value = Cell(kValueColumn);
    ExpectKnownSpelling(name);
    // Tested before the types, as this row's value is a mechanic and not a parameter; repeated
    // rows each add one.
    if (name == CharacteristicsNames::AddMech) {
      group.Mechanics.push_back(value);
    } else if (ParametersTypeIdentifier::IsFloat(name)) {
      const std::optional<float> number = Helpers::TryStringToFloat(value);
      ExpectNumber(number.has_value());
      // A cell that is no number still yields the parameter, with 0.
      floats.push_back(New<ParameterFloat>(name, number.value_or(0)));
    } else if (ParametersTypeIdentifier::IsInt(name)) {
      ExpectNumber(TryParseInt(value).has_value());
      integers.push_back(New<ParameterInt>(name, Helpers::StringToInt(value)));
    } else {
      if (!ParametersTypeIdentifier::IsString(name)) reportUnknownName(name);
      strings.push_back(New<ParameterString>(name, value));
    }
  }
  group.Parameters = New<ParametersDataCollection>(std::move(floats), std::move(strings), std::move(integers));
  return group;
}

std::vector<std::pair<std::string, std::string>> PageData::Entries() const {
  std::vector<std::pair<std::string, std::string>> entries;
  // Scans to the last row without moving the cursor and skips gaps, so it also lists entries
  // beyond a row where Advance would stop.
  for (int row = kHeadingRow + 1; row <= _page.RowCount(); ++row) {
    if (!_page.Cell(row, kIdColumn).empty())
      entries.emplace_back(_page.Cell(row, kIdColumn), _page.Cell(row, kTypeColumn));
  }
  return entries;
}

void PageData::ExpectEnd() const { _page.ExpectEnd(Row + 1, kIdColumn, "an entry's id, a group or a parameter"); }

void PageData::ExpectKnownSpelling(const std::string& name) const {
  const std::string_view spelling = ParametersTypeIdentifier::KnownSpelling(name);
  // An empty spelling passes here; ReadGroup reports names of no known type itself.
  if (!spelling.empty() && spelling != name)
    _page.Expect(Row, kNameColumn, false, fmt::format("{} is read as {}, and found only so", name, spelling));
}

void PageData::ExpectNumber(bool isNumber) const {
  _page.Expect(Row, kValueColumn, isNumber, Cell(kNameColumn) + " needs a number of its type");
}

}  // namespace torvane
