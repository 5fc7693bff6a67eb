/*
 * Reads two sheet pages into tables in memory and answers lookups on them. UpdateData empties both
 * tables, goes through the page ids and picks a reader by the page's name. Both readers walk down
 * from the second row until the name column is empty, and share ReadSteps for the numbers of a
 * row. Chances are then found by position, so the order of their rows is the rarity, while values
 * are found by name.
 */
#include "game/inventory/items/items_second_params_config.h"

#include <algorithm>
#include <iterator>

#include "engine/assets/sheets.h"
#include "engine/base/checked.h"
#include "engine/base/strings.h"
#include "engine/serial/archive.h"
#include "game/core/helpers/parsing_helpers.h"

namespace torvane {

TORVANE_TYPE(ItemsSecondParamsConfig);

namespace {

constexpr int kFirstRow = 2;
constexpr int kNameColumn = 1;
constexpr int kMightSteps = 6;
/// The pages' names; a page of another name is not read.
constexpr std::string_view kChancesPage = "ParamMight", kValuesPage = "ParamValue";

// The result has six numbers whatever the cells hold, taken from columns 2 to 7. A cell "1,5" is
// parsed as "1.5".
std::vector<float> ReadSteps(const SheetPage& page, int row) {
  std::vector<float> steps;
  for (int column = kNameColumn + 1; column <= kNameColumn + kMightSteps; ++column) {
    // An empty cell is 0, and either a point or a comma parts the decimals.
    const std::string cell = Replace(page.Cell(row, column), ",", ".");
    const std::optional<float> value = Helpers::TryStringToFloat(cell);
    page.Expect(row, column, cell.empty() || value.has_value(), "needs a number, or it reads 0");
    // A bad cell still takes its place as 0, since leaving it out would shift the later steps to a
    // lower might.
    steps.push_back(value.value_or(0));
  }
  return steps;
}

bool HasRow(const SheetPage& page, int row) { return !page.Cell(row, kNameColumn).empty(); }

/// A row a rarity, from the commonest.
std::vector<ChansesRow> ReadChances(const SheetPage& page) {
  // Row 2 becomes rarity 0, row 3 rarity 1, and so on. The name only marks the row as present and
  // is not kept.
  std::vector<ChansesRow> chances;
  int row = kFirstRow;
  for (; HasRow(page, row); ++row) {
    std::vector<float> weights = ReadSteps(page, row);
    // An item's secondary parameters are rolled again at each load: a choice of steps would change the item.
    page.Expect(row, kNameColumn, std::ranges::count_if(weights, [](float weight) { return weight != 0; }) == 1,
                "needs a single non-zero weight, since the roll is made again at each load");
    chances.push_back({std::move(weights)});
  }
  page.ExpectEnd(row, kNameColumn, "a rarity");
  return chances;
}

std::vector<SecondParamsRow> ReadParamsValues(const SheetPage& page) {
  std::vector<SecondParamsRow> values;
  int row = kFirstRow;
  for (; HasRow(page, row); ++row) {
    const std::string& name = page.Cell(row, kNameColumn);
    // This has to run before the row is added, or the row would find itself and count as a repeat.
    page.Expect(row, kNameColumn, std::ranges::find(values, name, &SecondParamsRow::Key) == values.end(),
                "repeats a parameter above it: the items take the values of its first row");
    values.push_back({name, ReadSteps(page, row)});
  }
  page.ExpectEnd(row, kNameColumn, "a parameter");
  return values;
}

}  // namespace

void ChansesRow::Describe(Archive& archive) { TORVANE_FIELDS(archive, chances); }

void SecondParamsRow::Describe(Archive& archive) { TORVANE_FIELDS(archive, Key, paramsValues); }

// With six values, a might of 5 gives the last one and 6 gives 0.
float SecondParamsRow::GetForParamMight(int might) const {
  return might < Count(paramsValues) ? At(paramsValues, might) : 0;
}

void ItemsSecondParamsConfig::Describe(Archive& archive) {
  GDDownloadable::Describe(archive);
  archive.Field("_chances", Chances);
  archive.Field("_paramsValues", ParamsValues);
}

void ItemsSecondParamsConfig::UpdateData(Action<> callback) {
  // The readers' rows are appended, so without this a second update would double both tables.
  ClearData();
  for (const int pageId : PageIds) {
    const SheetPage& page = Page(pageId);
    if (page.Name() == kChancesPage) std::ranges::move(ReadChances(page), std::back_inserter(Chances));
    if (page.Name() == kValuesPage) std::ranges::move(ReadParamsValues(page), std::back_inserter(ParamsValues));
    // Called once for each page id, also when the page's name matches neither table.
    callback();
  }
}

void ItemsSecondParamsConfig::ClearData() {
  Chances.clear();
  ParamsValues.clear();
}

std::vector<float> ItemsSecondParamsConfig::GetChances(int rarity) const {
  return rarity < Count(Chances) ? At(Chances, rarity).chances : std::vector<float>();
}

// The pointer leads into ParamsValues, so it must not be kept across UpdateData or ClearData.
const SecondParamsRow* ItemsSecondParamsConfig::GetById(std::string_view id) const {
  const auto found = std::ranges::find(ParamsValues, id, &SecondParamsRow::Key);
  return found == ParamsValues.end() ? nullptr : &*found;
}

}  // namespace torvane
