#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Gives the text for `length` repeats of `letter`, or nothing when the letter is not a field.
using TimeFieldWriter = std::function<std::optional<std::string>(char letter, int length)>;

/// Expands a date or span pattern. Escapes, quoted literals and the fractions of a second (`f`, `F`) are common to
/// both; `writeField` supplies the other fields.
std::string ExpandTimePattern(std::string_view pattern, int64_t ticksOfSecond, const TimeFieldWriter& writeField);

}  // namespace engine
