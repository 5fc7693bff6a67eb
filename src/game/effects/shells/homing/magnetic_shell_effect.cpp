/*
 * Bends a shell's flight towards the enemy that its caster aims at. ReadShellsQuantity reads the
 * volley's turn rate and lock distance, PrepareShell copies them into each shell, and
 * MoveShellStandard uses up the shell's own copy step by step, so the reading has to come before
 * the preparing. The lines drawn ahead of shells are kept in _ways beside their shells: DrawWay
 * borrows them from the pool, and ReleaseWays gives them back after a tick and when the effect
 * ends. A custom variant writes its own numbers over the parameters in InitEffect.
 */
#include "game/effects/shells/homing/magnetic_shell_effect.h"

#include "engine/base/checked.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/ai/aims/aim_state_view.h"
#include "game/battle/ai/aims/attack_aims.h"
#include "game/battle/ai/attack_types.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/system/effect_system.h"

namespace torvane {

/// The homing shell of weapons that fire a spread.
class MagneticScatterShellEffect : public MagneticShellEffect {};

/// Homing shells that give their caster the numbers of their own volley.
class CustomMagneticShellEffect : public MagneticShellEffect {
 public:
  void Describe(Archive& archive) override {
    MagneticShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _shellSpeed, _shellRange, _trajectorySpeed, _shellDegrees, _shellDelay, _shellQuantity,
                   _haoticAttDegrees);
  }

  using MagneticShellEffect::InitEffect;
  void InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    MagneticShellEffect::InitEffect(caster, entityManager);
    ParametersDataCollection& parameters = *DamageInRange->GetParametersDataCollection();
    const std::pair<const char*, float> values[] = {{CharacteristicsNames::ShellSpeed, _shellSpeed},
                                                    {CharacteristicsNames::ShellRange, _shellRange},
                                                    {CharacteristicsNames::TrajectorySpeed, _trajectorySpeed},
                                                    {CharacteristicsNames::ShellDegrees, _shellDegrees},
                                                    {CharacteristicsNames::ShellDelay, _shellDelay},
                                                    {CharacteristicsNames::HaoticAttDegrees, _haoticAttDegrees}};
    for (const auto& [key, value] : values) {
      // Zero, which each field starts with, or less means not given: with _shellSpeed at 12 and
      // the rest at 0, just ShellSpeed changes.
      if (value > 0) parameters.SetFloat(key, value);
    }
    // The count is held as a float like its neighbours but stored as an int, so it does not go
    // through the table of floats.
    if (_shellQuantity > 0) parameters.SetInt(CharacteristicsNames::ShellQuantity, ToInt(_shellQuantity));
  }

 private:
  float _shellSpeed = 0;
  float _shellRange = 0;
  float _trajectorySpeed = 0;
  float _shellDegrees = 0;
  float _shellDelay = 0;
  float _shellQuantity = 0;
  float _haoticAttDegrees = 0;
};

TORVANE_TYPE(MagneticShellEffect);
TORVANE_TYPE(MagneticScatterShellEffect);
TORVANE_TYPE(CustomMagneticShellEffect);

Vector3 TurnedTowards(Vector3 direction, Vector3 from, Vector3 to, float radiansPerSecond) {
  // The turn is capped for each step: 10 radians a second over a step of 0.02 seconds allow 0.2
  // radians, about 11 degrees.
  const float turn = radiansPerSecond * EffectSystem::GetTimeStep();
  // The two points may differ in height and tilt the result, so it is flattened and brought back
  // to length 1.
  return Vector3::RotateTowards(direction, (to - from).Normalized(), turn, 0).WithY(0).Normalized();
}

Shared<ShellConfigParams> MagneticShellEffect::ReadShellsQuantity(const Ref<Entity>& caster, Vector3 position,
                                                                  Vector3 direction) {
  Shared<ShellConfigParams> config = ShellEffect::ReadShellsQuantity(caster, position, direction);
  _aimDegree = Parameter(CharacteristicsNames::TrajectorySpeed);
  // A lock range of 0 is raised to 0.33, while 2 stays 2.
  _delayRangeBeforeMagnetic = std::max(Parameter(CharacteristicsNames::MagneticLockRange), MinDelayRangeBeforeMagnetic);
  return config;
}

void MagneticShellEffect::PrepareShell(ShellElement& shell) {
  // The cast holds because NewShellElement makes this type; a subclass with an element of its own
  // must derive it from MagneticShellElement.
  auto& homing = static_cast<MagneticShellElement&>(shell);
  homing._trajectorySpeed = _aimDegree;
  homing._magneticLockRange = _delayRangeBeforeMagnetic;
}

void MagneticShellEffect::MoveShellStandard(const Ref<ShellView>& view, ShellElement& shell) {
  auto& homing = static_cast<MagneticShellElement&>(shell);
  const auto isAlive = [](const Ref<Entity>& entity) {
    return entity && entity->GameObjectController &&
           entity->GameObjectController->state == BaseGameObjectController::State::alive;
  };
  // A living target is kept even if the caster turns to another enemy; the aim is asked again when
  // there is no target or it is no longer alive.
  if (!isAlive(homing._target)) homing._target = AimedEnemy();
  // The lock shrinks below as the flown distance grows, so the two meet halfway: a lock of 1 lets
  // the shell turn after about 0.5 flown.
  if (isAlive(homing._target) && homing._magneticLockRange <= shell.MaxShellRange - shell.ShellRangeCounter)
    Steer(view, shell,
          TurnedTowards(shell.MoveDirection, view->Position(), PositionOf(homing._target), homing._trajectorySpeed));
  homing._magneticLockRange -= shell.ShellSpeed * EffectSystem::GetTimeStep();
  // The base moves the shell along the direction just set, and the line is drawn last so that it
  // starts from the new position.
  ShellEffect::MoveShellStandard(view, shell);
  DrawWay(view, shell);
}

void MagneticShellEffect::DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) {
  ShellEffect::DoAction(tickEntity, entityManager);
  ReleaseWays(false);
}

void MagneticShellEffect::DestroySelf() {
  ReleaseWays(true);
  ShellEffect::DestroySelf();
}

void MagneticShellEffect::DrawWay(const Ref<ShellView>& view, const ShellElement& shell) {
  const Ref<ParametersDataCollection> attack = DamageInRange ? DamageInRange->GetParametersDataCollection() : nullptr;
  if (!attack || !Contains(AttackTypes::Homing, attack->StringOr(CharacteristicsNames::AttackType))) return;
  const auto drawn = std::ranges::find(_ways, view, &DrawnWay::shell);
  Ref<BaseAimStateView> line = drawn == _ways.end() ? nullptr : drawn->line;
  AimStateViewPool& pool = *_links->GamePool->AimStateViewPool;
  if (!line) {
    line = pool.TrySpawn(attack->StringOr(CharacteristicsNames::AttackFeedback));
    // Nothing is recorded when the pool gives no line, so the next step tries again.
    if (!line) return;
    _ways.push_back({view, line});
    line->GetSceneObject()->SetActive(!VantoricCheat::Get()->HideEnemyIndicators());
  }
  const auto way = line.As<IAimLineView>();
  if (!way) return;
  // The last step may overshoot the range and leave the counter below 0.
  const float left = std::max(shell.ShellRangeCounter, 0.0f);
  way->UpdateAim(LineAim::ToTheFirstWall(view->Position(), shell.MoveDirection, left));
}

void MagneticShellEffect::ReleaseWays(bool all) {
  if (_ways.empty()) return;
  AimStateViewPool& pool = *_links->GamePool->AimStateViewPool;
  // The lines are handed back in the same pass that erases them, so none goes to the pool twice.
  std::erase_if(_ways, [&](const DrawnWay& way) {
    if (!all && IsShellExist(way.shell)) return false;
    if (way.line) pool.TryDespawnByGameObject(way.line->GetSceneObject());
    return true;
  });
}

bool MagneticShellEffect::ProcessBouncing(const Ref<ShellView>& view) {
  const bool bounced = ShellEffect::ProcessBouncing(view);
  // The base may have ended the shell, and then there is no element to reset.
  if (IsShellExist(view)) ElementOf<MagneticShellElement>(view)._magneticLockRange = _delayRangeBeforeMagnetic;
  return bounced;
}

}  // namespace torvane
