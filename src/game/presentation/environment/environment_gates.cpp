/*
 * Opens, closes and lights the exits of a room, and clears their obstacles from the navigation
 * mesh. A gate starts its animation or tweens and reports by a timer of the same openTime, and
 * that report is what brings on the shine or the signs. A multi-gate passes each call on to its
 * gates and waits for all their reports. InitWithAwake has to run while the doors are closed,
 * because Reset returns them to the rotation saved there.
 */
#include "game/presentation/environment/environment_gates.h"

#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/presentation/environment/i_game_environment_links.h"

namespace torvane {

namespace {

constexpr char kOpenTrigger[] = "Open";

// Drops a report still pending before it schedules a new one, so a gate has one at most. An empty
// callback schedules nothing.
void ReportAfter(Tween& report, const Ref<Object>& gate, float seconds, Action<> onOpenDoor) {
  report.Kill();
  if (onOpenDoor) report = Tweens::DelayedCall(gate, seconds, std::move(onOpenDoor));
}

}  // namespace

TORVANE_TYPE(AnimatorEnvironmentGate);

void AnimatorEnvironmentGate::Describe(Archive& archive) { TORVANE_OPTIONAL_FIELDS(archive, _animatorDoor); }

void AnimatorEnvironmentGate::SetActive(bool isActive) {
  if (_animatorDoor) _animatorDoor->GetSceneObject()->SetActive(isActive);
}

// Withdraws the trigger and no more; the owner starts the animation afresh by switching the gate
// off and on.
void AnimatorEnvironmentGate::Reset() {
  if (_animatorDoor) _animatorDoor->ResetTrigger(kOpenTrigger);
}

void AnimatorEnvironmentGate::OpenDoors(float openTime, Action<> onOpenDoor) {
  if (_animatorDoor) _animatorDoor->SetTrigger(kOpenTrigger);
  // The report follows the clock, not the animation, so openTime has to match the animation's
  // length. It is given even without an animator.
  ReportAfter(_showShineTween, this, openTime, std::move(onOpenDoor));
}

TORVANE_TYPE(TweenAnimatedEnvironmentGate);

void TweenAnimatedEnvironmentGate::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _doorOpeningAngle, _rotateLocalDoor);
  TORVANE_OPTIONAL_FIELDS(archive, _leftDoor, _rightDoor);
}

void TweenAnimatedEnvironmentGate::SetActive(bool isActive) {
  Helpers::SetActive(_leftDoor, isActive);
  Helpers::SetActive(_rightDoor, isActive);
}

void TweenAnimatedEnvironmentGate::Reset() {
  // The tweens go first, since one still running would turn the doors again after they were put
  // back.
  KillActiveTweens();
  ResetDoorsToDefaultRotation();
}

void TweenAnimatedEnvironmentGate::OpenDoors(float openTime, Action<> onOpenDoor) {
  // The list stays filled after the swing has ended, so until Reset a further call does nothing
  // and its callback is not called.
  if (!_openDoorTweens.empty()) return;
  // With a door missing nothing swings, but the report below is still made, which a
  // DungeonMultiGate counts on.
  if (_leftDoor && _rightDoor) {
    const auto angle = static_cast<float>(_doorOpeningAngle);
    // The doors turn opposite ways: at the default 120, the left gets 120 and the right -120.
    _openDoorTweens = {Swing(_leftDoor->GetTransform(), angle, openTime),
                       Swing(_rightDoor->GetTransform(), -angle, openTime)};
  }
  ReportAfter(_showShineTween, this, openTime, std::move(onOpenDoor));
}

Tween TweenAnimatedEnvironmentGate::Swing(const Ref<Transform>& door, float angle, float openTime) const {
  if (_rotateLocalDoor) return Tweens::Rotate(door, Quaternion::AngleAxis(-angle, door->Up()), openTime);
  // Each step turns from the rotation the door had at the start, not from the last step, so no
  // error builds up: at a turned of 60 the door stands 60 from closed, about the world's up axis.
  return Tweens::Value(door, 0.0f, angle, openTime, [door, closed = door->Rotation()](float turned) {
    door->SetRotation(Quaternion::AngleAxis(turned, Vector3::Up) * closed);
  });
}

void TweenAnimatedEnvironmentGate::KillActiveTweens() {
  // Kills the pending report too, so a gate that was reset does not announce itself open.
  _showShineTween.Kill();
  for (const Tween& tween : _openDoorTweens) tween.Kill();
  // An empty list is what lets OpenDoors work again.
  _openDoorTweens.clear();
}

// Needs both doors, as does the reset, so the pair is saved and restored together or not at all.
void TweenAnimatedEnvironmentGate::SaveDefaultDoorsRotation() {
  if (!_leftDoor || !_rightDoor) return;
  _leftDoorRotation = _leftDoor->GetTransform()->Rotation();
  _rightDoorRotation = _rightDoor->GetTransform()->Rotation();
}

void TweenAnimatedEnvironmentGate::ResetDoorsToDefaultRotation() {
  if (!_leftDoor || !_rightDoor) return;
  _leftDoor->GetTransform()->SetRotation(_leftDoorRotation);
  _rightDoor->GetTransform()->SetRotation(_rightDoorRotation);
}

void DungeonGateData::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Gate, GateVisual);
  TORVANE_OPTIONAL_FIELDS(archive, GateEntityController);
}

TORVANE_TYPE(DungeonMultiGate);

void DungeonMultiGate::Describe(Archive& archive) { TORVANE_FIELDS(archive, _dungeonGates); }

void DungeonMultiGate::SetActive(bool isActive) {
  for (const DungeonGateData& door : _dungeonGates) {
    for (const auto& visual : door.GateVisual) visual->SetActive(isActive);
    door.Gate->SetActive(isActive);
  }
}

void DungeonMultiGate::InitWithAwake() {
  for (const DungeonGateData& door : _dungeonGates) door.Gate->InitWithAwake();
}

void DungeonMultiGate::Reset() {
  for (const DungeonGateData& door : _dungeonGates) {
    for (const auto& visual : door.GateVisual) visual->Reset();
    door.Gate->Reset();
  }
}

void DungeonMultiGate::OpenDoors(float openTime, Action<> onOpenDoor) {
  // The counter is shared because every gate gets a copy of this action: with three exits it goes
  // 3, 2, 1, 0, and only the last report passes. Each gate therefore has to report exactly once.
  // The action is never empty, so the gates report, and the signs appear, even when the caller
  // gave no callback.
  const Action<> onOneOpen{this, [this, onOpenDoor, closed = std::make_shared<size_t>(_dungeonGates.size())] {
                             if (--*closed != 0) return;
                             if (onOpenDoor) onOpenDoor();
                             ShowRoomKinds();
                           }};
  for (const DungeonGateData& door : _dungeonGates) door.Gate->OpenDoors(openTime, onOneOpen);
}

void DungeonMultiGate::ShowRoomKinds() const {
  for (const DungeonGateData& door : _dungeonGates) {
    for (const auto& visual : door.GateVisual) {
      // Visuals that are not signs, such as a shine, give null here and are passed over.
      if (const auto sign = visual.As<IGateTypeActivationVisual>()) sign->ActivateLevelTypeObjects();
    }
  }
}

std::vector<Ref<IEnvironmentGate>> DungeonMultiGate::GetGates() const {
  std::vector<Ref<IEnvironmentGate>> gates;
  for (const DungeonGateData& door : _dungeonGates) gates.emplace_back(door.Gate);
  return gates;
}

TORVANE_TYPE(EnvironmentGateNavMesh);

void EnvironmentGateNavMesh::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _gateLadder, _disableDoorObstaclesDelay);
  TORVANE_OPTIONAL_FIELDS(archive, _doorObstacles);
}

// The caller does not wait for this: the obstacles go after their own delay, whatever the doors
// are doing.
Task<> EnvironmentGateNavMesh::DisableObstacles() {
  co_await Delay(_disableDoorObstaclesDelay);
  Helpers::SetActive(_doorObstacles, false);
}

TORVANE_TYPE(EnvironmentMultiGateNavMesh);

void EnvironmentMultiGateNavMesh::Describe(Archive& archive) { TORVANE_FIELDS(archive, _otherGates); }

void EnvironmentMultiGateNavMesh::DisableDoorsObstaclesWithDelay() {
  for (const auto& gate : _otherGates) gate->DisableDoorsObstaclesWithDelay();
}

std::vector<Ref<SceneObject>> EnvironmentMultiGateNavMesh::Gather(
    std::vector<Ref<SceneObject>> (IEnvironmentGateNavMesh::*get)() const) const {
  std::vector<Ref<SceneObject>> all;
  // The call through the member pointer is virtual, so a gate that is itself a multi-gate gathers
  // from its own gates in turn.
  for (const auto& gate : _otherGates) std::ranges::copy((*gate.*get)(), std::back_inserter(all));
  return all;
}

TORVANE_TYPE(EnvironmentGateShine);

void EnvironmentGateShine::Describe(Archive& archive) { TORVANE_OPTIONAL_FIELDS(archive, _shine, _shineBoss); }

void EnvironmentGateShine::SetActive(bool isActive) {
  Helpers::SetActive(_shine, isActive);
  Helpers::SetActive(_shineBoss, isActive);
}

// Switches on one light and leaves the other as it is, so going from one to the other takes a
// Reset between.
void EnvironmentGateShine::ActivateShine(bool isBoss) { Helpers::SetActive(isBoss ? _shineBoss : _shine, true); }

std::optional<Bounds> EnvironmentGateShine::ArrowsBounds() const {
  // How far on into the doorway they show.
  constexpr float kShownReach = 1.75f;
  constexpr float kHeight = 0.2f;
  const Ref<ParticleSystem> arrows = Arrows();
  if (!arrows) return std::nullopt;
  const float width = arrows->settings.startSize.max;
  // Arrows gives null when there is no shine, so _shine is set here.
  const Vector3 shine = _shine->GetTransform()->Position();
  // For a shine at the origin and a size of 0.5, the box runs from (-0.25, 0, -0.25) to (0.25,
  // 0.2, 1.75).
  return Bounds::MinMax(shine + Vector3(-width / 2, 0, -width / 2), shine + Vector3(width / 2, kHeight, kShownReach));
}

Ref<ParticleSystem> EnvironmentGateShine::Arrows() const {
  if (!_shine) return nullptr;
  const auto chevrons = [this](const Ref<ParticleSystem>& particles) {
    return particles && particles->settings.sprite == SpriteShape::Chevron &&
           particles->GetTransform()->IsChildOf(_shine->GetTransform());
  };
  // The kept system is checked on each call, since its sprite or its parent may have changed.
  if (chevrons(_arrows)) return _arrows;
  const uint64_t changes = SceneObject::ComponentsChanges();
  // The last search found nothing and no components have changed since, so another would find
  // nothing either.
  if (!_arrows && _arrowsSoughtAt == changes) return nullptr;
  _arrowsSoughtAt = changes;
  // If the search fails, the null left here lets the check above spare the next calls a search; a
  // stale system would cause one each time.
  _arrows = nullptr;
  for (const Ref<ParticleSystem>& particles : _shine->GetComponentsInChildren<ParticleSystem>(true)) {
    if (chevrons(particles)) return _arrows = particles;
  }
  return nullptr;
}

std::optional<Bounds> GateArrowsBounds(const Ref<IGameEnvironmentLinks>& scenery) {
  if (!scenery) return std::nullopt;
  // Shines without chevrons are passed over, so the first in the list need not be the one that
  // answers.
  for (const Ref<EnvironmentGateShine>& shine : scenery->GetLevelEffects<EnvironmentGateShine>()) {
    if (const std::optional<Bounds> arrows = shine->ArrowsBounds()) return arrows;
  }
  return std::nullopt;
}

TORVANE_TYPE(EnvironmentGateSkull);

void EnvironmentGateSkull::Describe(Archive& archive) { TORVANE_OPTIONAL_FIELDS(archive, _gateSkull); }

void EnvironmentGateSkull::SetActive(bool isActive) { Helpers::SetActive(_gateSkull, isActive); }

TORVANE_TYPE(PortalVfxOffsetPositionVisual);

void PortalVfxOffsetPositionVisual::Describe(Archive& archive) { TORVANE_FIELDS(archive, Offset); }

TORVANE_TYPE(RoomGateTypeVisual);
TORVANE_TYPE(DungeonGateTypeVisual);

}  // namespace torvane
