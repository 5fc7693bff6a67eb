#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InExpo(float t) { return std::exp2(10 * (t - 1)); }
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }

float InElastic(float t) {
  constexpr float kPeriod = 0.3f;
  return InExpo(t) * std::cos((t - 1) * 2 * kPi / kPeriod);
}

float InBack(float t) {
  constexpr float kOvershoot = 1.70158f;  // a tenth of the way
  return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

/// Four parabolic hops, each a quarter as high as the next.
float InBounce(float t) {
  const float x = (1 - t) * 2.75f;
  const auto hop = [x](float centre, float height) { return height - (x - centre) * (x - centre); };
  if (x < 1) return hop(0, 1);
  if (x < 2) return hop(1.5f, 1 / 4.f);
  if (x < 2.5f) return hop(2.25f, 1 / 16.f);
  return hop(2.625f, 1 / 64.f);
}

/// In the order of `Ease`, where each has an In, an Out and an InOut form.
constexpr std::array kFamilies = {InSine, InQuad, InCubic, InQuart, InExpo, InCirc, InElastic, InBack, InBounce};

}  // namespace

float EvaluateEase(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (ease == Ease::Linear) return t;

  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  const auto in = kFamilies.at(index / 3);
  switch (index % 3) {
    case 0:
      return in(t);
    case 1:
      return 1 - in(1 - t);
    default:
      return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
  }
}

}  // namespace engine
