#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// A cursor over text, for small hand-written parsers. A read that fails consumes nothing.
class TextScanner {
 public:
  explicit TextScanner(std::string_view text) : _rest(text) {}

  bool AtEnd() const { return _rest.empty(); }
  /// The next character, or NUL at the end.
  char Peek() const { return AtEnd() ? '\0' : _rest.front(); }
  std::string_view Rest() const { return _rest; }

  char Take() {
    const char next = Peek();
    if (!AtEnd()) _rest.remove_prefix(1);
    return next;
  }

  bool Skip(char expected) { return Skip(std::string_view(&expected, 1)); }
  bool Skip(std::string_view expected) {
    if (!_rest.starts_with(expected)) return false;
    _rest.remove_prefix(expected.size());
    return true;
  }
  /// Skips a run of one character and returns its length.
  int SkipRun(char repeated) {
    int length = 0;
    while (Skip(repeated)) ++length;
    return length;
  }
  /// Returns the text before `end` (or all the rest) and moves past both.
  std::string_view TakeUntil(char end) {
    const std::string_view taken = _rest.substr(0, _rest.find(end));
    _rest.remove_prefix(taken.size());
    Skip(end);
    return taken;
  }

  /// An unsigned number of `minDigits` to `maxDigits` (at most 9) digits.
  std::optional<int> ReadDigits(size_t minDigits, size_t maxDigits) {
    size_t count = 0;
    int value = 0;
    for (; count < maxDigits && count < _rest.size() && IsDigit(_rest[count]); ++count) {
      value = value * 10 + (_rest[count] - '0');
    }
    if (count < minDigits) return std::nullopt;
    _rest.remove_prefix(count);
    return value;
  }

  /// The digits after a decimal point, in units of 1/`scale`; finer ones are dropped.
  int64_t ReadFraction(int64_t scale) {
    int64_t value = 0;
    while (IsDigit(Peek())) {
      scale /= 10;
      value += (Take() - '0') * scale;
    }
    return value;
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

 private:
  std::string_view _rest;
};

}  // namespace engine
