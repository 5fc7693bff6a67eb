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
constexpr int kIdColumn = 1;
constexpr int kSelectionTypeColumn = 3;
constexpr int kPhaseIndexesColumn = 4;

/// Reads the steps from `row` on, and leaves it on the next boss's id row.
std::vector<ScenarioItem> ReadSteps(const SheetPage& page, int& row) {
  std::vector<ScenarioItem> steps;
  do {
    const int stepRow = row;
    const auto selection = TryParseEnum<SelectionTypeEnum>(page.Cell(row, kSelectionTypeColumn));
    ScenarioItem step;
    step.SelectionType = selection.value_or(SelectionTypeEnum{});
    while (!page.Cell(++row, kPhaseIndexesColumn).empty()) {
      const std::string& phase = page.Cell(row, kPhaseIndexesColumn);
      page.Expect(row, kPhaseIndexesColumn, TryParseInt(phase).has_value(), "needs a whole number");
      step.PhaseIndexes.push_back(Helpers::StringToInt(phase));
    }
    if (step.PhaseIndexes.empty()) continue;
    page.Expect(stepRow, kSelectionTypeColumn, selection.has_value(), "needs Linear or Random");
    steps.push_back(std::move(step));
  } while (page.Cell(row, kIdColumn).empty() && row <= page.RowCount());
  return steps;
}

}  // namespace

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
  _items.clear();
  for (const int sheetId : SheetsId) {
    const SheetPage& page = Sheets::Page(DocName, sheetId);
    for (int row = kFirstRow; row <= page.RowCount();) {
      const std::string& id = page.Cell(row++, kIdColumn);
      if (id.empty()) continue;
      const auto& scenario = _items.emplace_back(New<BossScenario>());
      scenario->Id = id;
      scenario->Scenarios = ReadSteps(page, row);
    }
  }
  callback();
}

Ref<BossScenario> BossScenarioContainer::Get(std::string_view id) const {
  const auto found =
      std::find_if(_items.rbegin(), _items.rend(), [&](const auto& scenario) { return scenario->Id == id; });
  if (id.empty() || found == _items.rend()) return nullptr;
  return *found;
}

}  // namespace torvane
