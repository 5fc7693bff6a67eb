/*
 * Reads the pages of loot chests into one table sorted by id, and finds a chest by that id.
 * UpdateData empties the table, turns each page into chests through ReadChests and LoadLootRow,
 * reports repeated ids and then sorts. A bad cell is reported but not fatal: its row still enters
 * the table. GetById answers from a dictionary that is filled on first use and cleared whenever
 * the list is replaced or extended.
 */
#include "game/loot/chests/directional_lootbox_config.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace torvane {

TORVANE_TYPE(DirectionalLootboxConfig);

namespace {

enum Column { kChest = 1, kId, kMinCount, kMaxCount, kWeight, kChance, kIsActive };
/// Each page has a row of headings above its first chest.
constexpr int kFirstRow = 2;

// Read as a number, so that "0.0" or " 0" count as the zero they are.
bool IsZero(std::string_view count) {
  // A count that does not parse as a number, such as an expression, is not zero here, so it is not
  // reported.
  const std::optional<float> value = TryParseFloat(count);
  return value && *value == 0;
}

Shared<LootRow> LoadLootRow(const SheetPage& page, int row) {
  const auto cellOr = [&](Column column, const char* fallback) {
    const std::string& cell = page.Cell(row, column);
    return cell.empty() ? std::string(fallback) : cell;
  };
  Shared<LootRow> loot = New<LootRow>(page.Cell(row, kId));
  loot->minCount = cellOr(kMinCount, "0");
  loot->maxCount = cellOr(kMaxCount, "0");
  // An empty cell gives 1, whereas a LootRow built without a page starts at "0".
  loot->weight = cellOr(kWeight, "1");
  loot->chance = cellOr(kChance, "0");
  loot->isActive = cellOr(kIsActive, "1");

  if (!DirectionalLootboxConfig::CheckString(loot->isActive)) {
    LogError("{}: Error in loot with Id={} in column isActive={}", page.Where(row, kIsActive), loot->ID,
             loot->isActive);
  }
  if (!DirectionalLootboxConfig::CheckString(loot->ID))
    LogError("{}: Error in loot with Id={} in column Id={}", page.Where(row, kId), loot->ID, loot->ID);
  // Both ends must be zero for a report: 0 to 3 passes, while two empty cells fall back to "0" and
  // are reported.
  page.Expect(row, kMinCount, !IsZero(loot->minCount) || !IsZero(loot->maxCount), "a count of 0 to 0 grants nothing");
  return loot;
}

// A chest's key stands alone on its row, with its loot on the rows below until one has no id. With
// a key in row 2 and ids in rows 3 and 4, row 5 holds the next chest's key or ends the page.
DirectionalLootboxConfig::Chests ReadChests(const SheetPage& page) {
  DirectionalLootboxConfig::Chests chests;
  int row = kFirstRow;
  while (!page.Cell(row, kChest).empty()) {
    const Shared<LootChest> chest = chests.emplace_back(New<LootChest>(page.Cell(row, kChest)));
    // A chest's key and a loot on one row: the loot is never read, or the key is taken for the chest above's loot.
    page.Expect(row, kId, page.Cell(row, kId).empty(), "is never read on a chest's row: put it on a row below it");
    while (!page.Cell(++row, kId).empty()) {
      page.Expect(row, kChest, page.Cell(row, kChest).empty(),
                  "is read as no chest, its loot as the chest above's: put the loot on a row below it");
      chest->AddData(LoadLootRow(page, row));
    }
  }
  page.ExpectEnd(row, kId, "a loot, or a chest in the first column");
  return chests;
}

}  // namespace

void DirectionalLootboxConfig::UpdateData(Action<> callback) {
  ClearData();
  for (const int pageId : PageIds) {
    const Chests chests = ReadChests(Page(pageId));
    LogInfo("{} - {}", pageId, chests.size());
    if (chests.empty()) LogError("Page id {} is empty", pageId);
    AddData(chests);
  }
  LogDuplicates();
  // Being stable, the sort keeps chests with equal ids in page order, which decides the one that
  // GetById returns.
  std::ranges::stable_sort(_lootChest, {},
                           [](const Shared<LootChest>& chest) { return std::string_view(chest->ID()); });
  if (_lootChest.empty()) LogError("[{}] is empty", Name());
  if (callback) callback();
}

// Counts over all pages together, so an id used once on each of two pages is reported too.
void DirectionalLootboxConfig::LogDuplicates() const {
  OrderedMap<std::string, int> occurrences;
  for (const Shared<LootChest>& chest : _lootChest) ++occurrences[chest->ID()];
  for (const auto& [id, count] : occurrences) {
    if (count > 1) LogError("[{}] duplicate = {}", Name(), id);
  }
}

Ref<LootChest> DirectionalLootboxConfig::GetById(std::string_view itemId) const {
  if (_lootChestDictionary.empty()) {
    // Assignment overwrites, so the last chest with an id wins.
    for (const Shared<LootChest>& chest : _lootChest) _lootChestDictionary[chest->ID()] = chest;
  }
  const Ref<LootChest>* chest = _lootChestDictionary.Find(itemId);
  return chest ? *chest : nullptr;
}

void DirectionalLootboxConfig::SetData(Chests chests) {
  ClearCache();
  _lootChest = std::move(chests);
}

void DirectionalLootboxConfig::AddData(const Chests& chests) {
  ClearCache();
  _lootChest.insert(_lootChest.end(), chests.begin(), chests.end());
}

// Keeps the closers still owed, innermost last. "{a(b)}" builds "})" and empties it again, so it
// passes; "([)]" owes "]" when ")" comes, so it fails.
bool DirectionalLootboxConfig::CheckString(std::string_view input) {
  constexpr std::string_view kOpeners = "([{";
  constexpr std::string_view kClosers = ")]}";
  std::string expected;
  for (const char c : input) {
    if (const size_t kind = kOpeners.find(c); kind != kOpeners.npos) {
      expected += kClosers[kind];
    } else if (kClosers.find(c) != kClosers.npos) {
      // Also fails for a closer with nothing open, as an empty string ends with no character.
      if (!expected.ends_with(c)) return false;
      expected.pop_back();
    }
  }
  return expected.empty();
}

}  // namespace torvane
