#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <type_traits>

#include "engine/base/errors.h"

/// Access to lists and maps that throws where the standard library would read out of bounds, and the list operations
/// that it spells at length.
namespace engine {
namespace detail {

[[noreturn]] void ThrowBadIndex(int64_t index, int64_t size);
[[noreturn]] void ThrowMissingKey(std::string_view key);
[[noreturn]] void ThrowMissingKey(int64_t key);

template <class T>
concept MapLike = requires { typename std::remove_cvref_t<T>::mapped_type; };

inline void CheckIndex(int64_t index, int64_t size) {
  if (index < 0 || index >= size) [[unlikely]] {
    ThrowBadIndex(index, size);
  }
}

}  // namespace detail

/// The size as an `int`.
template <class List>
int Count(const List& list) {
  return static_cast<int>(std::size(list));
}

/// The element at an index; throws `RangeError`.
template <class List>
  requires(!detail::MapLike<List>)
decltype(auto) At(List&& list, int64_t index) {
  detail::CheckIndex(index, std::ssize(list));
  return list[index];
}

/// The value of a key; null if there is none.
template <detail::MapLike Map, class Key>
auto* TryGet(Map& map, const Key& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

/// The value of a key; throws `RangeError`, naming it.
template <detail::MapLike Map, class Key>
auto& At(Map&& map, const Key& key) {
  if (auto* value = TryGet(map, key)) return *value;
  if constexpr (std::is_convertible_v<const Key&, std::string_view>) {
    detail::ThrowMissingKey(std::string_view(key));
  } else if constexpr (std::is_integral_v<Key> || std::is_enum_v<Key>) {
    detail::ThrowMissingKey(static_cast<int64_t>(key));
  } else {
    detail::ThrowMissingKey("?");
  }
}

template <class List>
decltype(auto) First(List&& list) {
  return At(list, 0);
}

template <class List>
decltype(auto) Last(List&& list) {
  return At(list, std::ssize(list) - 1);
}

/// The position of the first equal element, or -1.
template <class List, class Value>
int IndexOf(const List& list, const Value& value) {
  const auto found = std::find(std::begin(list), std::end(list), value);
  return found == std::end(list) ? -1 : static_cast<int>(std::distance(std::begin(list), found));
}

/// Whether the list holds an equal element. A text and a part of it go to the `Contains` of strings.h: a
/// `std::string` and a literal would match this one exactly, and fail to compile.
template <class List, class Value>
  requires(!(std::is_convertible_v<const List&, std::string_view> &&
             std::is_convertible_v<const Value&, std::string_view>))
bool Contains(const List& list, const Value& value) {
  return IndexOf(list, value) >= 0;
}

/// Throws `RangeError`.
template <class List>
void RemoveAt(List& list, int64_t index) {
  detail::CheckIndex(index, std::ssize(list));
  list.erase(list.begin() + index);
}

/// Removes the first equal element, and tells whether there was one.
template <class List, class Value>
bool RemoveFirst(List& list, const Value& value) {
  const int index = IndexOf(list, value);
  if (index >= 0) RemoveAt(list, index);
  return index >= 0;
}

}  // namespace engine
