#pragma once

#include <string>
#include <string_view>

#include "engine/serial/json.h"
#include "game/prelude.h"

namespace torvane {

/// The packed form of a room: its JSON as a remoting-format string, deflated, in Base64.
namespace StreamUtils {

std::string PackData(std::string_view text);
/// Throws `FormatError`.
std::string UnpackData(std::string_view packed);
namespace detail {
/// Throws `FormatError` for text that is not Base64; logs any other fault, and answers false.
bool TryUnpackInto(std::string_view packed, Object& record);
}  // namespace detail

template <class T>
std::string PackEngineData(const T& record) {
  return PackData(ToJson(record));
}

/// Empty when the packed data cannot be read.
template <class T>
Shared<T> UnpackEngineData(std::string_view packed) {
  Shared<T> record = New<T>();
  return detail::TryUnpackInto(packed, *record) ? record : nullptr;
}

}  // namespace StreamUtils

}  // namespace torvane
