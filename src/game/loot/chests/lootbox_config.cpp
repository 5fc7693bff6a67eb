#include "game/loot/chests/lootbox_config.h"

#include "engine/base/strings.h"
#include "engine/serial/properties.h"

namespace torvane {

TORVANE_TYPE(ChestConfig);
TORVANE_TYPE(LootboxConfig);

namespace {

enum Column { kKey = 1, kModelView, kLocalization, kSound, kUsedKeyToOpen, kHiddenOpen };

Shared<ChestConfig> LoadItem(const SheetPage& page, int row) {
  Shared<ChestConfig> chest = New<ChestConfig>();
  chest->Key = page.Cell(row, kKey);
  chest->ModelView = page.Cell(row, kModelView);
  chest->Localization = page.Cell(row, kLocalization);
  chest->Sound = page.Cell(row, kSound);
  chest->UsedKeyToOpen = page.Cell(row, kUsedKeyToOpen);
  chest->HiddenOpen = TryParseBool(page.Cell(row, kHiddenOpen)).value_or(false);
  return chest;
}

}  // namespace

void ChestConfig::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, Key);
  archive.Field("_modelViewView", ModelView);
  TORVANE_PROPERTIES(archive, Localization, Sound, UsedKeyToOpen, HiddenOpen);
}

void LootboxConfig::UpdateData(Action<> callback) {
  ChestConfigs.clear();
  ClearCache();
  for (const int pageId : PageIds) {
    const SheetPage& page = Page(pageId);
    for (int row = 2; !page.Cell(row, kKey).empty(); ++row) ChestConfigs.push_back(LoadItem(page, row));
  }
  if (callback) callback();
}

const OrderedMap<std::string, Ref<ChestConfig>>& LootboxConfig::ChestConfigsDictionary() const {
  if (_chestConfigsCashed.empty()) {
    for (const Shared<ChestConfig>& chest : ChestConfigs) _chestConfigsCashed.try_emplace(chest->Key, chest);
  }
  return _chestConfigsCashed;
}

}  // namespace torvane
