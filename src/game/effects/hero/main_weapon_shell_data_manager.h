#pragma once

#include <optional>
#include <vector>

#include "engine/base/maths.h"
#include "game/effects/shells/bullet_data.h"

namespace torvane {

class SpecialShootingParams;

/// The shape of the main weapon's volley, as the hero's abilities have changed it.
class MainWeaponShellDataManager : public Object {
 public:
  static constexpr float kDefaultDelay = 0.15f;

  /// One way that each shot of the main weapon flies.
  struct ShootAngle {
    float Angle = 0;
    /// How many shells fly side by side.
    int Stack = 1;
  };

  /// The starting points of shells that fly side by side.
  static std::vector<Vector3> GetStackedPositions(int stackCount, Vector3 direction, Vector3 position);

  /// Back to one shell straight ahead.
  void Reset();
  /// Adds a shell at that angle.
  void SetAngle(float angle);
  Shared<SpecialShootingParams> RecalculateShootingSpawns(Vector3 direction, Vector3 position,
                                                          std::optional<Vector3> vfxShotDirection = {}) const;

  /// The piercing, bouncing and ricochet of every shot.
  torvane::BulletData BulletData;
  /// How many times the forward shells are fired, and the seconds between.
  int Multishots = 1;
  float Delay = kDefaultDelay;

 private:
  /// The first is the forward one.
  std::vector<ShootAngle> _shootAngles{ShootAngle{0, 1}};
};

}  // namespace torvane
