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
  CustomConfigs.clear();
  for (const int pageId : PageIds) {
    const SheetPage& page = Page(pageId);
    int row = 2;
    for (; !page.Cell(row, 1).empty(); ++row)
      CustomConfigs.push_back({page.Cell(row, 1), page.Cell(row, 2), Helpers::StringToInt(page.Cell(row, 3)) == 1});
    page.ExpectEnd(row, 1, "a name");
  }
  callback();
}

}  // namespace torvane
