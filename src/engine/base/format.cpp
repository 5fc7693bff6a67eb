/*
 * Copies a format from left to right, putting an argument's text in place of a well-formed item.
 * An item is tried on a copy of the scanner, and the real scanner moves on only if that works, so
 * a malformed item loses no text. `FormatArgument::ToString` passes the pattern on to whatever
 * writes the stored type; plain text ignores it.
 */
#include "engine/base/format.h"

#include <algorithm>
#include <optional>

#include "engine/base/strings.h"
#include "engine/base/text_scanner.h"

namespace engine {
namespace {

/// Writes the item whose opening brace has just been read, or gives nothing if it is malformed.
std::optional<std::string> WriteItem(TextScanner& scanner, std::span<const FormatArgument> arguments) {
  const std::optional<int> index = scanner.ReadDigits(1, 3);
  if (!index || *index >= std::ssize(arguments)) return std::nullopt;

  bool alignLeft = false;
  std::optional<int> width = 0;
  if (scanner.Skip(',')) {
    scanner.SkipRun(' ');
    alignLeft = scanner.Skip('-');
    width = scanner.ReadDigits(1, 3);
  }
  const bool hasPattern = scanner.Skip(':');
  // A comma without digits after it leaves `width` empty. The closing brace is looked for before
  // `TakeUntil`, so an unclosed item stays as text.
  if (!width || !Contains(scanner.Rest(), "}")) return std::nullopt;
  const std::string_view pattern = scanner.TakeUntil('}');
  if (!hasPattern && !pattern.empty()) return std::nullopt;

  const std::string text = arguments[*index].ToString(pattern);
  if (*width == 0) return text;
  // The width is a minimum: 5 puts three spaces before `ab`, and a longer text is not cut.
  const std::string padding(std::max(0, *width - Utf8Length(text)), ' ');
  return alignLeft ? text + padding : padding + text;
}

}  // namespace

std::string FormatArgument::ToString(std::string_view pattern) const {
  return std::visit(
      [pattern]<class T>(const T& value) -> std::string {
        if constexpr (std::is_same_v<T, std::string>) {
          return value;
        } else if constexpr (std::is_arithmetic_v<T>) {
          return FormatNumber(value, pattern);
        } else {
          return value.ToString(pattern);
        }
      },
      _value);
}

std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments) {
  std::string text;
  TextScanner scanner(format);
  while (!scanner.AtEnd()) {
    const char c = scanner.Take();
    // Both braces of a pair are consumed and one is written: `{{0}}` gives `{0}`.
    const bool doubledBrace = (c == '{' || c == '}') && scanner.Skip(c);
    if (c == '{' && !doubledBrace) {
      TextScanner attempt = scanner;
      if (const std::optional<std::string> item = WriteItem(attempt, arguments)) {
        text += *item;
        scanner = attempt;
        continue;
      }
    }
    text += c;
  }
  return text;
}

}  // namespace engine
