/*
 * Loads how each chest is presented, one row per chest, and looks it up by key. UpdateData reads
 * every page down to its first row without a key, while LoadItem checks the model, title and sound
 * that the row refers to. Lookups go through a dictionary that is built on first use from
 * ChestConfigs.
 */
#include "game/loot/chests/lootbox_config.h"

#include "engine/assets/content_check.h"
#include "engine/base/strings.h"
#include "engine/serial/properties.h"
#include "game/core/text/localization_aliases.h"
#include "game/presentation/sound/sounds_variables.h"

namespace torvane {

TORVANE_TYPE(ChestConfig);
TORVANE_TYPE(LootboxConfig);

namespace {

enum Column { kKey = 1, kModelView, kLocalization, kSound, kUsedKeyToOpen, kHiddenOpen };
/// Each page has a row of headings above its first chest.
constexpr int kFirstRow = 2;

// The checks report a problem and do not drop the row, so a chest with a bad reference is still
// listed.
Shared<ChestConfig> LoadItem(const SheetPage& page, int row) {
  Shared<ChestConfig> chest = New<ChestConfig>();
  chest->Key = page.Cell(row, kKey);
  chest->ModelView = page.Cell(row, kModelView);
  chest->Localization = page.Cell(row, kLocalization);
  chest->Sound = page.Cell(row, kSound);
  chest->UsedKeyToOpen = page.Cell(row, kUsedKeyToOpen);
  const std::optional<bool> hidden = TryParseBool(page.Cell(row, kHiddenOpen));
  // An empty cell reads as false without a report; text that is neither true nor false also reads
  // as false but is reported below.
  chest->HiddenOpen = hidden.value_or(false);

  page.ExpectKey(row, kKey, "chest");
  page.ExpectKey(row, kModelView, "chest model");
  // The chest screen names the chest by its title in this group, and plays its sound under this path.
  ContentCheck::ExpectKey("term", fmt::format("{}/{}", LocalizationAliases::LootboxesGroup, chest->Localization),
                          page.Where(row, kLocalization));
  // The sound is optional, unlike the model and the title, which are checked even when empty.
  if (!chest->Sound.empty())
    ContentCheck::ExpectKey("sound", SoundsVariables::GetLootBox + chest->Sound, page.Where(row, kSound));
  page.Expect(row, kHiddenOpen, hidden || page.Cell(row, kHiddenOpen).empty(),
              "needs true or false, or it reads false");
  return chest;
}

}  // namespace

void ChestConfig::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, Key);
  // This stored name differs from the member's, so it is spelled out; changing it would orphan
  // data already written.
  archive.Field("_modelViewView", ModelView);
  TORVANE_PROPERTIES(archive, Localization, Sound, UsedKeyToOpen, HiddenOpen);
}

void LootboxConfig::UpdateData(Action<> callback) {
  ChestConfigs.clear();
  // Without this the dictionary would stay filled and keep answering with the chests of the
  // previous load.
  ClearCache();
  for (const int pageId : PageIds) {
    const SheetPage& page = Page(pageId);
    int row = kFirstRow;
    for (; !page.Cell(row, kKey).empty(); ++row) ChestConfigs.push_back(LoadItem(page, row));
    page.ExpectEnd(row, kKey, "a chest");
  }
  if (callback) callback();
}

const OrderedMap<std::string, Ref<ChestConfig>>& LootboxConfig::ChestConfigsDictionary() const {
  if (_chestConfigsCashed.empty()) {
    // try_emplace leaves an existing key alone, so the first chest with a key wins.
    for (const Shared<ChestConfig>& chest : ChestConfigs) _chestConfigsCashed.try_emplace(chest->Key, chest);
  }
  return _chestConfigsCashed;
}

}  // namespace torvane
