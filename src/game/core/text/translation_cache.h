#pragma once

#include "engine/locale/localization.h"
#include "game/prelude.h"

namespace torvane {

enum class GameModeState;

/// Remembers the texts that have been looked up. A key without a translation shows as itself, and a key in a group
/// falls back to the bare key.
class TranslationCache {
 public:
  /// The key's text; empty for a key that has none, or is blank.
  static std::optional<std::string> TryGetTranslation(std::string_view key);
  static std::string TryGetByKeyTranslation(std::string_view key);
  static std::string TryGetByKeyGroupTranslation(std::string_view key, std::string_view group);
  /// With parameters nothing is cached, and a key without a translation gives nothing.
  static std::optional<std::string> TryGetByKeyWithParamsTranslation(std::string_view key,
                                                                     const TermParameters& parameters);
  static std::optional<std::string> TryGetByKeyGroupWithParamsTranslation(std::string_view key, std::string_view group,
                                                                          const TermParameters& parameters);
  static bool TranslationExists(std::string_view key, std::string_view group);
  static std::string TryGetGameStageTranslation(GameModeState gameMode, int chapterIndex);

  /// Call this before the language changes.
  static void ClearCache();
};

}  // namespace torvane
