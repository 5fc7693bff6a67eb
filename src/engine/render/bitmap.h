#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/maths/color.h"
#include "engine/base/maths/vector.h"

namespace engine {

/// A picture in memory: `Color::Packed` pixels with straight alpha, top row first. Loading and saving throw on failure.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  Bitmap() = default;
  Bitmap(int width, int height, Color fill = Color::Clear);
  /// A PNG or JPEG file's bytes, such as a download. A picture from outside names `maxSide`: a small file can say
  /// that it is tens of thousands of pixels wide and high, so one that says it is wider or higher than that, or that is
  /// of neither kind, is refused before a pixel is read.
  static Bitmap Decode(std::string_view bytes, std::optional<int> maxSide = std::nullopt);
  /// The width and height that a PNG's or a JPEG's header gives; nothing for another kind or a header cut short.
  static std::optional<Vector2Int> DeclaredSize(std::string_view bytes);
  /// Draws SVG text as large as fits the size.
  static Bitmap FromSvg(std::string_view svg, int width, int height);
  void SavePng(const std::filesystem::path& path) const;

  /// Coordinates outside the picture read its nearest edge.
  Color GetPixel(int x, int y) const;
  /// Whatever falls outside the picture is dropped, here and in `Paste`.
  void SetPixel(int x, int y, Color color);
  void Paste(const Bitmap& source, int left, int top);
  /// Each new pixel is the average of those that it covers.
  Bitmap Resized(int newWidth, int newHeight) const;
  /// Multiplies colours by their alpha, so that filtering leaves no dark fringes.
  void Premultiply();
  void FlipVertically();
};

}  // namespace engine
