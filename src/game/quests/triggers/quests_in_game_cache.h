#pragma once

#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace torvane {

enum class QuestActionType { AddTrigger, RemoveTrigger, CheckTrigger };
TORVANE_ENUM(QuestActionType, AddTrigger, RemoveTrigger, CheckTrigger);

struct TriggerActionData {
  void Describe(Archive& archive);

  std::string Key;
  std::string Value;
  bool SaveTrigger = false;
  QuestActionType ActionType = QuestActionType::AddTrigger;
};

/// The trigger actions of a run that are still to be replayed. It is stored with the unfinished run.
class QuestsInGameCache : public Object {
 public:
  void Describe(Archive& archive) override;
  void LogGameQuests() const;

  std::vector<TriggerActionData> TriggerActions;
};

}  // namespace torvane
