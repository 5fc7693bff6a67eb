/*
 * Stores event parameters by value type and joins them again for sending or for text. AddParameter
 * sorts each value into one of four lists; Entries and ToString put the lists back together.
 * Insertion order survives within a list but not between lists.
 */
#include "game/analytics/analytics_parameters.h"

#include "engine/base/format.h"

namespace torvane {

AnalyticsParametersCollection& AnalyticsParametersCollection::AddParameter(std::string name, Value value) {
  // A tuple of references, so the push below changes the members themselves.
  const auto lists = std::tie(DoubleParameters, IntParameters, LongParameters, StringParameters);
  std::visit(
      [&]<class T>(T& typed) {
        // The list is picked by the type held in the variant. A type added to Value needs a vector
        // in the tuple, or this does not compile.
        std::get<std::vector<AnalyticsParameter<T>>&>(lists).push_back({std::move(name), std::move(typed)});
      },
      value);
  return *this;
}

AnalyticsParametersCollection& AnalyticsParametersCollection::Add(std::initializer_list<Entry> entries) {
  // Elements of an initializer list are const, so name and value are copied, not moved.
  for (const Entry& entry : entries) AddParameter(entry.name, entry.value);
  return *this;
}

AnalyticsParametersCollection& AnalyticsParametersCollection::AddIntParameterIfValueNotZero(std::string name,
                                                                                            int value) {
  return value > 0 ? AddParameter(std::move(name), value) : *this;
}

int AnalyticsParametersCollection::Count() const {
  return static_cast<int>(DoubleParameters.size() + IntParameters.size() + LongParameters.size() +
                          StringParameters.size());
}

std::vector<AnalyticsParametersCollection::Entry> AnalyticsParametersCollection::Entries() const {
  std::vector<Entry> entries;
  const auto append = [&](const auto& list) {
    for (const auto& [name, value] : list) entries.push_back({name, value});
  };
  append(DoubleParameters);
  append(IntParameters);
  append(LongParameters);
  append(StringParameters);
  return entries;
}

std::string AnalyticsParametersCollection::ToString() const {
  std::vector<Entry> entries = Entries();
  // Brings the texts to the front and keeps the order otherwise. With one double, one int and two
  // texts, the split is at index 2: d, i, t1, t2 becomes t1, t2, d, i.
  std::ranges::rotate(entries, entries.end() - std::ssize(StringParameters));
  std::string text;
  for (const Entry& entry : entries) text += fmt::format("{}: {}\n", entry.name, TextOf(entry.value));
  return text;
}

std::string AnalyticsParametersCollection::TextOf(const Value& value) {
  return std::visit([](const auto& typed) { return FormatArgument(typed).ToString(); }, value);
}

}  // namespace torvane
