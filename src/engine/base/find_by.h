#pragma once

#include <functional>

namespace engine {

/// The first record of a list whose field has that value, or null. It is valid until the list changes.
template <class List, class Field, class Value>
auto* FindBy(List& records, Field field, const Value& value) {
  for (auto& record : records) {
    if (std::invoke(field, record) == value) return &record;
  }
  return static_cast<decltype(&*std::begin(records))>(nullptr);
}

}  // namespace engine
