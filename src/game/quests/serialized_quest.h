/*
 * Keeps a player's progress apart from the quest's definition, to which only `Key` links it.
 */
#pragma once

#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace torvane {

enum class MissionStatus { InProgress, Done, RewardTaken };
TORVANE_ENUM(MissionStatus, InProgress, Done, RewardTaken);

/// The player's progress in one quest.
class SerializedQuest : public Object {
 public:
  SerializedQuest() = default;
  explicit SerializedQuest(std::string key) : Key(std::move(key)) {}

  void Describe(Archive& archive) override;

  std::string Key;
  int CurrentCount = 0;
  // The type is qualified because the member of the same name hides it within the class.
  torvane::MissionStatus MissionStatus = torvane::MissionStatus::InProgress;
};

}  // namespace torvane
