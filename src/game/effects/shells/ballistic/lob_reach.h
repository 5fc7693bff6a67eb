#pragma once

#include <algorithm>

#include "engine/base/maths.h"
#include "game/core/game_constants.h"

/// How far a monster's lobbed shells fly from where they leave, a little ahead of the thrower's mouth: the shells read
/// it as they are thrown, and the circles of the telegraph before, so that each circle lies where its shell comes down.
namespace torvane::LobReach {

/// A throw from `mouth` at `aim` comes down on it, within `range`. A thrower who stands on his target still throws the
/// shortest arc, past him.
inline float Aimed(Vector3 mouth, Vector3 aim, float range) {
  const Vector3 toAim = (aim - mouth).WithY(0);
  const Vector3 launch = mouth + toAim.Normalized() * GameConstants::StandartShellForwardOffset;
  return std::max(std::min(range, (aim - launch).WithY(0).Magnitude()), GameConstants::MinBallisticShellRange);
}

/// Each shell of a spray flies as far from where it leaves as `aim` lies from the thrower, within `range`.
inline float Sprayed(Vector3 thrower, Vector3 aim, float range) {
  return std::max(std::min(range, (aim - thrower).WithY(0).Magnitude()), GameConstants::MinBallisticShellRange);
}

}  // namespace torvane::LobReach
