#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Text or bytes that are not in the form that was asked for.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class SplitOptions { None, RemoveEmpty };

/// The pieces between separators. An empty text is one empty piece, unless those are removed.
std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options = SplitOptions::None);
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               SplitOptions options = SplitOptions::None);
/// Splits at each of the characters of `separators`.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators,
                                  SplitOptions options = SplitOptions::None);

/// The texts of a range, with `separator` between them.
template <class Range>
std::string Join(std::string_view separator, const Range& texts) {
  std::string joined;
  bool first = true;
  for (const auto& text : texts) {
    if (!first) joined += separator;
    joined += text;
    first = false;
  }
  return joined;
}

inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string Trim(std::string_view text, std::string_view characters = kWhiteSpace);
std::string TrimStart(std::string_view text, std::string_view characters = kWhiteSpace);
std::string TrimEnd(std::string_view text, std::string_view characters = kWhiteSpace);
/// Empty, or white space only.
bool IsBlank(std::string_view text);
/// What lies between a pair of double quotes that wraps the whole text; any other text as it stands.
constexpr std::string_view Unquoted(std::string_view text) {
  const bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
  return quoted ? text.substr(1, text.size() - 2) : text;
}

/// Replaces every occurrence, left to right. An empty `from` matches nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }
/// Outside text (a server's reply) as a message that gets logged may quote it: on one line, with its control characters
/// escaped, and cut between two characters after at most `maxSize` bytes, the whole size told after it. So the text can
/// neither write lines of its own into the log nor fill it.
std::string QuoteForLog(std::string_view text, size_t maxSize = 300);

/// ASCII only, for text that is ASCII by its format (keys, field names, addresses); unlike `std::isalpha` and its kin,
/// they never read the C locale, and any other byte is neither.
constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiLetterOrDigit(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }
constexpr char AsciiToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

/// Case covers ASCII, Latin-1, and the basic Greek and Cyrillic letters, the same in every locale.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);

/// Malformed sequences read as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);
/// The number of code points.
int Utf8Length(std::string_view text);
/// The text after a leading byte-order mark, if it has one.
std::string_view SkipByteOrderMark(std::string_view text);

/// Invariant parsing: white space around the value and a sign are allowed, and the decimal mark is a point. A number
/// outside its type's range is refused.
std::optional<int> TryParseInt(std::string_view text);
std::optional<int64_t> TryParseInt64(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
/// "true" or "false", in any case.
std::optional<bool> TryParseBool(std::string_view text);

/// The same, throwing `FormatError`.
int ParseInt(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);

}  // namespace engine
