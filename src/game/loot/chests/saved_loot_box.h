#pragma once

#include "game/loot/chests/loot_box_source.h"
#include "game/prelude.h"

namespace torvane {

/// A chest that was dropped and is still to be opened.
struct SavedLootBox {
  void Describe(Archive& archive);

  std::string LootBoxKey;
  torvane::LootBoxSource LootBoxSource = torvane::LootBoxSource::Present;
};

}  // namespace torvane
