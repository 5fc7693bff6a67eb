/*
 * Finds sprites by string key in two kinds of table, one holding sprites and the other holding
 * references to load later. Both search their own rows first, then the listed sprites, and end at
 * the default. The reference table remembers what it finds in _dictionary, so a row changed after
 * its key was first found no longer alters the answer. Misses aren't remembered: each one searches
 * again and logs.
 */
#include "game/ui/widgets/sprite_tables.h"

#include <algorithm>

#include "engine/base/kept_memory.h"
#include "engine/base/log.h"
#include "engine/serial/archive.h"
#include "engine/ui/sprite.h"

namespace torvane {
namespace {

/// What content/sprites lists under the key, with the prefix or else without.
std::optional<std::string> ListedKey(const std::string& prefix, std::string_view key) {
  // Otherwise an empty key would look up the bare prefix.
  if (key.empty()) return std::nullopt;
  // With the prefix "a_" and the key "b", "a_b" is tried before "b".
  for (const std::string& candidate : {prefix + std::string(key), std::string(key)}) {
    if (Sprite::Find(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

TORVANE_TYPE(StringSpritePairContainer);
TORVANE_TYPE(StringSpriteRefPairContainer);

void StringSpritePair::Describe(Archive& archive) { TORVANE_FIELDS(archive, Name, Sprite); }

void StringSpritePairContainer::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Info, _keyPrefix, _defaultSprite, AddressablesGroupName);
}

Shared<Sprite> StringSpritePairContainer::operator[](std::string_view key) const {
  const auto row = std::ranges::find(Info, key, &StringSpritePair::Name);
  if (row != Info.end()) return row->Sprite;
  const std::optional<std::string> listed = ListedKey(_keyPrefix, key);
  return listed ? Sprite::Get(*listed) : _defaultSprite;
}

void StringSpriteRefPair::Describe(Archive& archive) { TORVANE_FIELDS(archive, Name, Sprite); }

void StringSpriteRefPairContainer::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Info, _keyPrefix, _defaultSprite);
}

AssetReferenceT<Sprite> StringSpriteRefPairContainer::GetSpriteReference(const std::string& key) {
  if (key.empty()) return _defaultSprite;
  if (const auto cached = _dictionary.find(key); cached != _dictionary.end()) return cached->second;

  // The table lasts as long as the game, and its icons are first asked for all through a run.
  const AssetReferenceT<Sprite>* remembered = [&]() -> const AssetReferenceT<Sprite>* {
    const KeptMemoryScope kept;
    // A row with an empty reference counts as missing, so its key goes on to the listed sprites.
    const auto row =
        std::ranges::find_if(Info, [&](const auto& pair) { return pair.Name == key && !pair.Sprite.IsEmpty(); });
    if (row != Info.end()) return &(_dictionary[key] = row->Sprite);
    if (const auto listed = ListedKey(_keyPrefix, key)) return &(_dictionary[key] = AssetReferenceT<Sprite>(*listed));
    return nullptr;
  }();
  if (remembered) return *remembered;
  LogError("Can't find sprite with id: {} in cfg: {}", key, Name());
  return _defaultSprite;
}

bool StringSpriteRefPairContainer::Lists(const std::string& key) const {
  // The same two tests as in GetSpriteReference, without remembering or logging; keep them in
  // step.
  return std::ranges::any_of(Info, [&](const auto& pair) { return pair.Name == key && !pair.Sprite.IsEmpty(); }) ||
         ListedKey(_keyPrefix, key).has_value();
}

// Rows of the same name keep their order, so the first match stays the same row after sorting.
void StringSpriteRefPairContainer::SortConfigByKey() { std::ranges::stable_sort(Info, {}, &StringSpriteRefPair::Name); }

}  // namespace torvane
