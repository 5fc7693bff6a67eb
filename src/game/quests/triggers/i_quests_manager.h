#pragma once

#include "engine/base/ordered_map.h"
#include "game/prelude.h"

namespace torvane {

class QuestTriggersHandler;

/// The present trigger values, by key.
using QuestTriggers = OrderedMap<std::string, std::string>;

/// A feature that keeps quests, and tests them against triggers.
class IQuestsManager {
 public:
  virtual ~IQuestsManager() = default;

  virtual Event<const std::string&>& OnQuestRewardTaken() = 0;
  /// In the menu, and when a run's triggers are replayed.
  virtual void CheckQuests(const QuestTriggers& currentTriggers) = 0;
  /// During a run, as things happen.
  virtual void CheckQuestsInGame(const QuestTriggers& currentTriggers) = 0;
  virtual void SetQuestTriggersHandler(Ref<QuestTriggersHandler> handler) = 0;
};

}  // namespace torvane
