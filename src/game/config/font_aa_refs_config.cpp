/*
 * Keeps a set of loaded font names and rebuilds the default font's fallback list from it. Loading
 * adds names from the configured lists, unloading erases them, and neither shows in the text until
 * ApplyLoadedFontsToTMP has run. The set belongs to no single asset, so its contents carry over
 * from one call to the next: loading a second language adds to the first until something is
 * unloaded. Emoji sprites are apart from this and only set or clear the name of the default sprite
 * sheet.
 */
#include "game/config/font_aa_refs_config.h"

#include <algorithm>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/ordered_set.h"
#include "engine/base/strings.h"
#include "engine/locale/localization.h"
#include "engine/text/font.h"
#include "engine/text/rich_text.h"
#include "game/core/logging/log_facade.h"

namespace torvane {
namespace {

constexpr char kLogPrefix[] = "[FONTS]";

// Holds names, not fonts. As a set it takes a font that several languages list only once.
PerApp<OrderedSet<std::string>> loadedFonts;

/// The default font's own fallbacks. Fonts outlast an application, and so does this.
const std::vector<std::string>& DefaultFallbackFonts() {
  // Copied at the first call, which has to come before the default font's list is first
  // overwritten. A later copy would take loaded fonts for the font's own, and unloading could no
  // longer remove them.
  static const std::vector<std::string> fallbacks = Font::Default().fallbacks;
  return fallbacks;
}

}  // namespace

TORVANE_TYPE(FontAARefsConfig);

void FontRefLocalePair::Describe(Archive& archive) { TORVANE_FIELDS(archive, LocaleKey, LocalFonts, RemoteFonts); }

void FontAARefsConfig::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _fontsForAllLanguages, _fontPairs, _defaultLanguage, _emojiSpriteAsset);
}

Task<bool> FontAARefsConfig::IsLoadedCurrentLanguageAsync() const {
  const std::string code = Localization::CurrentLanguageCode();
  const FontRefLocalePair* pair = TryGetLanguagePair(code);
  if (!pair) {
    LogError("{} Can't find language {} in cfg :{}", kLogPrefix, code, _defaultLanguage);
  } else if (pair->IsLocalLanguage()) {
    LogInfo("{} Is local Language: {}", kLogPrefix, code);
  } else {
    // All content ships with this build, so there is never a byte to fetch.
    LogInfo("{0} Fonts size:{1} with Language {2}", kLogPrefix, 0, code);
  }
  // True means that the language has an entry in the configuration. The set of loaded fonts is not
  // consulted.
  return FromResult(pair != nullptr);
}

Task<> FontAARefsConfig::LoadCurrentLanguageAsync(bool loadFullLanguage, Action<float> progress) const {
  return LoadLanguageAsync(Localization::CurrentLanguageCode(), loadFullLanguage, progress);
}

Task<> FontAARefsConfig::LoadLanguageAsync(std::string_view languageCode, bool loadFullLanguage,
                                           Action<float> progress) const {
  const FontRefLocalePair* pair = TryGetLanguagePair(languageCode);
  // Without an entry nothing is loaded, not even the fonts for all languages, and progress is
  // never called.
  if (!pair) return {};

  try {
    const std::string language =
        Format("language :{0}, is Full Font: {1}", Localization::CurrentLanguageCode(), loadFullLanguage);
    LogInfo("{} Wait load fonts for {}", kLogPrefix, language);
    TryLoadFontReferences(_fontsForAllLanguages);
    TryLoadFontReferences(pair->LocalFonts);
    // Without the full language the remote fonts are left out, but any that an earlier call added
    // stay in the set.
    if (loadFullLanguage) TryLoadFontReferences(pair->RemoteFonts);
    if (progress) progress(1);
    LogInfo("{} Complete load fonts for {}", kLogPrefix, language);
    ApplyLoadedFontsToTMP();
  } catch (const std::exception& failure) {
    // A failure ends here: the caller gets a finished task either way and learns of it only from
    // the log.
    FirebaseAnalyticsWrapper::LogError(
        Format("{0} Failed load current language fonts:{1}", kLogPrefix, DescribeException(failure)));
  }
  return {};
}

Task<bool> FontAARefsConfig::TryLoadAllSupportedLanguagesAsync() const {
  try {
    for (const FontRefLocalePair& pair : _fontPairs) {
      TryLoadFontReferences(pair.LocalFonts);
      TryLoadFontReferences(pair.RemoteFonts);
    }
    TryLoadFontReferences(_fontsForAllLanguages);
    ApplyLoadedFontsToTMP();
    return FromResult(true);
  } catch (const std::exception& failure) {
    // Names that were added before the failure stay in the set.
    FirebaseAnalyticsWrapper::LogError(Format("{0} Failed load all fonts:{1}", kLogPrefix, DescribeException(failure)));
    return FromResult(false);
  }
}

void FontAARefsConfig::UnloadAllFontsUnusedInCurrentLanguage() const {
  UnloadAllFontsIgnoreLanguage(Localization::CurrentLanguageCode());
}

void FontAARefsConfig::UnloadAllFontsIgnoreLanguage(std::string_view ignoreLanguageCode) const {
  const FontRefLocalePair* pair = TryGetLanguagePair(ignoreLanguageCode);
  // An unknown language leaves the set as it is, rather than emptying it for want of fonts to
  // keep.
  if (!pair) return;
  // Keeps the language's local and remote fonts and those for all languages; the rest go.
  loadedFonts->EraseIf([&](const std::string& font) { return !IsFontInUsedInCurrentLanguage(font, *pair); });
  ApplyLoadedFontsToTMP();
}

void FontAARefsConfig::SetDefaultLanguage() const {
  LogError("{} Set default language :{}", kLogPrefix, _defaultLanguage);
  Localization::SetCurrentLanguage(_defaultLanguage);
}

Task<> FontAARefsConfig::LoadEmojiSpritesAsync(Action<float> progress) const {
  RichText::DefaultSpriteSheet() = _emojiSpriteAsset;
  if (progress) progress(1);
  return {};
}

void FontAARefsConfig::UnloadEmojiSprites() const { RichText::DefaultSpriteSheet().clear(); }

// Ignores case, so "english" finds "English", and the first match wins. The pointer leads into
// _fontPairs and holds only while that vector is unchanged.
const FontRefLocalePair* FontAARefsConfig::TryGetLanguagePair(std::string_view language) const {
  for (const FontRefLocalePair& pair : _fontPairs) {
    if (EqualsIgnoreCase(pair.LocaleKey, language)) return &pair;
  }
  LogError("{} Can't find fonts for language :{}, in {}", kLogPrefix, language, Name());
  return nullptr;
}

bool FontAARefsConfig::IsFontInUsedInCurrentLanguage(const std::string& font,
                                                     const FontRefLocalePair& languageFontPair) const {
  return Contains(languageFontPair.LocalFonts, font) || Contains(languageFontPair.RemoteFonts, font) ||
         Contains(_fontsForAllLanguages, font);
}

void FontAARefsConfig::TryLoadFontReferences(const std::vector<std::string>& fontToLoad) {
  for (const std::string& font : fontToLoad) {
    if (!font.empty()) loadedFonts->insert(font);
  }
}

void FontAARefsConfig::ApplyLoadedFontsToTMP() {
  std::vector<std::string> fallbacks;
  for (const std::string& font : *loadedFonts) {
    // A name that finds no font is reported and left out of the fallbacks. It stays in the set, so
    // each later rebuild reports it again.
    if (Font::Find(font)) {
      fallbacks.push_back(font);
    } else {
      FirebaseAnalyticsWrapper::LogError(fmt::format("{} Apply fonts with invalid handle", kLogPrefix));
    }
  }
  // The font's own fallbacks go last: loaded A and B with an own X give A, B, X. The list is built
  // whole and then replaced, so repeated calls do not pile up entries.
  fallbacks.insert(fallbacks.end(), DefaultFallbackFonts().begin(), DefaultFallbackFonts().end());
  Font::Default().fallbacks = std::move(fallbacks);
}

}  // namespace torvane
