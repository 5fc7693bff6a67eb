/*
 * Turns both the listed phrases and the typed text into lower-case words with one space around
 * each, so that a plain search for a phrase finds whole words only. The lists are read once, at
 * the first question, and kept. Masking finds the numbers of the rude words in the spaced text,
 * then counts words through the original text by the same rule for letters.
 */
#include "engine/locale/word_filter.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/assets/content.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/base/type_registry.h"
#include "engine/serial/json.h"

namespace engine {
namespace {

bool IsLetter(char byte) { return IsAsciiLetter(byte) || static_cast<unsigned char>(byte) >= 0x80; }

/// The lower-case words of a text, each between spaces. Digits and punctuation part words too.
std::string SpacedWords(std::string_view text) {
  std::string words = " ";
  for (const char byte : ToLower(text)) {
    const bool isLetter = IsLetter(byte);
    if (isLetter || words.back() != ' ') words += isLetter ? byte : ' ';
  }
  if (words.back() != ' ') words += ' ';
  return words;
}

}  // namespace

TORVANE_TYPE(WordFilter);

void WordFilter::Describe(Archive& archive) { archive.Field("lists", _lists); }

const std::vector<std::string>& WordFilter::Phrases() {
  // Once, even when the lists hold no word or one of them cannot be read: the name field asks at every keystroke.
  if (std::exchange(_read, true)) return _phrases;
  for (const std::string& list : _lists) {
    try {
      for (const std::string& phrase : FromJson<std::vector<std::string>>(ReadFile(Content::Folder() / list))) {
        // A phrase without a letter, such as "123", becomes a lone space, which the spaced words
        // of every text contain: if kept, it would make every text rude.
        if (std::string words = SpacedWords(phrase); !IsBlank(words)) _phrases.push_back(std::move(words));
      }
    } catch (const std::exception& error) {
      LogError("The word list {} cannot be read, so its words pass: {}", list, error.what());
    }
  }
  return _phrases;
}

bool WordFilter::ContainsBadWord(std::string_view text) {
  const std::string words = SpacedWords(text);
  return std::ranges::any_of(Phrases(), [&](const std::string& phrase) { return Contains(words, phrase); });
}

std::string WordFilter::ReplaceBadWords(std::string_view text) {
  const std::string words = SpacedWords(text);
  std::set<ptrdiff_t> rude;  // words by their number, from 1
  for (const std::string& phrase : Phrases()) {
    for (size_t at = words.find(phrase); at != words.npos; at = words.find(phrase, at + 1)) {
      // In " you bad dog " the phrase " bad dog " is found at 4, with one space before it; its
      // three spaces bound two words, so words 2 and 3 are rude.
      const ptrdiff_t before = std::count(words.begin(), words.begin() + at, ' ');
      for (ptrdiff_t i = 1; i < std::ranges::count(phrase, ' '); ++i) rude.insert(before + i);
    }
  }

  std::string masked;
  ptrdiff_t word = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsLetter(text[i]) && (i == 0 || !IsLetter(text[i - 1]))) ++word;
    // UTF-8 continuation bytes of a rude word are dropped, so a two-byte "é" leaves one asterisk.
    const bool continuesCharacter = (text[i] & 0xC0) == 0x80;
    if (!IsLetter(text[i]) || !rude.contains(word)) {
      masked += text[i];
    } else if (!continuesCharacter) {
      masked += '*';
    }
  }
  return masked;
}

}  // namespace engine
