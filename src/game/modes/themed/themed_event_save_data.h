#pragma once

#include "engine/base/date_time.h"
#include "game/quests/serialized_quest.h"

namespace torvane {

/// The player's progress in one themed event. Part of the save.
class ThemedEventSaveData : public Object {
 public:
  void Describe(Archive& archive) override;

  /// Nothing until the event has started.
  std::optional<DateTime> StartEventDateTime() const;
  void SetStartEventDateTime(std::optional<DateTime> time);

  std::string EventName;
  std::string StartEventTime;
  std::vector<Shared<SerializedQuest>> Quests;
  std::vector<int> ProgressTakenRewardIds;
  bool StartScreenShown = false;
  bool StartIndicatorShown = false;
  int DayIndicatorShown = 0;
};

}  // namespace torvane
