#pragma once

#include "game/quests/quests_container.h"

namespace torvane {

/// Runs the daily quests.
class QuestsManager : public Object {
 public:
  Shared<QuestsContainer> questsContainer = New<QuestsContainer>();
};

}  // namespace torvane
