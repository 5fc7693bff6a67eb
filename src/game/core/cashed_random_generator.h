#pragma once

namespace torvane {

/// The random source of the game's rules: one pool of numbers from 0 to 1, drawn ahead and then cycled. It is filled at
/// the first draw, seeded from the engine's `Random`, so seeding that makes a run repeat. Main thread only.
class CashedRandomGenerator {
 public:
  /// Replaces the pool with `count` values, each a whole number of `1 / multiplier`.
  static void Init(int count, int multiplier);

  /// Both limits are included, and may come in either order.
  static float RangeFloat(float min, float max);
  /// `RangeFloat`, rounded: both limits are included, and are half as likely as the values between them.
  static int RangeInt(int min, int max);
};

}  // namespace torvane
