#pragma once

#include <string>
#include <string_view>

#include "engine/serial/archive.h"

/// Lists public fields that are stored under the name of a private one: `RatedGame` as "_ratedGame".
#define TORVANE_PROPERTIES(archive, ...)                                              \
  do {                                                                                \
    static const std::string kStoredNames = ::engine::StoredFieldNames(#__VA_ARGS__); \
    (archive).Fields(kStoredNames, {__VA_ARGS__});                                    \
  } while (false)

namespace engine {

/// Turns "RatedGame, Email" into "_ratedGame, _email". A name that has its underscore already stays as it is.
inline std::string StoredFieldNames(std::string_view commaSeparatedNames) {
  std::string names;
  for (const char c : commaSeparatedNames) {
    const bool startsName = names.empty() || names.back() == ',' || names.back() == ' ';
    if (startsName && c >= 'A' && c <= 'Z') {
      names += {'_', static_cast<char>(c - 'A' + 'a')};
    } else {
      names += c;
    }
  }
  return names;
}

}  // namespace engine
