#pragma once

#include <string_view>

namespace engine {

/// What is known of a type that may be only forward-declared. There is one per type, so its address is an identity.
struct TypeTag {
  /// The name with its namespaces.
  std::string_view fullName;

  /// The name without them.
  constexpr std::string_view Name() const {
    const auto colon = fullName.substr(0, fullName.find('<')).rfind(':');
    return colon == std::string_view::npos ? fullName : fullName.substr(colon + 1);
  }
};

using TypeId = const TypeTag*;

namespace detail {

template <class T>
constexpr std::string_view SpellType() {
  constexpr std::string_view kMarker = "T = ";
  const std::string_view signature = __PRETTY_FUNCTION__;
  const auto start = signature.find(kMarker) + kMarker.size();
  return signature.substr(start, signature.size() - start - 1);
}

template <class T>
inline constexpr TypeTag kTypeTag{SpellType<T>()};

}  // namespace detail

template <class T>
constexpr TypeId TypeOf() {
  return &detail::kTypeTag<T>;
}

}  // namespace engine
