/*
 * Stores which sheet pages feed a table and searches them for the row of an id.
 */
#include "game/data/tables/base_container.h"

#include "engine/assets/sheets.h"
#include "engine/serial/archive.h"
#include "game/data/tables/page_data.h"

namespace torvane {

void BaseContainer::Describe(Archive& archive) { TORVANE_FIELDS(archive, DocName, SheetsId); }

std::string BaseContainer::Place(std::string_view id, int occurrence) const {
  for (const int pageId : SheetsId) {
    const SheetPage& page = Sheets::Page(DocName, pageId);
    for (int row = PageData::kHeadingRow + 1; row <= page.RowCount(); ++row) {
      // The count drops only on a matching row and carries on across pages: occurrence 1 passes
      // the first match and returns the second.
      if (page.Cell(row, PageData::kIdColumn) == id && occurrence-- == 0)
        return fmt::format("{}: {}", page.Where(row), id);
    }
  }
  return std::string(id);
}

}  // namespace torvane
