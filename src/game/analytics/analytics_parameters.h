#pragma once

#include <initializer_list>
#include <variant>

#include "game/analytics/event_enums.h"
#include "game/prelude.h"

namespace torvane {

/// A key and a value: text, `int`, `int64_t` or `double`.
template <class T>
struct AnalyticsParameter {
  bool operator==(const AnalyticsParameter&) const = default;

  std::string ParameterName;
  T ParameterValue{};
};

/// The parameters of one event, in a list for each type of value. A key that is added twice is sent twice.
///
///     _analytics->LogEvent(EventConstants::SYSTEM_TIME_CHANGED, {{EventConstants::DIFF_MINUTES, -gap}});
class AnalyticsParametersCollection {
 public:
  using Value = std::variant<int, int64_t, double, std::string>;

  struct Entry {
    std::string name;
    Value value;
  };

  AnalyticsParametersCollection() = default;
  AnalyticsParametersCollection(std::initializer_list<Entry> entries) { Add(entries); }
  template <class T>
  AnalyticsParametersCollection(const AnalyticsParameter<T>& parameter) {
    AddParameter(parameter.ParameterName, parameter.ParameterValue);
  }

  AnalyticsParametersCollection& AddParameter(std::string name, Value value);
  AnalyticsParametersCollection& Add(std::initializer_list<Entry> entries);
  /// Adds nothing for zero or less.
  AnalyticsParametersCollection& AddIntParameterIfValueNotZero(std::string name, int value);
  void Reset() { *this = {}; }
  int Count() const;

  /// In the order in which the services take them: doubles, ints, longs, texts.
  std::vector<Entry> Entries() const;
  /// A line for each parameter, texts first.
  std::string ToString() const;
  static std::string TextOf(const Value& value);

  std::vector<AnalyticsParameter<double>> DoubleParameters;
  std::vector<AnalyticsParameter<int>> IntParameters;
  std::vector<AnalyticsParameter<int64_t>> LongParameters;
  std::vector<AnalyticsParameter<std::string>> StringParameters;
};

struct ProgressionEventStartData {
  int LevelIndex = 0;
  std::string LevelName;
};

struct ProgressionEventEndData {
  int LevelIndex = 0;
  std::string LevelName;
  EventConstants::COMPLETION_STATUS CompletionStatus{};
  /// In seconds.
  int Duration = 0;
  AnalyticsParametersCollection ConsumablesParameters;
};

/// An event that is held back until its room has ended.
template <class T>
struct DeferredAnalyticsEvent {
  T Data;
  std::string EventName;
};

}  // namespace torvane
