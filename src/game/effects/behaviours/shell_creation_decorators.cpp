/*
 * Changes a volley before its shells get their views. Two decorators rewrite the owner's shared
 * ShootingSpawns, which SpawnShellsOnTickImpl later reads group by group, so they have to run
 * before the first group is fired. Two modifiers work on one ShellElement at a time as it is made,
 * setting its flight direction or its bounce counts.
 */
#include "game/effects/behaviours/shell_creation_decorators.h"

#include "engine/base/checked.h"
#include "engine/base/type_registry.h"
#include "game/battle/room/levels/level_points_placer.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/parsing_helpers.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/behaviours/shell_behaviour_container.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/shooting_params.h"

namespace torvane {

namespace {

namespace Names = CharacteristicsNames;

constexpr float kShellHeight = GameConstants::StandartShellSpawnOffsetYAxis;

}  // namespace

TORVANE_TYPE(PlaceShellsAtDmgAreaSpawnPointsDecorator);
TORVANE_TYPE(PlaceShellSpawnOnRandomPointsWithLevelNavmeshDecorator);
TORVANE_TYPE(FixedHaoticShellConfigDecorator);
TORVANE_TYPE(BouncingShellModifyBehaviour);

void PlaceShellsAtDmgAreaSpawnPointsDecorator::ApplyConfigCreationModification(Shared<ShellConfigParams>& configParams,
                                                                               std::vector<Shared<IConfigDecorator>>&) {
  const ParametersDataCollection& parameters = *_owner->DamageInRange->GetParametersDataCollection();
  const std::vector<Vector3> points = Helpers::GetVectors3FromStr(parameters.StringOr(Names::ShellSpawnPoints));
  // With no points listed, the quantity and the spawns stay as they were.
  if (points.empty()) return;
  configParams->ShellQuantity = static_cast<int>(points.size());

  const Vector3 direction = Turned(Vector3::Back, parameters.FloatOr(Names::ShellDegrees));
  const auto& groups = _owner->SpecialShootingParams->ShootingSpawns;
  // A single group with one element per point keeps its size and delay, and its shells leave
  // together. Otherwise point i goes to group i, which then holds just that shell and keeps its
  // own TimeDelay, so three points need at least three groups.
  const bool firedTogether = groups.size() == 1 && groups.front()->ShootingSpawnElements.size() == points.size();
  for (int i = 0; i < std::ssize(points); ++i) {
    const Vector3Int cell{RoundToInt(points[i].x), RoundToInt(points[i].y), RoundToInt(points[i].z)};
    const ShootingSpawnElement shell{Helpers::CalculatePositionByCellWithOffset(cell).WithY(kShellHeight), direction};
    if (firedTogether) {
      groups.front()->ShootingSpawnElements[i] = shell;
    } else {
      At(groups, i)->ShootingSpawnElements = {shell};
    }
  }
}

void PlaceShellSpawnOnRandomPointsWithLevelNavmeshDecorator::ApplyConfigCreationModification(
    Shared<ShellConfigParams>&, std::vector<Shared<IConfigDecorator>>&) {
  for (const Shared<ShootingSpawn>& group : _owner->SpecialShootingParams->ShootingSpawns) {
    // Taken by reference, since the new point must land in the shared group. Direction and delay
    // stay.
    for (ShootingSpawnElement& shell : group->ShootingSpawnElements)
      shell.Position = _links->LevelPointsPlacer->GetRandomPointOnNavMeshLevel().WithY(kShellHeight);
  }
}

Vector3 FixedHaoticShellConfigDecorator::CalculateDirection(const ParametersDataCollection& parameters,
                                                            Vector3 direction, int shellIndex) {
  constexpr float kHalfTurn = 180;
  const int count = parameters.IntOr(Names::ShellQuantity);
  // Counted from the middle so that the fan is even on both sides: three shells give -1, 0, 1 and
  // four give -1.5, -0.5, 0.5, 1.5. A count below 2 gives 0 for every index.
  const float fromMiddle = count < 2 ? 0 : static_cast<float>(shellIndex) - static_cast<float>(count - 1) / 2;
  // A TargetDegrees of 180 leaves the given direction as it is. With 180, HaoticAttDegrees 20 and
  // three shells, the turns are -20, 0 and 20 degrees.
  return Turned(direction, parameters.FloatOr(Names::TargetDegrees) - kHalfTurn +
                               parameters.FloatOr(Names::HaoticAttDegrees) * fromMiddle);
}

void FixedHaoticShellConfigDecorator::InitOwner(const Ref<ShellBehaviourContainer>& owner) {
  _owner = owner;
  _shellCounter = 0;
}

void FixedHaoticShellConfigDecorator::ModifyShellElement(const Shared<ShellElement>& shellElement,
                                                         const ShellConfigParams&, const Ref<Entity>&) {
  // Replaces whatever direction the spawn gave. The counter moves on with every call, so the
  // indexes run on across groups.
  shellElement->MoveDirection =
      CalculateDirection(*_owner->DamageInRange->GetParametersDataCollection(), Vector3::Forward, _shellCounter++);
}

void BouncingShellModifyBehaviour::ModifyShellElement(const Shared<ShellElement>& shellElement,
                                                      const ShellConfigParams&, const Ref<Entity>&) {
  shellElement->BulletData.BouncingCount = GameConstants::BouncingCountStandard;
  shellElement->BulletData.BouncingAndRicochetCount = GameConstants::BouncingAndRicochetCountStandard;
}

}  // namespace torvane
