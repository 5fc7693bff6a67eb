#include "game/effects/abilities/abilities_pool_configs.h"

#include "engine/base/format.h"
#include "game/core/logging/log_facade.h"

namespace torvane {

TORVANE_TYPE(AbilitiesTokenCostConfig);
TORVANE_TYPE(UnlockedAbilitiesConfig);
TORVANE_TYPE(SharpOrDarkConfig);

namespace {

/// Each page's first row holds its headings, and its first column the key of a row.
constexpr int kHeadingRow = 1;
constexpr int kKeyColumn = 1;

/// The rows below the heading whose first cell is filled, up to the `gapsAtEnd`-th row where it is not. Unless `what`
/// is empty, the content check reports that row where a filled one follows it, as one that the page's reader stops at.
std::vector<int> FilledRows(const SheetPage& page, int gapsAtEnd, std::string_view what = {}) {
  std::vector<int> rows;
  int row = kHeadingRow + 1;
  for (int gaps = 0;; ++row) {
    if (!page.Cell(row, kKeyColumn).empty()) {
      rows.push_back(row);
    } else if (++gaps == gapsAtEnd) {
      break;
    }
  }
  if (!what.empty()) page.ExpectEnd(row, kKeyColumn, what);
  return rows;
}

}  // namespace

void AbilitiesTokenCostConfig::UpdateData(Action<> callback) {
  // Each token's column is headed by its name.
  enum Column { kAbility = kKeyColumn, kFirstToken, kLastToken = 11 };
  const SheetPage& page = Page(FirstPageId());
  std::vector<AbilityTokenCost> costs;
  for (const int row : FilledRows(page, 3, "an ability, as the page ends at its third empty row")) {
    AbilityTokenCost& cost = costs.emplace_back(page.Cell(row, kAbility));
    for (int column = kFirstToken; column <= kLastToken; ++column) {
      if (!page.Cell(row, column).empty())
        cost.Tokens.push_back(New<ParameterInt>(page.Cell(kHeadingRow, column), page.Int(row, column)));
    }
  }
  TokenCosts = std::move(costs);
  callback();
}

std::optional<AbilityTokenCost> AbilitiesTokenCostConfig::GetTokens(std::string_view name) const {
  const auto row = std::ranges::find(TokenCosts, name, &AbilityTokenCost::Name);
  return row == TokenCosts.end() ? std::nullopt : std::optional(*row);
}

void UnlockedAbilitiesConfig::UpdateData(Action<> callback) {
  enum Column { kStage = kKeyColumn, kRow, kAbility };
  const SheetPage& page = Page(FirstPageId());
  std::vector<std::vector<std::string>> chapters(1);
  for (const int row : FilledRows(page, 5, "a stage, as the page ends at its fifth empty row")) {
    const int chapter = page.Int(row, kRow);
    if (chapter < 0) page.Fail(row, kRow, "a chapter row can't be negative");
    if (chapter >= Count(chapters)) chapters.resize(chapter + 1);
    if (!page.Cell(row, kAbility).empty()) chapters[chapter].push_back(page.Cell(row, kAbility));
  }
  Chapters = std::move(chapters);
  callback();
}

std::vector<std::string> UnlockedAbilitiesConfig::GetByChapterId(GameModeState gameModeState, int chapterId) const {
  // The page's "Row" numbers the tutorial's chapters from 0, the prologue's from 1 and the campaign's from 2.
  constexpr int kFirstPrologueRow = 1;
  constexpr int kFirstCampaignRow = 2;
  int row = -1;
  if (gameModeState == GameModeState::Tutorial) row = chapterId;
  if (gameModeState == GameModeState::Prologue) row = kFirstPrologueRow + chapterId;
  if (gameModeState == GameModeState::Normal) row = kFirstCampaignRow + chapterId;
  return row >= 0 && row < Count(Chapters) ? Chapters[row] : std::vector<std::string>();
}

void SharpOrDarkConfig::UpdateData(Action<> callback) {
  enum Column { kStage = kKeyColumn, kIndex, kLevelForce };
  const SheetPage& page = Page(FirstPageId());
  OrderedMap<int, float> forces;
  for (const int row : FilledRows(page, 1)) {
    if (const int stage = page.Int(row, kIndex); !forces.contains(stage)) forces[stage] = page.Float(row, kLevelForce);
  }
  if (!forces.empty()) _playerForces = std::move(forces);
  callback();
}

float SharpOrDarkConfig::GetPlayerForceByChapter(int stageReachedMax) const {
  if (const float* force = _playerForces.Find(stageReachedMax)) return *force;
  FirebaseAnalyticsWrapper::LogError(Format("Not found player force for STAGE_REACHED_MAX {0}", stageReachedMax));
  return 0;
}

}  // namespace torvane
