/*
 * Lays out the shells of a main weapon shot from a list of angles, each with a stack of parallel
 * shells, and a number of repeats. Reset puts back a single straight shell, SetAngle then adds to
 * it, and RecalculateShootingSpawns reads the result without changing it.
 */
#include "game/effects/hero/main_weapon_shell_data_manager.h"

#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/shooting_params.h"

namespace torvane {

std::vector<Vector3> MainWeaponShellDataManager::GetStackedPositions(int stackCount, Vector3 direction,
                                                                     Vector3 position) {
  constexpr float kSpacing = 0.25f;
  const Vector3 side = Vector3::Cross(direction, Vector3::Up) * kSpacing;
  // An odd stack keeps one shell in the centre. A stack of 2 gives 0.25 to either side, and one of
  // 3 gives the centre and 0.5 to either side, for a level direction of length 1.
  const int middle = stackCount % 2;
  std::vector<Vector3> points(middle, position);
  for (int pair = 1; pair <= stackCount / 2; ++pair) {
    points.push_back(position + side * static_cast<float>(middle + pair));
    points.push_back(position - side * static_cast<float>(middle + pair));
  }
  return points;
}

void MainWeaponShellDataManager::Reset() {
  Multishots = 1;
  Delay = kDefaultDelay;
  _shootAngles = {ShootAngle{0, 1}};
}

void MainWeaponShellDataManager::SetAngle(float angle) {
  // Angles are matched exactly. After Reset, adding 0 raises the straight stack to 2, while adding
  // 15 opens a new group.
  const auto known = std::ranges::find(_shootAngles, angle, &ShootAngle::Angle);
  if (known == _shootAngles.end()) {
    _shootAngles.push_back({angle, 1});
  } else {
    ++known->Stack;
  }
}

Shared<SpecialShootingParams> MainWeaponShellDataManager::RecalculateShootingSpawns(
    Vector3 direction, Vector3 position, std::optional<Vector3> vfxShotDirection) const {
  const auto volley = SpecialShootingParams::GetInstance();
  volley->VfxShotDirection = vfxShotDirection;
  const auto addGroup = [&](const ShootAngle& angle, float delay) {
    const Vector3 turned = Turned(direction, angle.Angle);
    ShootingSpawn& group = volley->AddSpawn(delay);
    for (const Vector3 point : GetStackedPositions(angle.Stack, turned, position))
      group.ShootingSpawnElements.push_back({point, turned});
  };
  for (const ShootAngle& angle : _shootAngles) addGroup(angle, 0);
  // Repeats use the first angle alone, which after Reset is the straight one. With angles 0 and 15
  // and Multishots at 3, there are two groups without delay and two more at 0 degrees with Delay.
  for (int repeat = 1; repeat < Multishots; ++repeat) addGroup(_shootAngles.front(), Delay);
  return volley;
}

}  // namespace torvane
