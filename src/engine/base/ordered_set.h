#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

#include "engine/base/ordered_table.h"

namespace engine {

/// A hash set that is walked in insertion order, with the member names of the standard sets.
///
/// It may be changed in any way while it is walked: the walk skips what has been removed, does not visit what was
/// added after it began, and the element in hand stays readable.
template <class T>
class OrderedSet {
  using Table = detail::OrderedTable<T, T, std::identity>;
  using Lookup = detail::LookupKey<T>;

 public:
  using value_type = T;
  using iterator = typename Table::template Iterator<const T>;
  using const_iterator = iterator;

  OrderedSet() = default;
  OrderedSet(std::initializer_list<T> elements) : OrderedSet(elements.begin(), elements.end()) {}
  template <std::input_iterator Iterator>
  OrderedSet(Iterator first, Iterator last) {
    for (; first != last; ++first) insert(*first);
  }

  size_t size() const { return _table.Size(); }
  bool empty() const { return size() == 0; }
  iterator begin() const { return _table.template Begin<const T>(); }
  iterator end() const { return {}; }
  bool contains(Lookup element) const { return _table.Find(element) != nullptr; }

  /// The oldest element; throws std::out_of_range when there is none.
  const T& front() const {
    if (empty()) throw std::out_of_range("The set is empty");
    return *begin();
  }

  /// Answers whether the element is new.
  bool insert(Lookup element) { return _table.Emplace(element, element).second; }

  /// Answers whether the element was there.
  bool erase(Lookup element) { return _table.Erase(element); }
  void clear() { _table.Clear(); }

  template <class Predicate>
  void EraseIf(Predicate predicate) {
    for (const T& element : *this) {
      if (predicate(element)) erase(element);
    }
  }

  std::vector<T> ToVector() const {
    std::vector<T> elements;
    elements.reserve(size());
    for (const T& element : *this) elements.push_back(element);
    return elements;
  }

  /// Equal elements in the same order.
  bool operator==(const OrderedSet& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }

 private:
  Table _table;
};

}  // namespace engine
