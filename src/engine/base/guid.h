#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A 128-bit identifier; all zeros by default.
class Guid {
 public:
  /// A random (version 4) identifier.
  static Guid NewGuid();
  /// Reads 32 hex digits, with or without the four hyphens.
  static std::optional<Guid> TryParse(std::string_view text);

  bool IsEmpty() const { return *this == Guid(); }
  /// Lower case, in groups of 8-4-4-4-12.
  std::string ToString() const;
  /// The 32 digits without hyphens.
  std::string ToCompactString() const;

  auto operator<=>(const Guid&) const = default;

 private:
  std::array<uint8_t, 16> _bytes{};
};

}  // namespace engine
