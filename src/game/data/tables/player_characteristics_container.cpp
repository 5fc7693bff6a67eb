/*
 * Reads name and value rows into the hero's float parameters, then derives further ones from them.
 * Each page replaces MainParams, so the derived values are set again after each.
 */
#include "game/data/tables/player_characteristics_container.h"

#include "engine/assets/sheets.h"
#include "engine/serial/archive.h"
#include "engine/serial/clone.h"
#include "game/core/helpers/parsing_helpers.h"
#include "game/data/parameters/characteristics_names.h"

namespace torvane {

TORVANE_TYPE(PlayerCharacteristicsContainer);

namespace {

namespace Names = CharacteristicsNames;

constexpr int kFirstRow = 2;
constexpr int kNameColumn = 1;
constexpr int kValueColumn = 2;

}  // namespace

void PlayerCharacteristicsContainer::Describe(Archive& archive) {
  BaseContainer::Describe(archive);
  TORVANE_FIELDS(archive, Characteristics);
}

void PlayerCharacteristicsContainer::UpdateData(Action<> callback) {
  // Declared outside the page loop so that pages add up: with 10 rows on the first and 5 on the
  // second, the last collection is built from 15.
  FloatParameters floats;
  for (const int sheetId : SheetsId) {
    const SheetPage& page = Sheets::Page(DocName, sheetId);
    int row = kFirstRow;
    // The first empty name ends the page.
    for (; !page.Cell(row, kNameColumn).empty(); ++row) {
      const std::optional<float> value = Helpers::TryStringToFloat(page.Cell(row, kValueColumn));
      page.Expect(row, kValueColumn, value.has_value(), "needs a number, or the hero has 0");
      floats.push_back(New<ParameterFloat>(page.Cell(row, kNameColumn), value.value_or(0)));
    }
    page.ExpectEnd(row, kNameColumn, "a parameter");
    // The list is passed without a move because the next page still appends to it.
    Characteristics->MainParams = New<ParametersDataCollection>(floats);
    PrepareParams();
  }
  callback();
}

Shared<PlayerCharacteristicsContainer> PlayerCharacteristicsContainer::Clone() const {
  return CloneObject(*this).Cast<PlayerCharacteristicsContainer>();
}

void PlayerCharacteristicsContainer::PrepareParams() {
  ParametersDataCollection& main = *Characteristics->MainParams;
  // HealthMax is set whether or not the sheet has Health, while the two below need their source.
  // Calling this again resets these three from the current values.
  main.SetFloat(Names::HealthMax, main.FloatOr(Names::Health));
  if (const auto experience = main.GetFloat(Names::Experience)) main.SetFloat(Names::ExperienceMax, experience->Value);
  if (const auto impulse = main.GetFloat(Names::GlidingImpulseMax))
    main.SetFloat(Names::CurrentAcceleration, impulse->Value);
}

}  // namespace torvane
