/*
 * Walks a pattern once from left to right. Escapes, quoted text and fraction runs are settled
 * here; other runs of a letter go to the caller's writer, and a run it refuses, such as ':' or
 * '.', is copied out unchanged.
 */
#include "engine/base/time_pattern.h"

#include <fmt/format.h>

#include "engine/base/strings.h"
#include "engine/base/text_scanner.h"

namespace engine {
namespace {

// With 500'000 ticks and length 3, `f` gives "050" and `F` gives "05". When nothing is left, the
// dot already written goes too.
void AppendFraction(std::string& text, int64_t ticksOfSecond, int length, bool dropZeros) {
  std::string digits = fmt::format("{:07}", ticksOfSecond).substr(0, length);
  if (dropZeros) digits = TrimEnd(digits, "0");
  if (digits.empty() && text.ends_with('.')) text.pop_back();
  text += digits;
}

}  // namespace

std::string ExpandTimePattern(std::string_view pattern, int64_t ticksOfSecond, const TimeFieldWriter& writeField) {
  std::string text;
  TextScanner scanner(pattern);
  while (!scanner.AtEnd()) {
    const char letter = scanner.Take();
    if (letter == '\\') {
      if (!scanner.AtEnd()) text += scanner.Take();
    } else if (letter == '\'' || letter == '"') {
      text += scanner.TakeUntil(letter);
    } else if (letter == 'f' || letter == 'F') {
      AppendFraction(text, ticksOfSecond, 1 + scanner.SkipRun(letter), letter == 'F');
    } else if (letter != '%') {
      const int length = 1 + scanner.SkipRun(letter);
      text += writeField(letter, length).value_or(std::string(length, letter));
    }
  }
  return text;
}

}  // namespace engine
