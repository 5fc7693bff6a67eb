#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Gives an enumeration its names. Write it right after the enumeration (after the class, for a nested one):
///
///     enum class LevelType { Common = 0, NPC = 1, Boss = 2 };
///     TORVANE_ENUM(LevelType, Common, NPC, Boss);
#define TORVANE_ENUM(Type, ...)                                                          \
  [[maybe_unused]] inline const ::engine::EnumInfo& EnumInfoOf(Type) {                   \
    using enum Type;                                                                     \
    static const ::engine::EnumInfo torvaneEnumInfo(#Type, #__VA_ARGS__, {__VA_ARGS__}); \
    return torvaneEnumInfo;                                                              \
  }                                                                                      \
  static_assert(std::is_enum_v<Type>)

namespace engine {

/// The names and values of one enumeration, in the order in which they were listed.
class EnumInfo {
 public:
  struct Number {
    template <class E>
    Number(E member) : value(static_cast<int64_t>(member)) {}
    int64_t value;
  };
  struct Member {
    std::string_view name;
    int64_t value;
  };

  EnumInfo(std::string_view typeName, std::string_view commaSeparatedNames, std::initializer_list<Number> values);

  std::string_view TypeName() const { return _typeName; }
  std::span<const Member> Members() const { return _members; }
  /// The member's name, or the number as text when no member has it.
  std::string NameOf(int64_t value) const;
  /// Reads a member's name or a number.
  std::optional<int64_t> TryParse(std::string_view text, bool ignoreCase = false) const;
  /// Like TryParse, but throws std::invalid_argument.
  int64_t Parse(std::string_view text, bool ignoreCase = false) const;

 private:
  std::string_view _typeName;
  std::vector<Member> _members;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { EnumInfoOf(value); };

template <NamedEnum E>
std::string EnumName(E value) {
  return EnumInfoOf(value).NameOf(static_cast<int64_t>(value));
}

template <NamedEnum E>
std::optional<E> TryParseEnum(std::string_view text, bool ignoreCase = false) {
  const std::optional<int64_t> value = EnumInfoOf(E{}).TryParse(text, ignoreCase);
  return value ? std::optional<E>(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
E ParseEnum(std::string_view text, bool ignoreCase = false) {
  return static_cast<E>(EnumInfoOf(E{}).Parse(text, ignoreCase));
}

template <NamedEnum E>
std::vector<E> EnumValues() {
  std::vector<E> values;
  for (const EnumInfo::Member& member : EnumInfoOf(E{}).Members()) values.push_back(static_cast<E>(member.value));
  return values;
}

}  // namespace engine

/// fmt prints a named enumeration by name.
template <engine::NamedEnum E>
struct fmt::formatter<E> : fmt::formatter<std::string_view> {
  auto format(E value, fmt::format_context& context) const {
    return fmt::formatter<std::string_view>::format(engine::EnumName(value), context);
  }
};
