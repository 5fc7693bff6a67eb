#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <tuple>

#include "engine/base/ordered_table.h"

namespace engine {

/// A hash map that is walked in insertion order, with the member names of the standard maps.
///
/// It may be changed in any way while it is walked: the walk skips what has been removed, does not visit what was
/// added after it began, and the entry in hand stays readable. A reference to a value is valid until its key is erased.
template <class Key, class Value>
class OrderedMap {
 public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = std::pair<const Key, Value>;

 private:
  struct KeyOf {
    const Key& operator()(const value_type& entry) const { return entry.first; }
  };
  using Table = detail::OrderedTable<Key, value_type, KeyOf>;
  using Lookup = detail::LookupKey<Key>;

 public:
  using iterator = typename Table::template Iterator<value_type>;
  using const_iterator = typename Table::template Iterator<const value_type>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& [key, value] : entries) try_emplace(key, value);
  }

  size_t size() const { return _table.Size(); }
  bool empty() const { return size() == 0; }
  iterator begin() { return _table.template Begin<value_type>(); }
  iterator end() { return {}; }
  const_iterator begin() const { return _table.template Begin<const value_type>(); }
  const_iterator end() const { return {}; }

  bool contains(Lookup key) const { return _table.Find(key) != nullptr; }
  iterator find(Lookup key) { return _table.template IteratorTo<value_type>(key); }
  const_iterator find(Lookup key) const { return _table.template IteratorTo<const value_type>(key); }

  /// The value under `key`, or null.
  Value* Find(Lookup key) { return ValueOf(_table.Find(key)); }
  const Value* Find(Lookup key) const { return ValueOf(_table.Find(key)); }

  /// A copy of the value under `key`, or `fallback`.
  Value GetOr(Lookup key, Value fallback = Value()) const {
    const Value* value = Find(key);
    return value ? *value : std::move(fallback);
  }

  /// The value under `key`; throws std::out_of_range, naming the key, when there is none.
  Value& at(Lookup key) { return Checked(key); }
  const Value& at(Lookup key) const { return Checked(key); }

  /// The value under `key`, added as a default value at the end when there is none.
  Value& operator[](Lookup key) { return *try_emplace(key).first; }

  /// Adds a value built from `args` unless the key is taken. Answers the value under the key, and whether it is new.
  template <class... Args>
  std::pair<Value*, bool> try_emplace(Lookup key, Args&&... args) {
    const auto [entry, added] = _table.Emplace(key, std::piecewise_construct, std::forward_as_tuple(key),
                                               std::forward_as_tuple(std::forward<Args>(args)...));
    return {&entry->second, added};
  }

  /// Adds or replaces; a replaced value keeps its place in the order.
  Value& insert_or_assign(Lookup key, Value value) {
    if (Value* known = Find(key)) return *known = std::move(value);
    return *try_emplace(key, std::move(value)).first;
  }

  /// Adds a key that must be new; throws std::invalid_argument when it is taken.
  Value& Add(Lookup key, Value value) {
    const auto [stored, added] = try_emplace(key, std::move(value));
    if (!added) throw std::invalid_argument("The key " + Quote(key) + "is already in the map");
    return *stored;
  }

  /// Answers whether the key was there.
  bool erase(Lookup key) { return _table.Erase(key); }
  void clear() { _table.Clear(); }

  /// Removes every entry for which `predicate(entry)` holds.
  template <class Predicate>
  void EraseIf(Predicate predicate) {
    for (auto& entry : *this) {
      if (predicate(entry)) erase(entry.first);
    }
  }

  std::vector<Key> Keys() const {
    std::vector<Key> keys;
    keys.reserve(size());
    for (const auto& entry : *this) keys.push_back(entry.first);
    return keys;
  }

  std::vector<Value> Values() const {
    std::vector<Value> values;
    values.reserve(size());
    for (const auto& entry : *this) values.push_back(entry.second);
    return values;
  }

  /// Equal entries in the same order.
  bool operator==(const OrderedMap& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }

 private:
  static Value* ValueOf(value_type* entry) { return entry ? &entry->second : nullptr; }

  static std::string Quote([[maybe_unused]] Lookup key) {
    if constexpr (std::same_as<Key, std::string>) return "'" + std::string(key) + "' ";
    if constexpr (std::is_integral_v<Key> || std::is_enum_v<Key>)
      return std::to_string(static_cast<int64_t>(key)) + " ";
    return {};
  }

  Value& Checked(Lookup key) const {
    value_type* entry = _table.Find(key);
    if (!entry) throw std::out_of_range("The key " + Quote(key) + "is not in the map");
    return entry->second;
  }

  Table _table;
};

}  // namespace engine
