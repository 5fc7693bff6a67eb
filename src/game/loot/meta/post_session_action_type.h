#pragma once

#include "engine/serial/enum_names.h"

namespace torvane {

/// What the screen at a run's end suggests doing next.
enum class PostSessionActionType {
  None,
  UpgradeTalent,
  UpgradeItemRarity,
  UpgradeItemLevel,
  OpenEpicChest,
  OpenSilverChest,
  GetBossReward,
  GoToMods,
  GetItems
};
TORVANE_ENUM(PostSessionActionType, None, UpgradeTalent, UpgradeItemRarity, UpgradeItemLevel, OpenEpicChest,
             OpenSilverChest, GetBossReward, GoToMods, GetItems);

}  // namespace torvane
