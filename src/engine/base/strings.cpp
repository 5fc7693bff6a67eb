/*
 * Splits, trims, quotes, recodes and parses text, with the same result in every locale. Changing
 * case decodes UTF-8 to code points, maps each one and encodes them again, so malformed bytes come
 * out as U+FFFD. The number parsers share one template that answers with an empty optional on
 * failure, which the throwing versions turn into a `FormatError`.
 */
#include "engine/base/strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Capitals from `first` to `last`, whose small letters lie `offset` further on.
struct CaseRange {
  char32_t first;
  char32_t last;
  char32_t offset;
};
// The gaps are deliberate: 0xD7 is the multiplication sign, and 0x3A2 is unassigned. The final
// sigma, 0x3C2, therefore maps to itself both ways.
constexpr CaseRange kCaseRanges[] = {{U'A', U'Z', 32},   {0xC0, 0xD6, 32},   {0xD8, 0xDE, 32},  {0x391, 0x3A1, 32},
                                     {0x3A3, 0x3AB, 32}, {0x400, 0x40F, 80}, {0x410, 0x42F, 32}};

char32_t LowerOf(char32_t c) {
  for (const CaseRange& range : kCaseRanges) {
    if (c >= range.first && c <= range.last) return c + range.offset;
  }
  return c;
}

char32_t UpperOf(char32_t c) {
  for (const CaseRange& range : kCaseRanges) {
    if (c >= range.first + range.offset && c <= range.last + range.offset) return c - range.offset;
  }
  return c;
}

std::string MapCodePoints(std::string_view text, char32_t (*map)(char32_t)) {
  std::u32string codePoints = DecodeUtf8(text);
  std::ranges::transform(codePoints, codePoints.begin(), map);
  return EncodeUtf8(codePoints);
}

bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// Needs a text that is not empty, and takes at least one byte, so that a decoding loop ends. A
// byte that fails to continue the sequence is left for the next call: E2 41 gives U+FFFD, then
// "A".
char32_t TakeCodePoint(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  if (lead < 0xC0 || lead >= 0xF8) return kReplacementCharacter;

  // The least value that needs each length, by number of following bytes. Overlong forms fall
  // below it: C0 80 would decode to 0, and is refused.
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  const int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 following bytes. C3 A9
  // starts as 3 and becomes 3 << 6 | 0x29, which is 0xE9.
  char32_t c = lead & (0x3F >> following);
  for (int i = 0; i < following; ++i) {
    if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacementCharacter;
    c = c << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  return c >= kSmallest[following] && IsScalarValue(c) ? c : kReplacementCharacter;
}

template <class FindSeparator>
std::vector<std::string> SplitWhere(std::string_view text, size_t separatorSize, SplitOptions options,
                                    FindSeparator find) {
  std::vector<std::string> pieces;
  while (true) {
    const size_t end = find(text);
    const std::string_view piece = text.substr(0, end);
    // Stored before the test for the end, so the text after the last separator counts as a piece
    // too: "a," gives "a" and an empty one.
    if (!piece.empty() || options != SplitOptions::RemoveEmpty) pieces.emplace_back(piece);
    if (end == text.npos) return pieces;
    text.remove_prefix(end + separatorSize);
  }
}

template <class Number>
std::optional<Number> TryParseNumber(std::string_view text) {
  // `begin` and `end` point into this copy, so it must outlive the parsing.
  const std::string trimmed = Trim(text);
  const char* begin = trimmed.data();
  const char* end = begin + trimmed.size();
  // `std::from_chars` takes a minus but no plus, so one plus is skipped here. It stays in front of
  // a minus, so that "+-5" is refused rather than read as -5.
  if (trimmed.starts_with('+') && !trimmed.starts_with("+-")) ++begin;
  Number value{};
  const std::from_chars_result result = std::from_chars(begin, end, value);
  // Stopping early is a failure too: "12a" parses as 12 but leaves `ptr` at the "a".
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

template <class T>
T Require(std::optional<T> value, std::string_view text, std::string_view kind) {
  if (!value) throw FormatError(fmt::format("\"{}\" is not {}", text, kind));
  return *value;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options) {
  return Split(text, std::string_view(&separator, 1), options);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, SplitOptions options) {
  return SplitWhere(text, separator.size(), options, [separator](std::string_view rest) {
    // An empty separator would be found at 0 each time, removing nothing, and the loop would never
    // end. Reporting none gives the whole text as one piece.
    return separator.empty() ? rest.npos : rest.find(separator);
  });
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, SplitOptions options) {
  return SplitWhere(text, 1, options, [separators](std::string_view rest) { return rest.find_first_of(separators); });
}

std::string Trim(std::string_view text, std::string_view characters) {
  return TrimStart(TrimEnd(text, characters), characters);
}

std::string TrimStart(std::string_view text, std::string_view characters) {
  // When every character is trimmed the search gives `npos`, and `substr` throws on a start past
  // the end; the minimum makes it an empty text.
  return std::string(text.substr(std::min(text.find_first_not_of(characters), text.size())));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
  const size_t last = text.find_last_not_of(characters);
  return last == text.npos ? std::string() : std::string(text.substr(0, last + 1));
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(kWhiteSpace) == text.npos; }

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  // Inserted text is not searched again: replacing "a" by "aa" in "aa" joins three empty pieces
  // into "aaaa".
  return Join(to, Split(text, from));
}

std::string QuoteForLog(std::string_view text, size_t maxSize) {
  // Moves back while the first byte left out continues a character: "aé" is 61 C3 A9, so a limit
  // of 2 drops to 1 and keeps only "a".
  size_t size = std::min(text.size(), maxSize);
  // A byte 10xxxxxx continues a character.
  while (size > 0 && size < text.size() && (static_cast<unsigned char>(text[size]) & 0xc0) == 0x80) --size;

  std::string quoted;
  for (const char c : text.substr(0, size)) {
    // Where `char` is signed, bytes from 0x80 up are negative and would pass for control
    // characters below.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\r') {
      quoted += "\\r";
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      quoted += fmt::format("\\x{:02x}", byte);
    } else {
      quoted += c;
    }
  }
  if (size < text.size()) quoted += fmt::format("... ({} bytes)", text.size());
  return quoted;
}

std::string ToLower(std::string_view text) { return MapCodePoints(text, LowerOf); }
std::string ToUpper(std::string_view text) { return MapCodePoints(text, UpperOf); }
bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return ToLower(a) == ToLower(b); }
bool ContainsIgnoreCase(std::string_view text, std::string_view part) { return Contains(ToLower(text), ToLower(part)); }

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string codePoints;
  // A code point takes at least one byte, so this is always enough room.
  codePoints.reserve(text.size());
  while (!text.empty()) codePoints += TakeCodePoint(text);
  return codePoints;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
  constexpr unsigned kLeadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
  std::string text;
  text.reserve(codePoints.size());
  for (char32_t c : codePoints) {
    // Surrogates and values past 0x10FFFF have no valid encoding.
    if (!IsScalarValue(c)) c = kReplacementCharacter;
    const int following = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    // The lead byte holds the length mark and the top bits, and the loop adds six bits at a time:
    // 0xE9 gives C0 | 3 = C3, then 80 | 29 = A9.
    text += static_cast<char>(kLeadBits[following] | c >> (6 * following));
    for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (c >> (6 * i) & 0x3F));
  }
  return text;
}

int Utf8Length(std::string_view text) { return static_cast<int>(DecodeUtf8(text).size()); }

std::string_view SkipByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

std::optional<int> TryParseInt(std::string_view text) { return TryParseNumber<int>(text); }
std::optional<int64_t> TryParseInt64(std::string_view text) { return TryParseNumber<int64_t>(text); }
std::optional<float> TryParseFloat(std::string_view text) { return TryParseNumber<float>(text); }
std::optional<double> TryParseDouble(std::string_view text) { return TryParseNumber<double>(text); }

std::optional<bool> TryParseBool(std::string_view text) {
  const std::string word = ToLower(Trim(text));
  if (word != "true" && word != "false") return std::nullopt;
  return word == "true";
}

int ParseInt(std::string_view text) { return Require(TryParseInt(text), text, "a whole number"); }
float ParseFloat(std::string_view text) { return Require(TryParseFloat(text), text, "a number"); }
double ParseDouble(std::string_view text) { return Require(TryParseDouble(text), text, "a number"); }

}  // namespace engine
