#pragma once

#include <algorithm>

#include "engine/base/date_time.h"
#include "engine/base/strings.h"
#include "game/prelude.h"

namespace torvane {

/// The text in which saved records keep a date: `2024-05-01 13:45:07Z`, or empty for none.
inline std::string ToStoredDate(std::optional<DateTime> date) { return date ? date->ToString("u") : ""; }

/// Nothing for a blank text. Throws `FormatError` for any other that is no date.
inline std::optional<DateTime> FromStoredDate(std::string_view text) {
  return IsBlank(text) ? std::nullopt : std::optional(DateTime::Parse(text));
}

/// The first record whose `field` holds `key`; a new one is appended when there is none.
template <class List, class Record, class Field, class Key>
Record& FindOrAdd(List& records, Field Record::* field, const Key& key) {
  const auto found = std::ranges::find(records, key, field);
  if (found != records.end()) return *found;
  Record& added = records.emplace_back();
  added.*field = key;
  return added;
}

}  // namespace torvane
