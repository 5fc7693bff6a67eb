#include "engine/locale/word_filter.h"

#include <algorithm>

#include "engine/assets/content.h"
#include "engine/base/strings.h"
#include "engine/base/type_registry.h"
#include "engine/serial/json.h"

namespace engine {
namespace {

/// The lower-case words of a text, each between spaces. Digits and punctuation part words too.
std::string SpacedWords(std::string_view text) {
  std::string words = " ";
  for (const char byte : ToLower(text)) {
    const bool isLetter = (byte >= 'a' && byte <= 'z') || static_cast<unsigned char>(byte) >= 0x80;
    if (isLetter || words.back() != ' ') words += isLetter ? byte : ' ';
  }
  if (words.back() != ' ') words += ' ';
  return words;
}

}  // namespace

TORVANE_TYPE(WordFilter);

void WordFilter::Describe(Archive& archive) { archive.Field("lists", _lists); }

bool WordFilter::ContainsBadWord(std::string_view text) {
  if (_phrases.empty()) {
    for (const std::string& list : _lists) {
      for (const std::string& phrase : FromJson<std::vector<std::string>>(Content::ReadText(list))) {
        if (std::string words = SpacedWords(phrase); !IsBlank(words)) _phrases.push_back(std::move(words));
      }
    }
  }
  const std::string words = SpacedWords(text);
  return std::ranges::any_of(_phrases, [&](const std::string& phrase) { return Contains(words, phrase); });
}

}  // namespace engine
