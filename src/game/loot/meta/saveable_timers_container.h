#pragma once

#include "engine/base/date_time.h"
#include "game/prelude.h"

namespace torvane {

/// A named countdown that runs on while the game is closed.
class SaveableTimer {
 public:
  SaveableTimer() = default;
  SaveableTimer(std::string timerId, int seconds);

  void Describe(Archive& archive);

  /// The stored form of the moment `seconds` from now.
  static std::string GetEndingTime(int seconds);

  const std::string& TimerId() const { return _timerId; }
  /// The end, in UTC. Setting it does not change the stored end.
  DateTime Time() const;
  void SetTime(DateTime time) { _time = time; }
  TimeSpan TimeDelta() const { return Time() - DateTime::UtcNow(); }
  bool IsFinished() const { return Time() < DateTime::UtcNow(); }
  /// The same id, ending at the same stored moment.
  bool operator==(const SaveableTimer& other) const {
    return _timerId == other._timerId && _endTimeStamp == other._endTimeStamp;
  }

 private:
  std::string _endTimeStamp;
  std::string _timerId;
  mutable std::optional<DateTime> _time;
};

/// The countdowns of the save. Ids may repeat; lookups take the first.
struct SaveableTimersContainer {
  void Describe(Archive& archive);

  void AddNewTimer(std::string timerId, int seconds) { Timers.emplace_back(std::move(timerId), seconds); }
  /// Null when there is none.
  SaveableTimer* GetTimer(std::string_view timerId);
  void RemoveTimer(std::string_view timerId);

  std::vector<SaveableTimer> Timers;
};

}  // namespace torvane
