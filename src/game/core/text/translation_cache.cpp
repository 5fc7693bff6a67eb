/*
 * Looks texts up through a map that belongs to the application, so that Localization needn't be
 * asked again for a key the map holds. Lookups by group try the group's term first and then the
 * bare key. Calls with parameters go past the map to Localization, while calls with an empty
 * parameter list take the cached way. Entries don't record their language, which is why the map
 * has to be cleared when it changes.
 */
#include "game/core/text/translation_cache.h"

#include "engine/base/kept_memory.h"
#include "engine/base/ordered_map.h"
#include "engine/base/strings.h"
#include "game/data/run_enums.h"

namespace torvane {
namespace {

/// A term without a translation is remembered too, with no text.
PerApp<OrderedMap<std::string, std::optional<std::string>>> translatedKeys;

// The group goes first in the term, though it is the second argument: "sword" in "equipment" gives
// "equipment/sword".
std::string TermOf(std::string_view key, std::string_view group) { return fmt::format("{}/{}", group, key); }

/// Texts are first looked up all through a run, and remembered until the language changes.
const std::optional<std::string>& Remembered(std::string_view key) {
  // Opened before the insertion, because the new entry and its text outlast this call.
  const KeptMemoryScope kept;
  const auto [text, added] = translatedKeys->try_emplace(key);
  if (added) {
    *text = Localization::GetTranslation(key);
    // A blank translation counts as none, so callers fall back instead of showing an empty text.
    if (*text && IsBlank(**text)) text->reset();
  }
  // A reference into the map, good only while the entry stays there; TryGetTranslation returns a
  // copy.
  return *text;
}

}  // namespace

std::optional<std::string> TranslationCache::TryGetTranslation(std::string_view key) {
  if (IsBlank(key)) return std::nullopt;
  return Remembered(key);
}

std::string TranslationCache::TryGetByKeyTranslation(std::string_view key) {
  if (IsBlank(key)) return {};
  return TryGetTranslation(key).value_or(std::string(key));
}

std::string TranslationCache::TryGetByKeyGroupTranslation(std::string_view key, std::string_view group) {
  const std::string term = TermOf(key, group);
  if (std::optional<std::string> translation = TryGetTranslation(term)) return *std::move(translation);
  // Takes back the empty entry that the failed lookup has just stored, so a missing group term is
  // asked of Localization again next time.
  translatedKeys->erase(term);
  return TryGetByKeyTranslation(key);
}

std::optional<std::string> TranslationCache::TryGetByKeyWithParamsTranslation(std::string_view key,
                                                                              const TermParameters& parameters) {
  // On this path a key without a translation comes back as itself, not as nothing.
  if (parameters.empty()) return TryGetByKeyTranslation(key);
  const std::optional<std::string> text = Localization::GetTranslation(key);
  if (!text) return std::nullopt;
  return Localization::ApplyParameters(*text, parameters);
}

std::optional<std::string> TranslationCache::TryGetByKeyGroupWithParamsTranslation(std::string_view key,
                                                                                   std::string_view group,
                                                                                   const TermParameters& parameters) {
  if (parameters.empty()) return TryGetByKeyGroupTranslation(key, group);
  // The parameters aren't empty here, so a missing term gives nothing rather than its own name,
  // and the bare key gets its turn.
  const std::optional<std::string> text = TryGetByKeyWithParamsTranslation(TermOf(key, group), parameters);
  return text ? text : TryGetByKeyWithParamsTranslation(key, parameters);
}

bool TranslationCache::TranslationExists(std::string_view key, std::string_view group) {
  // A group term without a text stays in the map here, unlike in TryGetByKeyGroupTranslation.
  return TryGetTranslation(TermOf(key, group)) || TryGetTranslation(key);
}

std::string TranslationCache::TryGetGameStageTranslation(GameModeState gameMode, int chapterIndex) {
  // The index goes in as given, with no offset: 3 ends the key in "_3".
  return TryGetByKeyTranslation(fmt::format("{}_{}", gameMode, chapterIndex));
}

// Misses are forgotten too, so a key without a text in one language is looked up afresh in the
// next.
void TranslationCache::ClearCache() { translatedKeys->clear(); }

}  // namespace torvane
