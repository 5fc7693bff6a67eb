/*
 * Turns the pages of a balance sheet into typed tables and answers lookups in them. UpdateData
 * fills the tables through the readers, which walk a page until an empty cell and hand that cell
 * to the page's own end check, and it calls back once the tables are replaced. Describe maps the
 * same tables to stored field names, and the getters search them by chapter, enemy, group or
 * health. A content check loads the stored config and reports step tables that are empty.
 */
#include "game/battle/balance/autobalance_config.h"

#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "engine/serial/archive.h"

namespace torvane {
namespace {

/// The first two rows of a page are its title and its headings.
constexpr int kFirstDataRow = 3;

// An empty cell ends a row, a column or a block in the readers below, so a gap in the sheet ends
// what they read there.
bool Filled(const SheetPage& page, int row, int column) { return !page.Cell(row, column).empty(); }

/// The values of a row, from its first column to the first empty cell: `what` names one of them.
std::vector<float> ReadRow(const SheetPage& page, int row, std::string_view what, int firstColumn = 1) {
  std::vector<float> values;
  int column = firstColumn;
  for (; Filled(page, row, column); ++column) values.push_back(page.Float(row, column));
  // `column` is the first empty cell here: with values in columns 1 to 4 it is 5.
  page.ExpectRowEnd(row, column, what);
  return values;
}

std::vector<ForceRatings> ReadForceRatings(const SheetPage& page) {
  enum Column { kChapter = 1, kRoom, kRating = 4 };
  std::vector<ForceRatings> chapters;
  int row = 1;
  while (Filled(page, row, kChapter)) {
    // The index is the chapter's place on the page, counted from 0; the title needs to be filled,
    // but its text is not kept.
    ForceRatings chapter{.ChapterIndex = Count(chapters)};
    while (Filled(page, ++row, kRoom)) chapter.MaxForceRatings.push_back(page.Float(row, kRating));
    // `row` now stands on the first row without a room, where the next title is looked for: a
    // title on row 1 with rooms on rows 2 to 4 leaves it on 5.
    chapters.push_back(std::move(chapter));
  }
  page.ExpectEnd(row, kChapter, "a chapter's title, or a room in the second column");
  return chapters;
}

std::vector<GroupParameters> ReadGroupParameters(const SheetPage& page) {
  enum Column { kName = 1, kFirstFactor };
  std::vector<GroupParameters> groups;
  // Row 3 of this page holds the factors by step, which UpdateData reads with ReadRow, so the
  // groups begin on row 4.
  int row = kFirstDataRow + 1;
  while (Filled(page, row, kName)) {
    // A heading row comes first and the name stands below it: heading on row 4, name on 5,
    // parameters from 6 on. A row without a factor ends the group, and is where the next heading
    // is looked for.
    GroupParameters group{.GroupName = page.Cell(++row, kName)};
    while (Filled(page, ++row, kFirstFactor))
      group.Coefficients.push_back({page.Cell(row, kName), ReadRow(page, row, "a factor", kFirstFactor)});
    groups.push_back(std::move(group));
  }
  page.ExpectEnd(row, kName, "a group's heading, or a parameter's factors");
  return groups;
}

std::vector<EnemiesGroup> ReadEnemiesGroups(const SheetPage& page) {
  // Each group has a column, headed by its name, with its enemies below.
  constexpr int kNameRow = 1;
  std::vector<EnemiesGroup> groups;
  int column = 1;
  for (; Filled(page, kNameRow, column); ++column) {
    EnemiesGroup& group = groups.emplace_back(EnemiesGroup{.GroupName = page.Cell(kNameRow, column)});
    int row = kNameRow + 1;
    for (; Filled(page, row, column); ++row) group.Enemies.push_back(page.Cell(row, column));
    // Checked for each column by itself, as groups may differ in length.
    page.ExpectEnd(row, column, "an enemy");
  }
  page.ExpectRowEnd(kNameRow, column, "a group's name");
  return groups;
}

std::vector<DisabledAutobalanceMedicineDrop> ReadMedicineBands(const SheetPage& page) {
  // The bands' edges are percentages of the hero's health.
  enum Column { kAbove = 1, kUpTo = 3, kEnemy, kBoss, kCertainAtKill };
  constexpr float kPercent = 100;
  std::vector<DisabledAutobalanceMedicineDrop> bands;
  int row = kFirstDataRow;
  for (; Filled(page, row, kAbove); ++row) {
    // An edge of 25 on the page becomes 0.25, while the probabilities are kept as written. Column
    // 2 is not read.
    bands.push_back({.HealthMin = page.Float(row, kAbove) / kPercent,
                     .HealthMax = page.Float(row, kUpTo) / kPercent,
                     .EnemyProbability = page.Float(row, kEnemy),
                     .BossProbability = page.Float(row, kBoss),
                     .DeathCount = page.Int(row, kCertainAtKill)});
  }
  page.ExpectEnd(row, kAbove, "a least health");
  return bands;
}

/// Once autobalance has started, each room looks its step up in the force rank's factors and in the medicine's chances,
/// the last entry standing past the end: an empty row has none to give, and the room would fail to build, or a kill to
/// drop its loot.
void CheckAutobalance(ContentCheck& check) {
  constexpr char kKey[] = "config/autobalance";
  const auto config = Assets::Load<AutobalanceConfig>(kKey);
  const auto needs = [&](const std::vector<float>& byStep, std::string_view what) {
    if (byStep.empty())
      check.Report(kKey, fmt::format("sheets/{}: {} by step, on row {} of their page, are empty", config->DocName, what,
                                     kFirstDataRow));
  };
  needs(config->Data.Coefficients, "the force rank's factors");
  needs(config->Data.EnabledAutobalanceMedicineDrops, "the medicine's chances");
}

}  // namespace

TORVANE_CONTENT_CHECK(CheckAutobalance);

TORVANE_TYPE(AutobalanceConfig);

void ForceRatings::Describe(Archive& archive) {
  // The names pair with the values by position, so the two lists must change together.
  archive.Fields("_chapterIndex, _maxForceRatings", {ChapterIndex, MaxForceRatings});
}

void EnemiesGroup::Describe(Archive& archive) { archive.Fields("_groupName, _enemies", {GroupName, Enemies}); }

void ParameterCoefficients::Describe(Archive& archive) {
  archive.Fields("_paramName, _coefficients", {ParamName, Coefficients});
}

void GroupParameters::Describe(Archive& archive) {
  archive.Fields("_groupName, _coefficients", {GroupName, Coefficients});
}

void DisabledAutobalanceMedicineDrop::Describe(Archive& archive) {
  archive.Fields("_healthMin, _healthMax, _enemyProbability, _bossProbability, _deathCount",
                 {HealthMin, HealthMax, EnemyProbability, BossProbability, DeathCount});
}

void AutobalanceConfigData::Describe(Archive& archive) {
  archive.Fields("_forceRatings, _hardModeForceRatings, _enemiesGroups, _groupParameters, _coefficients",
                 {ForceRatings, HardModeForceRatings, EnemiesGroups, GroupParameters, Coefficients});
  archive.Fields("_enabledAutobalanceMedicineDrops, _disabledAutobalanceMedicineDrops",
                 {EnabledAutobalanceMedicineDrops, DisabledAutobalanceMedicineDrops});
  archive.Fields("_bossMedicineQuantityMin, _bossMedicineQuantityMax, _enemyMedicineQuantity",
                 {BossMedicineQuantityMin, BossMedicineQuantityMax, EnemyMedicineQuantity});
  archive.Fields("_crystalMedicineQuantity, _crystalMedicineQuantityDungeon",
                 {CrystalMedicineQuantity, CrystalMedicineQuantityDungeon});
}

void AutobalanceConfig::Describe(Archive& archive) {
  GDDownloadable::Describe(archive);
  archive.Fields("_autobalanceEnabled, _data", {AutobalanceEnabled, Data});
  TORVANE_FIELDS(archive, _forceRatingsListID, _hardModeForceRatingsListID, _coefficientsListID, _enemiesGroupsListID,
                 _enabledAutobalanceMedicineDropsListID, _disabledAutobalanceMedicineDropsListID);
}

void AutobalanceConfig::UpdateData(Action<> callback) {
  Data.ForceRatings = ReadForceRatings(Page(_forceRatingsListID));
  Data.HardModeForceRatings = ReadForceRatings(Page(_hardModeForceRatingsListID));
  Data.Coefficients = ReadRow(Page(_coefficientsListID), kFirstDataRow, "a factor");
  Data.GroupParameters = ReadGroupParameters(Page(_coefficientsListID));
  Data.EnemiesGroups = ReadEnemiesGroups(Page(_enemiesGroupsListID));
  Data.EnabledAutobalanceMedicineDrops =
      ReadRow(Page(_enabledAutobalanceMedicineDropsListID), kFirstDataRow, "a chance");
  Data.DisabledAutobalanceMedicineDrops = ReadMedicineBands(Page(_disabledAutobalanceMedicineDropsListID));
  // Last, so that the callback finds the new tables complete.
  callback();
}

// The tables are copied along, so changing the clone's leaves these as they are.
Shared<AutobalanceConfig> AutobalanceConfig::Clone() const { return New<AutobalanceConfig>(*this); }

float AutobalanceConfig::AtStep(const std::vector<float>& table, int step) {
  // Clamps at both ends: in a table of 5, step -2 reads entry 0 and step 7 reads entry 4. An empty
  // table would give the index -1, so `table` must hold at least one value.
  return At(table, std::min(std::max(step, 0), Count(table) - 1));
}

float AutobalanceConfig::GetMaxForceRating(int chapterIndex, int levelIndex, bool isHardMode) const {
  const std::vector<ForceRatings>& chapters = isHardMode ? Data.HardModeForceRatings : Data.ForceRatings;
  const auto chapter = std::ranges::find(chapters, chapterIndex, &ForceRatings::ChapterIndex);
  // An unknown chapter or level rates 0; unlike in AtStep, the last entry does not stand in for
  // later ones.
  if (chapter == chapters.end() || levelIndex < 0 || levelIndex >= Count(chapter->MaxForceRatings)) return 0;
  return chapter->MaxForceRatings[levelIndex];
}

std::optional<std::string> AutobalanceConfig::GetGroupName(std::string_view enemy) const {
  for (const EnemiesGroup& group : Data.EnemiesGroups) {
    // An enemy listed in two groups belongs to the first on the page.
    if (Contains(group.Enemies, enemy)) return group.GroupName;
  }
  return {};
}

std::vector<ParameterCoefficients> AutobalanceConfig::GetParamsByGroupName(std::string_view groupName) const {
  const auto group = std::ranges::find(Data.GroupParameters, groupName, &GroupParameters::GroupName);
  // The answer is a copy, and empty for an unknown group.
  return group == Data.GroupParameters.end() ? std::vector<ParameterCoefficients>() : group->Coefficients;
}

float AutobalanceConfig::GetDisabledAutobalanceMedicineDropProbability(float healthPercentage, bool isBoss) const {
  for (const DisabledAutobalanceMedicineDrop& band : Data.DisabledAutobalanceMedicineDrops) {
    // The first band that covers the health decides, so where bands overlap their order on the
    // page matters. Their edges are fractions, so half health is 0.5.
    if (band.Covers(healthPercentage)) return isBoss ? band.BossProbability : band.EnemyProbability;
  }
  return 0;
}

bool AutobalanceConfig::CheckGuaranteedDisabledAutobalanceMedicineDrop(float healthPercentage, int deathCount) const {
  return std::ranges::any_of(Data.DisabledAutobalanceMedicineDrops, [&](const DisabledAutobalanceMedicineDrop& band) {
    // Here any covering band is enough, not just the first: with a DeathCount of 10, a count of 9
    // fails and 10 passes.
    return band.Covers(healthPercentage) && deathCount >= band.DeathCount;
  });
}

}  // namespace torvane
