/*
 * Reads the growth tables of items from sheet pages, looks up forces and level limits, and checks
 * that the tables reach those limits. UpdateData has ReadPage walk a page by pairs of columns, and
 * ReadLevels turns one pair into a map from level to value. GetEquipForce and CheckEquipForces
 * then work on these maps; the limits are a field of the asset, which UpdateData leaves alone. The
 * star-count reader instead fills another asset, whose matrix is built from the stored rows when
 * first asked for.
 */
#include "game/inventory/items/equip_force_config.h"

#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "engine/assets/sheets.h"
#include "engine/base/checked.h"
#include "engine/base/maths.h"
#include "engine/base/strings.h"
#include "engine/serial/archive.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/parsing_helpers.h"

namespace torvane {

TORVANE_TYPE(EquipForceConfig);
TORVANE_TYPE(EquipForceToStarCountConfig);
TORVANE_TYPE(EquipForceToStarCountConfigReader);
TORVANE_TYPE(LevelForceToStarCountConfig);

namespace {

/// The first row of levels, under the page's headings.
constexpr int kFirstRow = 2;

/// One rarity's two columns: a label that starts with the level, and the value at that level.
OrderedMap<int, float> ReadLevels(const SheetPage& page, int labelColumn) {
  const int valueColumn = labelColumn + 1;
  OrderedMap<int, float> levels;
  int row = kFirstRow;
  // The first empty label ends the list, so rows beneath a gap are not read.
  for (; !page.Cell(row, labelColumn).empty(); ++row) {
    const std::string& label = page.Cell(row, labelColumn);
    // A label such as 12-13 gives level 12. One without a dash is taken whole, since find then
    // returns npos and substr runs to the end.
    const std::string level = label.substr(0, label.find('-'));
    const std::optional<float> value = Helpers::TryStringToFloat(page.Cell(row, valueColumn));
    page.Expect(row, labelColumn, TryParseInt(level).has_value(), "needs to start with a level");
    page.Expect(row, valueColumn, value.has_value(), "needs a number, or it reads 0");
    const int number = Helpers::StringToInt(level);
    // try_emplace leaves a level that is already there untouched: of two rows for level 5 the
    // upper one counts, and isNew is false for the lower. A value that can't be read is stored as
    // 0.
    const bool isNew = levels.try_emplace(number, value.value_or(0)).second;
    page.Expect(row, labelColumn, isNew,
                fmt::format("repeats level {}, which keeps the value of its first row", number));
  }
  page.ExpectEnd(row, labelColumn, "a level");
  return levels;
}

/// Items are made, levelled and merged up to their rarity's limit, and read their force and the growth of their
/// parameters at every level on the way: a level that a table lacks would give such an item the force 0, or parameters
/// that stop growing there.
void CheckEquipForces(ContentCheck& check) {
  constexpr char kKey[] = "config/items/equip_force";
  constexpr int kRarities = GameConstants::MaxRarityCount + 1;
  const auto config = Assets::Load<EquipForceConfig>(kKey);
  const std::vector<int>& limits = config->LevelsLimit();
  if (limits.size() != kRarities)
    check.Report(kKey, fmt::format("_levelsLimit needs a level for each of the {} rarities", kRarities));

  const auto checkTable = [&](const EquipForceConfig::Table& table, int rarity, std::string_view what) {
    const OrderedMap<int, float>* levels = table.Find(rarity);
    // The limit itself is included. The return inside leaves at the first gap, so a limit of 30
    // with rows up to 28 reports level 29 and not level 30.
    for (int level = GameConstants::MinLevel; level <= At(limits, rarity); ++level) {
      if (levels && levels->contains(level)) continue;
      return check.Report(kKey, fmt::format("rarity {} has no {} for level {}, which its limit of {} allows", rarity,
                                            what, level, At(limits, rarity)));
    }
  };
  // The smaller count keeps the loop inside both the list and the known rarities when the two
  // differ, which was reported above.
  for (int rarity = 0; rarity < std::min(Count(limits), kRarities); ++rarity) {
    // Such a limit needs its own report, because the loop in checkTable would then not run at all
    // and so would find nothing missing.
    if (At(limits, rarity) < GameConstants::MinLevel)
      check.Report(kKey, fmt::format("rarity {} has the level limit {}", rarity, At(limits, rarity)));
    checkTable(config->EquipForces, rarity, "force");
    checkTable(config->EquipParamForces, rarity, "parameter step");
  }
}

}  // namespace

TORVANE_CONTENT_CHECK(CheckEquipForces);

void EquipForceConfig::Describe(Archive& archive) {
  GDDownloadable::Describe(archive);
  TORVANE_FIELDS(archive, _equipParamForcePageId, _equipForcePageId, _levelsLimit);
  // Both tables are described for the Clone dialect only, unlike the page ids and the limits
  // above.
  archive.Field("_equipParamForces", EquipParamForces, {.only = Dialect::Clone});
  archive.Field("_equipForces", EquipForces, {.only = Dialect::Clone});
}

void EquipForceConfig::UpdateData(Action<> callback) {
  // Both tables are replaced before the callback runs, so it finds them already filled.
  EquipParamForces = ReadPage(_equipParamForcePageId);
  EquipForces = ReadPage(_equipForcePageId);
  callback();
}

EquipForceConfig::Table EquipForceConfig::ReadPage(int pageId) const {
  constexpr int kColumnsPerRarity = 2;
  const SheetPage& page = Page(pageId);
  Table table;
  int column = 1;
  // A rarity is the position of its pair: columns 1 and 2 give rarity 0, columns 3 and 4 give
  // rarity 1. Count is read before the new key goes in, so the keys start at 0 without gaps.
  for (; !page.Cell(kFirstRow, column).empty(); column += kColumnsPerRarity)
    table[Count(table)] = ReadLevels(page, column);
  page.ExpectRowEnd(kFirstRow, column, "a level");
  return table;
}

float EquipForceConfig::GetEquipForce(int rarity, int level) const {
  const OrderedMap<int, float>* levels = EquipForces.Find(rarity);
  return levels ? levels->GetOr(level) : 0;
}

int EquipForceConfig::GetMaxLevel(int rarity) const {
  // The clamp brings any rarity into range, but the list must still have an entry for the highest
  // one; CheckEquipForces reports a list of the wrong size.
  return At(_levelsLimit, Clamp(rarity, GameConstants::MinRarityCount, GameConstants::MaxRarityCount));
}

// The rows alone are archived; the matrix is derived from them.
void EquipForceToStarCountConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, _rarities); }

FloatMatrix& EquipForceToStarCountConfig::Matrix() {
  if (!_matrix) _matrix = _rarities.empty() ? FloatMatrix() : MatrixHelpers::ToMatrix(_rarities);
  return *_matrix;
}

void EquipForceToStarCountConfigReader::Describe(Archive& archive) {
  GDDownloadable::Describe(archive);
  archive.Field("_equipForceToStarCountConfig", ForceToStarCountConfig);
}

void EquipForceToStarCountConfigReader::UpdateData(Action<> callback) {
  // The result goes into the asset that this reader points to, so the reference must be set before
  // an update.
  ForceToStarCountConfig->SetRarities(MatrixHelpers::ReadColumns(DocName, FirstPageId(), MaxRarity));
  callback();
}

}  // namespace torvane
