/*
 * Builds each boss's steps from sheet pages with a row cursor that two methods share. UpdateData
 * finds an id row and hands over the row under it; GetScenarioData moves the cursor past the steps
 * until another id or the page's end. Lookups then search the finished list.
 */
#include "game/data/tables/boss_scenario_container.h"

#include "engine/assets/sheets.h"
#include "engine/base/strings.h"
#include "engine/serial/archive.h"
#include "game/core/helpers/parsing_helpers.h"

namespace torvane {

TORVANE_TYPE(BossScenario);
TORVANE_TYPE(BossScenarioContainer);

namespace {

constexpr int kFirstRow = 2;

}  // namespace

Shared<BossScenario> BossScenarioContainer::GetScenarioData(const SheetPage& page, int& row, std::string id) {
  const auto scenario = New<BossScenario>();
  scenario->Id = std::move(id);
  std::vector<ScenarioItem>& steps = scenario->Scenarios;
  do {
    // With a selection on row 3 and phases on rows 4 and 5, the inner loop stops at row 6, where
    // the next step or id is read.
    const int stepRow = row;
    const auto selection = TryParseEnum<SelectionTypeEnum>(page.Cell(row, SelectionTypeColumn));
    ScenarioItem step;
    step.SelectionType = selection.value_or(SelectionTypeEnum{});
    while (!page.Cell(++row, PhaseIndexesColumn).empty()) {
      const std::string& phase = page.Cell(row, PhaseIndexesColumn);
      page.Expect(row, PhaseIndexesColumn, TryParseInt(phase).has_value(), "needs a whole number");
      step.PhaseIndexes.push_back(Helpers::StringToInt(phase));
    }
    // A blank row between steps is dropped here, before its missing selection is reported; the
    // loop's condition is still tested.
    if (step.PhaseIndexes.empty()) continue;
    page.Expect(stepRow, SelectionTypeColumn, selection.has_value(), "needs Linear or Random");
    steps.push_back(std::move(step));
  } while (page.Cell(row, IDColumn).empty() && row <= page.RowCount());
  return scenario;
}

void ScenarioItem::Describe(Archive& archive) {
  archive.Field("_phaseIndexes", PhaseIndexes);
  archive.Field("_selectionType", SelectionType);
}

void BossScenario::Describe(Archive& archive) {
  archive.Field("_id", Id);
  archive.Field("_scenarioItems", Scenarios);
}

void BossScenarioContainer::Describe(Archive& archive) {
  BaseContainer::Describe(archive);
  TORVANE_FIELDS(archive, _items);
}

void BossScenarioContainer::UpdateData(Action<> callback) {
  // Keeps a repeated read from doubling the list.
  _items.clear();
  for (const int sheetId : SheetsId) {
    const SheetPage& page = Sheets::Page(DocName, sheetId);
    for (int row = kFirstRow; row <= page.RowCount();) {
      const std::string& id = page.Cell(row++, IDColumn);
      if (!id.empty()) _items.push_back(GetScenarioData(page, row, id));
    }
  }
  callback();
}

Ref<BossScenario> BossScenarioContainer::Get(std::string_view id) const {
  // Searches from the end, so the last scenario listed for an id wins.
  const auto found =
      std::find_if(_items.rbegin(), _items.rend(), [&](const auto& scenario) { return scenario->Id == id; });
  if (id.empty() || found == _items.rend()) return nullptr;
  return *found;
}

}  // namespace torvane
