#pragma once

#include "engine/assets/asset.h"
#include "engine/async/task.h"
#include "game/prelude.h"

namespace torvane {

/// The fonts of one language, by their names in content/fonts.json.
struct FontRefLocalePair {
  void Describe(Archive& archive);
  bool IsLocalLanguage() const { return RemoteFonts.empty(); }

  std::string LocaleKey;
  std::vector<std::string> LocalFonts;
  /// Those that a store build delivers as downloadable content.
  std::vector<std::string> RemoteFonts;
};

/// Installs each language's fonts as fallbacks of the default font, so that no text has to name them. A font opens
/// within the frame, so each task here has ended when it is returned.
class FontAARefsConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  /// Whether the current language can be loaded in full.
  Task<bool> IsLoadedCurrentLanguageAsync() const;
  Task<> LoadCurrentLanguageAsync(bool loadFullLanguage, Action<float> progress = {}) const;
  Task<> LoadLanguageAsync(std::string_view languageCode, bool loadFullLanguage, Action<float> progress = {}) const;
  Task<bool> TryLoadAllSupportedLanguagesAsync() const;
  void UnloadAllFontsUnusedInCurrentLanguage() const;
  void UnloadAllFontsIgnoreLanguage(std::string_view ignoreLanguageCode) const;
  void SetDefaultLanguage() const;

  /// Makes the emoji sheet the one that a sprite tag without a sheet means.
  Task<> LoadEmojiSpritesAsync(Action<float> progress = {}) const;
  void UnloadEmojiSprites() const;

 private:
  const FontRefLocalePair* TryGetLanguagePair(std::string_view language) const;
  bool IsFontInUsedInCurrentLanguage(const std::string& font, const FontRefLocalePair& languageFontPair) const;
  static void TryLoadFontReferences(const std::vector<std::string>& fontToLoad);
  static void ApplyLoadedFontsToTMP();

  std::vector<std::string> _fontsForAllLanguages;
  std::vector<FontRefLocalePair> _fontPairs;
  std::string _defaultLanguage = "English";
  std::string _emojiSpriteAsset;
};

}  // namespace torvane
