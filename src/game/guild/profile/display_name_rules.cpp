/*
 * Judges and makes up display names, and filters the characters typed into a text field.
 * CheckGeneratedNames and BwfNameValidator::IsValid both measure with Utf16Length against the same
 * MaxCharCount, so the content check speaks for the limit that applies at run time. GenerateName
 * does not consult the validator itself: it builds on the settings, and its caller has to validate
 * where that matters.
 */
#include "game/guild/profile/display_name_rules.h"

#include <regex>

#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "engine/base/strings.h"
#include "engine/locale/word_filter.h"
#include "engine/ui/controls/input_field.h"
#include "game/core/cashed_random_generator.h"

namespace torvane {
namespace {

/// The server counts in UTF-16 units.
int Utf16Length(std::string_view text) {
  int length = 0;
  // A character above 0xFFFF is a surrogate pair in UTF-16: "a" followed by one emoji such as
  // U+1F600 counts as 3.
  for (const char32_t character : DecodeUtf8(text)) length += character > 0xFFFF ? 2 : 1;
  return length;
}

/// Comes between a generated name's base and its random symbols.
constexpr char kSeparator[] = "_";

/// A base name too long for the name rules makes only names that they refuse, and a new player's sign-in generates one
/// after another for ever.
void CheckGeneratedNames(ContentCheck& check) {
  const auto rules = Assets::Load<BwfNameValidatorSettings>(BwfNameValidatorSettings::Key);
  const auto generated = Assets::Load<RandomNameGeneratorSettings>(RandomNameGeneratorSettings::Key);
  // With the default limits this is 16 - 1 - 4 = 11: a base of 11 units makes a name of exactly
  // 16, and one of 12 is reported.
  const int longest = rules->MaxCharCount - Utf16Length(kSeparator) - generated->MaxRandomSymbols;
  for (const std::string& name : generated->Names) {
    if (Utf16Length(name) <= longest) continue;
    check.Report(RandomNameGeneratorSettings::Key,
                 fmt::format("'{}' is longer than {} characters: with '{}' and {} symbols after it, every name made "
                             "of it is too long for the name rules",
                             name, longest, kSeparator, generated->MaxRandomSymbols));
  }
}

}  // namespace

TORVANE_CONTENT_CHECK(CheckGeneratedNames);

TORVANE_TYPE(BwfNameValidatorSettings);
TORVANE_TYPE(RandomNameGeneratorSettings);
TORVANE_TYPE(TmpInputValidator);

void BwfNameValidatorSettings::Describe(Archive& archive) {
  archive.Field("_minCharCount", MinCharCount);
  archive.Field("_maxCharCount", MaxCharCount);
  archive.Field("_bwfManagerPrefab", BwfManagerPrefab);
}

bool BwfNameValidator::IsValid(std::string_view displayName) const {
  const BwfNameValidatorSettings& settings = *_bwfNameValidatorSettings;
  const int length = Utf16Length(displayName);
  // Both limits are themselves allowed. The word filter is asked last, about names of a permitted
  // length only.
  if (IsBlank(displayName) || length < settings.MinCharCount || length > settings.MaxCharCount) return false;
  return !settings.BwfManagerPrefab->ContainsBadWord(displayName);
}

void RandomNameGeneratorSettings::Describe(Archive& archive) {
  archive.Field("_names", Names);
  archive.Field("_maxRandomSymbols", MaxRandomSymbols);
  archive.Field("_minLetters", MinLetters);
  archive.Field("_maxLetters", MaxLetters);
}

std::string RandomNameGenerator::GenerateName() {
  const RandomNameGeneratorSettings& settings = *_randomNameGeneratorSettings;
  // RangeInt is used with an included upper bound, hence the size minus one, as with 'z' and 9
  // below.
  std::string name =
      At(settings.Names, CashedRandomGenerator::RangeInt(0, std::ssize(settings.Names) - 1)) + kSeparator;

  int letters = 0;
  for (int symbol = 0; symbol < settings.MaxRandomSymbols; ++symbol) {
    // The first MinLetters symbols are letters; after them a coin is tossed for each until
    // MaxLetters is reached, and the rest are digits. With 4, 1 and 2, "k42z" is a forced letter,
    // two digits and a tossed letter.
    const bool isLetter = letters < settings.MinLetters ||
                          (CashedRandomGenerator::RangeFloat(0, 1) > 0.5f && letters < settings.MaxLetters);
    if (isLetter) ++letters;
    name += static_cast<char>(isLetter ? CashedRandomGenerator::RangeInt('a', 'z')
                                       : '0' + CashedRandomGenerator::RangeInt(0, 9));
  }
  return name;
}

// The source text is kept beside the compiled expression so that OnValidateInput notices a changed
// `_regex`.
struct TmpInputValidator::Pattern {
  std::string text;
  std::regex compiled;
};

// Defined here, like the destructor, because the unique_ptr needs Pattern to be complete.
TmpInputValidator::TmpInputValidator() = default;

TmpInputValidator::~TmpInputValidator() = default;

void TmpInputValidator::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _inputField, _regex);
}

void TmpInputValidator::Start() { _inputField->onValidateInput = {this, &TmpInputValidator::OnValidateInput}; }

void TmpInputValidator::OnDestroy() {
  // The handler points at this component, so it must not outlive it; the field may already be
  // gone.
  if (_inputField) _inputField->onValidateInput = {};
}

char32_t TmpInputValidator::OnValidateInput(const std::string& /*text*/, int /*charIndex*/, char32_t addedChar) {
  if (!_pattern || _pattern->text != _regex) _pattern = std::make_unique<Pattern>(_regex, std::regex(_regex));
  // Only the new character is tested, not the text around it, so a pattern cannot limit length or
  // position.
  return std::regex_search(EncodeUtf8({&addedChar, 1}), _pattern->compiled) ? addedChar : U'\0';
}

}  // namespace torvane
