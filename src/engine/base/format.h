#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/date_time.h"

namespace engine {

/// A number as text, the same in every locale. Without a pattern a float shows 7 significant digits and a double 15.
/// Standard patterns are a letter and a precision: `D3`, `F2`, `N0`, `P1`, `X8`, `G9`, `R`. Custom ones are made of
/// `0`, `#`, `.`, `,` and `%` with literals around them, in up to three sections: `0.##`, `#,0`, `+0.#;-0.#`.
std::string FormatNumber(int64_t value, std::string_view pattern = {});
std::string FormatNumber(float value, std::string_view pattern = {});
std::string FormatNumber(double value, std::string_view pattern = {});
template <std::integral T>
std::string FormatNumber(T value, std::string_view pattern = {}) {
  return FormatNumber(static_cast<int64_t>(value), pattern);
}

/// One argument of `Format`. Booleans show as "True" and "False"; an enumeration shows its number.
class FormatArgument {
 public:
  FormatArgument(std::string value) : _value(std::move(value)) {}
  FormatArgument(std::string_view value) : _value(std::string(value)) {}
  FormatArgument(const char* value) : _value(std::string(value)) {}
  FormatArgument(char value) : _value(std::string(1, value)) {}
  FormatArgument(bool value) : _value(std::string(value ? "True" : "False")) {}
  FormatArgument(float value) : _value(value) {}
  FormatArgument(double value) : _value(value) {}
  FormatArgument(TimeSpan value) : _value(value) {}
  FormatArgument(DateTime value) : _value(value) {}
  template <class T>
    requires std::integral<T> || std::is_enum_v<T>
  FormatArgument(T value) : _value(static_cast<int64_t>(value)) {}

  std::string ToString(std::string_view pattern = {}) const;

 private:
  std::variant<std::string, int64_t, float, double, TimeSpan, DateTime> _value;
};

/// `Format` with arguments gathered at run time.
std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments);

/// Fills the `{index[,width][:pattern]}` items of `format`; `{{` and `}}` are braces. Formats come from translators and
/// servers, so a stray brace or an index without an argument stays in the text as written.
template <class... Args>
std::string Format(std::string_view format, const Args&... arguments) {
  const std::initializer_list<FormatArgument> list{FormatArgument(arguments)...};
  return FormatList(format, {list.begin(), list.size()});
}

}  // namespace engine
