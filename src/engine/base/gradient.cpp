/*
 * Spaces colours evenly over time and blends the two keys around a given time, holding the end
 * colours beyond them.
 */
#include "engine/base/gradient.h"

#include <algorithm>

namespace engine {

Gradient Gradient::Even(const std::vector<Color>& colors) {
  Gradient gradient;
  const float gaps = std::max(colors.size() - 1.0f, 1.0f);
  for (Color color : colors) gradient.keys.push_back({gradient.keys.size() / gaps, color});
  return gradient;
}

Color Gradient::Evaluate(float time) const {
  if (keys.empty()) return Color::White;
  // Needs the keys in order. The key found is strictly later than `time`, so the blended pair's
  // times differ.
  const auto next = std::ranges::upper_bound(keys, time, {}, &GradientKey::time);
  if (next == keys.begin()) return keys.front().color;
  if (next == keys.end()) return keys.back().color;
  return Color::Lerp(next[-1].color, next->color, InverseLerp(next[-1].time, next->time, time));
}

}  // namespace engine
