/*
 * Runs the forward and the backward search through one helper, which cuts out the part to search,
 * folds its case on request, and turns the match back into a position in the whole text.
 */
#include "game/core/text/string_builder_extensions.h"

#include "engine/base/errors.h"
#include "engine/base/strings.h"

namespace torvane::StringBuilderExtensions {
namespace {

int Search(std::string_view text, std::string_view value, int startIndex, int count, bool ignoreCase, bool fromEnd) {
  // This comes before the argument checks, so an empty part gives -1 even with a bad start or an
  // empty value. Searching an empty text therefore doesn't throw.
  if (count <= 0) return -1;
  // Subtracting count avoids the int overflow that startIndex + count could cause. With 10
  // characters and a count of 4, starts from 0 to 6 are valid.
  if (startIndex < 0 || startIndex > std::ssize(text) - count || value.empty()) {
    throw engine::RangeError("The search lies outside the text, or seeks nothing");
  }
  const auto fold = [&](std::string_view part) { return ignoreCase ? engine::ToLower(part) : std::string(part); };
  const std::string range = fold(text.substr(startIndex, count));
  const size_t found = fromEnd ? range.rfind(fold(value)) : range.find(fold(value));
  // Seeking "b" in "abcb" from 2 with a count of 2 searches "cb", finds 1 and returns 3.
  return found == range.npos ? -1 : startIndex + static_cast<int>(found);
}

}  // namespace

int IndexOf(std::string_view sb, std::string_view value, int startIndex, int count, bool ignoreCase) {
  return Search(sb, value, startIndex, count, ignoreCase, false);
}

int LastIndexOf(std::string_view sb, std::string_view value, int startIndex, int count, bool ignoreCase) {
  // Here too startIndex is the left end of the part, not the place from which to search backward.
  return Search(sb, value, startIndex, count, ignoreCase, true);
}

}  // namespace torvane::StringBuilderExtensions
