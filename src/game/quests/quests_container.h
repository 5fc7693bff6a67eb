#pragma once

#include "engine/base/date_time.h"
#include "game/quests/serialized_quest.h"
#include "game/save/storage/i_version.h"

namespace torvane {

/// The state of the daily quests.
class QuestsContainer : public Object, public virtual IVersion {
 public:
  void Describe(Archive& archive) override;

  int Version() const { return _version; }
  void SetVersion(int version) override { _version = version; }
  /// The next reset, in UTC.
  std::optional<DateTime> DailySynthesisEndTime() const;

  /// The current chest of the medal track.
  int ChestPointer = 0;
  /// One for each slot; an entry may be empty.
  std::vector<Shared<SerializedQuest>> DailyQuests;
  /// For each slot, the quest that follows once its reward is taken.
  std::vector<Shared<SerializedQuest>> QueuedQuests;
  Shared<SerializedQuest> GuildQuest;
  int UsedRerolls = 0;

 private:
  int _version = 0;
  std::string _dailySynthesisEndTime;
};

}  // namespace torvane
