#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/maths/vector.h"

namespace engine {

/// Red, green, blue and opacity from 0 to 1, as a paint program shows them. White unless told otherwise.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
  static const Color White, Black, Clear, Gray, Red, Green, Blue, Yellow, Cyan, Magenta;

  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  /// From four bytes with red lowest, as `Packed` gives them.
  static constexpr Color FromPacked(uint32_t packed) {
    return FromBytes(packed & 255, packed >> 8 & 255, packed >> 16 & 255, packed >> 24);
  }
  /// From 0xRRGGBB.
  static constexpr Color Hex(uint32_t rgb) { return FromBytes(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255); }
  /// "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa" (the # is optional), or a basic name such as "red".
  static std::optional<Color> Parse(std::string_view text);
  static constexpr Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }
  static constexpr Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  /// Darker below 1, lighter above; the opacity stays.
  constexpr Color Shaded(float factor) const { return {r * factor, g * factor, b * factor, a}; }
  constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
  /// Four bytes with red lowest: the order in memory of a vertex colour or a pixel.
  uint32_t Packed() const;
  /// "RRGGBB" and "RRGGBBAA".
  std::string ToHexRgb() const;
  std::string ToHexRgba() const;

  constexpr Color operator+(Color c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
  constexpr Color operator-(Color c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
  constexpr Color operator*(Color c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color& operator*=(Color c) { return *this = *this * c; }
  constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color Color::White{1, 1, 1}, Color::Black{0, 0, 0}, Color::Clear{0, 0, 0, 0},
    Color::Gray{0.5f, 0.5f, 0.5f}, Color::Red{1, 0, 0}, Color::Green{0, 1, 0}, Color::Blue{0, 0, 1},
    Color::Yellow{1, 0.92f, 0.016f}, Color::Cyan{0, 1, 1}, Color::Magenta{1, 0, 1};

}  // namespace engine
