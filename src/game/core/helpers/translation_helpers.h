#pragma once

#include "game/core/text/localization_aliases.h"
#include "game/core/text/translation_cache.h"

namespace torvane {
namespace Helpers {

/// The text of a key, or the key itself when it has none.
inline std::string TryGetTranslation(std::string_view key) { return TranslationCache::TryGetByKeyTranslation(key); }
inline std::string TryGetTranslation(std::string_view key, std::string_view group) {
  return TranslationCache::TryGetByKeyGroupTranslation(key, group);
}

/// With each `{[name]}` filled in; empty when the key has no text.
inline std::string TryGetTranslation(std::string_view key, const TermParameters& parameters) {
  return TranslationCache::TryGetByKeyWithParamsTranslation(key, parameters).value_or("");
}
inline std::string TryGetTranslation(std::string_view key, std::string_view group, const TermParameters& parameters) {
  return TranslationCache::TryGetByKeyGroupWithParamsTranslation(key, group, parameters).value_or("");
}
/// So that `{{"name", "text"}}` is not taken for a group.
inline std::string TryGetTranslation(std::string_view key, std::initializer_list<TermParameter> parameters) {
  return TryGetTranslation(key, TermParameters(parameters));
}

inline bool TranslationExists(std::string_view key, std::string_view group) {
  return TranslationCache::TranslationExists(key, group);
}
inline std::string TryGetStageTranslation(GameModeState gameMode, int chapterIndex) {
  return TranslationCache::TryGetGameStageTranslation(gameMode, chapterIndex);
}

}  // namespace Helpers
}  // namespace torvane
