#pragma once

#include "engine/base/maths.h"
#include "game/battle/components/tag.h"

namespace torvane {

/// What a projectile carries to its hits. The fields that a shell's every step reads or writes come first, so that
/// they share a cache line with the shell's own (`ShellElement`).
struct BulletData {
  Vector3 Direction;
  int BouncingCount = 0;
  /// The budget that bounces, ricochets and pierces share.
  int BouncingAndRicochetCount = 0;
  /// Of the next hit; every pierce, ricochet and bounce lowers it by its share.
  float Damage = 0;
  bool Crit = false;
  float Repulsion = 0;
  int PiercingCount = 0;
  float PiercingDamageFadingCoefficient = 0;
  float WallBounceDamageFadingCoefficient = 0;
  int RicochetCount = 0;
  float RicochetDamageFadingCoefficient = 0;
  float RicochetRange = 0;
  Tag ShooterTag = Tag::Player;
};

}  // namespace torvane
