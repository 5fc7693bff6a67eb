/*
 * Fills the list of custom configs from the pages of a sheet, and saves and loads it under fixed
 * field names.
 */
#include "game/config/custom_configs_settings.h"

#include "engine/assets/sheets.h"
#include "engine/serial/archive.h"
#include "game/core/helpers/parsing_helpers.h"

namespace torvane {

TORVANE_TYPE(CustomConfigsSettings);

void CustomConfig::Describe(Archive& archive) { archive.Fields("_name, _key, _isUpdate", {Name, Key, IsUpdate}); }

void CustomConfigsSettings::Describe(Archive& archive) {
  GDDownloadable::Describe(archive);
  archive.Field("_customConfigs", CustomConfigs);
}

void CustomConfigsSettings::UpdateData(Action<> callback) {
  // Each page lists its configs below a row of headings.
  enum Column { kName = 1, kKey, kIsUpdate };
  constexpr int kHeadingRow = 1;
  // Starts afresh, so that a second update does not list the configs twice.
  CustomConfigs.clear();
  for (const int pageId : PageIds) {
    const SheetPage& page = Page(pageId);
    // The headings are in row 1, so the first config is in row 2; the first empty name ends the
    // page.
    int row = kHeadingRow + 1;
    for (; !page.Cell(row, kName).empty(); ++row) {
      CustomConfigs.push_back(
          {page.Cell(row, kName), page.Cell(row, kKey), Helpers::StringToInt(page.Cell(row, kIsUpdate)) == 1});
    }
    page.ExpectEnd(row, kName, "a name");
  }
  // Runs once, after the last page.
  callback();
}

}  // namespace torvane
