/*
 * Turns numbers into text by way of their decimal digits. A pattern that `ParseStandard` does not
 * accept is read as a custom one. Outside the general, round-trip and hexadecimal forms, the
 * number becomes a `Decimal` and a `Layout` scales it, rounds it and then writes it between its
 * literals. NaN and the infinities are answered first and ignore the pattern, as they have no
 * digits to lay out.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/base/text_scanner.h"

namespace engine {
namespace {

/// A number as its significant decimal digits, so that patterns round what the reader sees (half away from zero)
/// rather than the binary value behind it.
class Decimal {
 public:
  static Decimal FromInteger(int64_t value) {
    // The sign is cut from the text; negating the value would overflow for the lowest `int64_t`.
    const std::string digits = TrimStart(std::to_string(value), "-");
    return {value < 0, digits, static_cast<int>(digits.size())};
  }

  static Decimal FromReal(double value, int significantDigits) {
    // 1234.5 at 7 digits is written `1.234500e+03`: the digits become `12345` and the point stands
    // after 3 + 1 = 4 of them.
    const std::vector<std::string> parts = Split(fmt::format("{:.{}e}", std::abs(value), significantDigits - 1), 'e');
    return {value < 0, Replace(parts[0], ".", ""), ParseInt(parts[1]) + 1};
  }

  bool IsZero() const { return _digits.empty(); }
  bool IsNegative() const { return _negative && !IsZero(); }
  std::string Sign() const { return IsNegative() ? "-" : ""; }
  /// The power of ten of the first digit.
  int Exponent() const { return _point - 1; }

  Decimal TimesPowerOfTen(int exponent) const { return {_negative, _digits, _point + exponent}; }

  // 9.96 has digits `996` and point 1, so one decimal keeps two digits; the 6 rounds up, both
  // nines fall away and a 1 is left with the point at 2, which is 10. A negative `kept` means that
  // the first digit lies below the rounding place, as for 0.05 at no decimals: the result is zero.
  Decimal RoundedTo(int decimals) const {
    const int kept = _point + decimals;
    if (kept >= std::ssize(_digits)) return *this;
    if (kept < 0) return {false, "", 0};
    if (_digits[kept] < '5') return {_negative, _digits.substr(0, kept), _point};
    std::string raised = TrimEnd(_digits.substr(0, kept), "9");
    if (raised.empty()) return {_negative, "1", _point + 1};
    ++raised.back();
    return {_negative, raised, _point};
  }

  // A start below 0 yields leading zeros: 5 at a minimum of 3 runs from -2 to 1 and gives `005`.
  std::string WholeDigits(int minimum) const { return DigitsBetween(std::min(0, _point - minimum), _point); }
  std::string FractionDigits(int minimum) const {
    return DigitsBetween(_point, std::max(_point + minimum, static_cast<int>(_digits.size())));
  }

 private:
  // Trailing zeros are dropped, so zero is the empty string, which `IsZero` relies on. `_digits`
  // must stay declared before `_point`, whose initializer reads it.
  Decimal(bool negative, std::string_view digits, int point)
      : _negative(negative), _digits(TrimEnd(digits, "0")), _point(_digits.empty() ? 0 : point) {}

  std::string DigitsBetween(int begin, int end) const {
    std::string digits;
    for (int i = begin; i < end; ++i) digits += i >= 0 && i < std::ssize(_digits) ? _digits[i] : '0';
    return digits;
  }

  bool _negative;
  std::string _digits;
  /// How many of the digits stand before the decimal point.
  int _point;
};

/// How a number is laid out: one section of a custom pattern, or what a standard pattern stands for.
struct Layout {
  std::string prefix;
  std::string suffix;
  bool showsDigits = true;
  bool grouped = false;
  int minWholeDigits = 1;
  int minDecimals = 0;
  int maxDecimals = 0;
  int powerOfTen = 0;

  Decimal Round(const Decimal& number) const { return number.TimesPowerOfTen(powerOfTen).RoundedTo(maxDecimals); }

  std::string WriteUnsigned(const Decimal& rounded) const {
    if (!showsDigits) return prefix;
    std::string whole = rounded.WholeDigits(minWholeDigits);
    // Goes from the right, so that a comma does not shift the places still to come: `1234567` is
    // cut at 4, then at 1.
    for (auto at = std::ssize(whole) - 3; grouped && at > 0; at -= 3) whole.insert(at, ",");
    const std::string fraction = rounded.FractionDigits(minDecimals);
    return prefix + whole + (fraction.empty() ? "" : ".") + fraction + suffix;
  }

  std::string Write(const Decimal& number) const {
    const Decimal rounded = Round(number);
    // The sign comes from the rounded number, so -0.004 at two decimals is `0.00` without a minus.
    return rounded.Sign() + WriteUnsigned(rounded);
  }
};

std::vector<Layout> ParseSections(std::string_view pattern) {
  const Layout blank{.showsDigits = false, .minWholeDigits = 0};
  std::vector<Layout> sections{blank};
  bool afterPoint = false;
  TextScanner scanner(pattern);
  while (!scanner.AtEnd()) {
    Layout& layout = sections.back();
    std::string& literal = layout.showsDigits ? layout.suffix : layout.prefix;
    const char c = scanner.Take();
    if (c == '0' || c == '#') {
      layout.showsDigits = true;
      if (afterPoint) ++layout.maxDecimals;
      if (afterPoint && c == '0') layout.minDecimals = layout.maxDecimals;
      // A `#` before the first `0` asks for no digit, but one after it does: `#,##0` needs one
      // whole digit, `0#` two.
      if (!afterPoint && (c == '0' || layout.minWholeDigits > 0)) ++layout.minWholeDigits;
    } else if (c == '.') {
      afterPoint = true;
    } else if (c == ',') {
      layout.grouped = true;
    } else if (c == ';') {
      sections.push_back(blank);
      afterPoint = false;
    } else if (c == '\'' || c == '"') {
      literal += scanner.TakeUntil(c);
    } else {
      if (c == '%') layout.powerOfTen += 2;
      literal += c == '\\' && !scanner.AtEnd() ? scanner.Take() : c;
    }
  }
  return sections;
}

std::string WriteCustom(const Decimal& number, std::string_view pattern) {
  const std::vector<Layout> sections = ParseSections(pattern);
  if (sections.size() == 1) return sections[0].Write(number);
  // Sections carry their own signs, so none is added. The choice by sign is made before rounding,
  // and a result of zero then goes to the third section or else the first: -0.04 under `+0.#;-0.#`
  // gives `+0`.
  const Layout& bySign = sections[number.IsNegative() ? 1 : 0];
  const Decimal rounded = bySign.Round(number);
  const Layout& forZero = sections[sections.size() > 2 ? 2 : 0];
  return (rounded.IsZero() ? forZero : bySign).WriteUnsigned(rounded);
}

/// The shorter of the plain and the scientific form, for a number of at most `precision` digits.
std::string WriteGeneral(const Decimal& number, int precision) {
  constexpr int kSmallestPlainExponent = -4;
  const int exponent = number.Exponent();
  const Layout allDigits;
  if (exponent >= kSmallestPlainExponent && exponent < precision)
    return number.Sign() + allDigits.WriteUnsigned(number);
  // 12345678 at 7 digits has exponent 7, too large for the plain form, and becomes `1.234568E+07`.
  return fmt::format("{}{}E{:+03}", number.Sign(), allDigits.WriteUnsigned(number.TimesPowerOfTen(-exponent)),
                     exponent);
}

struct StandardPattern {
  char letter;
  std::optional<int> precision;
};

std::optional<StandardPattern> ParseStandard(std::string_view pattern) {
  if (pattern.empty()) return StandardPattern{'G', std::nullopt};
  const std::string upper = ToUpper(pattern);
  TextScanner scanner(upper);
  const StandardPattern standard{scanner.Take(), scanner.ReadDigits(1, 2)};
  if (!scanner.AtEnd() || std::string_view("DFGNPRX").find(standard.letter) == upper.npos) return std::nullopt;
  return standard;
}

std::string WriteFixed(const Decimal& number, const StandardPattern& pattern) {
  constexpr int kDefaultDecimals = 2;
  const int decimals = pattern.precision.value_or(kDefaultDecimals);
  Layout layout{.minDecimals = decimals, .maxDecimals = decimals};
  switch (pattern.letter) {
    case 'F':
      break;
    case 'P':
      layout.suffix = " %";
      layout.powerOfTen = 2;
      [[fallthrough]];
    case 'N':
      layout.grouped = true;
      break;
    default:
      // `D`, and `X` on a real number: rounded to a whole number with at least that many digits,
      // so `D3` of 7 is `007`.
      layout = {.minWholeDigits = std::max(1, pattern.precision.value_or(1))};
  }
  return layout.Write(number);
}

template <class Real>
std::string FormatReal(Real value, std::string_view pattern, int shownDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

  // The pattern rounds these digits, not the binary value: a double of 1.005 is 1.00500000000000
  // at 15 digits, so `F2` gives `1.01` although the stored value lies just below 1.005.
  const Decimal shown = Decimal::FromReal(value, shownDigits);
  const std::optional<StandardPattern> standard = ParseStandard(pattern);
  if (!standard) return WriteCustom(shown, pattern);
  if (standard->letter == 'R') return ToUpper(fmt::format("{}", value));
  if (standard->letter != 'G') return WriteFixed(shown, *standard);
  const int precision = standard->precision > 0 ? *standard->precision : shownDigits;
  // Starts again from the value, as `shown` may hold fewer digits than a `G9` or `G17` asks for.
  return WriteGeneral(Decimal::FromReal(value, precision), precision);
}

}  // namespace

std::string FormatNumber(int64_t value, std::string_view pattern) {
  const std::optional<StandardPattern> standard = ParseStandard(pattern);
  if (!standard) return WriteCustom(Decimal::FromInteger(value), pattern);
  if (standard->letter == 'G' || standard->letter == 'R') return std::to_string(value);
  if (standard->letter != 'X') return WriteFixed(Decimal::FromInteger(value), *standard);
  // The cast shows a negative in two's complement: -1 is sixteen `f`s, for narrower types too,
  // since they are widened to `int64_t` first.
  const std::string hex = fmt::format("{:0{}x}", static_cast<uint64_t>(value), standard->precision.value_or(1));
  return pattern.front() == 'X' ? ToUpper(hex) : hex;
}

std::string FormatNumber(float value, std::string_view pattern) { return FormatReal(value, pattern, 7); }

std::string FormatNumber(double value, std::string_view pattern) { return FormatReal(value, pattern, 15); }

}  // namespace engine
