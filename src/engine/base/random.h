#pragma once

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "engine/base/maths/quaternion.h"

namespace engine {

/// A stream of random numbers that its seed fixes, on every platform. Copying it saves its place.
class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 0) : _state(seed) {}

  uint32_t NextBits();
  /// From 0 up to, not including, 1.
  double NextDouble();
  /// From 0 to 1, both included.
  float Value();
  /// `max` is left out, unless it equals `min`. The limits may come in either order.
  int RangeInt(int min, int max);
  /// Both limits are included.
  float RangeFloat(float min, float max);
  Vector2 InsideUnitCircle();
  Vector2 OnUnitCircle();
  Vector3 InsideUnitSphere();
  Vector3 OnUnitSphere();
  Quaternion Rotation();

  /// One of the elements. Throws if there are none.
  template <class List>
  auto Pick(const List& list) {
    if (std::empty(list)) throw std::out_of_range("There is nothing to pick from");
    return *std::next(std::begin(list), RangeInt(0, static_cast<int>(std::size(list))));
  }

  template <class List>
  void Shuffle(List& list) {
    for (int i = static_cast<int>(std::size(list)) - 1; i > 0; --i) std::swap(list[i], list[RangeInt(0, i + 1)]);
  }

 private:
  uint64_t _state;
};

/// The game's shared stream. It starts from the machine's entropy; tests and the driver seed it. Purely visual effects
/// keep a RandomSource of their own (each particle system), or draw from `Cosmetic()`, so that they do not change how a
/// run plays.
class Random {
 public:
  static RandomSource& Source();
  /// The stream of what only shows, above all of what draws as time goes by rather than as the game does something (a
  /// loading tip): nothing that the rules read draws from it, so how long a load lasts never moves the game's own
  /// draws.
  static RandomSource& Cosmetic();
  static void InitState(uint64_t seed) {
    Source() = RandomSource(seed);
    Cosmetic() = RandomSource(~seed);
  }

  static float Value() { return Source().Value(); }
  static int RangeInt(int min, int max) { return Source().RangeInt(min, max); }
  static float RangeFloat(float min, float max) { return Source().RangeFloat(min, max); }
  static Vector2 InsideUnitCircle() { return Source().InsideUnitCircle(); }
  static Vector3 InsideUnitSphere() { return Source().InsideUnitSphere(); }
  static Vector3 OnUnitSphere() { return Source().OnUnitSphere(); }
  static Quaternion Rotation() { return Source().Rotation(); }

  template <class List>
  static auto Pick(const List& list) {
    return Source().Pick(list);
  }

  template <class List>
  static void Shuffle(List& list) {
    Source().Shuffle(list);
  }
};

}  // namespace engine
