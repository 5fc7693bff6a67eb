#pragma once

#include <initializer_list>
#include <vector>

#include "engine/base/maths/color.h"

namespace engine {

struct GradientKey {
  float time = 0;
  Color color;

  bool operator==(const GradientKey&) const = default;
};

/// A colour and its opacity blended over 0..1. With no keys it is white.
struct Gradient {
  /// In order of time.
  std::vector<GradientKey> keys;

  Gradient() = default;
  Gradient(std::initializer_list<GradientKey> keys) : keys(keys) {}
  /// The colours at equal distances.
  static Gradient Even(const std::vector<Color>& colors);

  Color Evaluate(float time) const;
  bool operator==(const Gradient&) const = default;
};

}  // namespace engine
