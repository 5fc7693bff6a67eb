#pragma once

#include "engine/base/ordered_map.h"
#include "engine/serial/archive.h"
#include "game/prelude.h"

namespace torvane {

/// An entry of a configured list. Content may write such a list as a map.
template <class TKey, class TValue>
struct SerializablePair {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, Key, Value); }

  /// Throws when a key comes twice.
  static OrderedMap<TKey, TValue> GetDictionary(const std::vector<SerializablePair>& pairs) {
    OrderedMap<TKey, TValue> dictionary;
    for (const SerializablePair& pair : pairs) dictionary.Add(pair.Key, pair.Value);
    return dictionary;
  }

  TKey Key{};
  TValue Value{};
};

/// The base of keyed configuration entries.
template <class TKey, class TValue>
class SerializableKeyValuePair {
 public:
  SerializableKeyValuePair() = default;
  SerializableKeyValuePair(TKey key, TValue value) : _key(std::move(key)), _value(std::move(value)) {}

  void Describe(Archive& archive) { TORVANE_FIELDS(archive, _key, _value); }

  const TKey& Key() const { return _key; }
  const TValue& Value() const { return _value; }

 protected:
  TKey _key{};
  TValue _value{};
};

}  // namespace torvane
