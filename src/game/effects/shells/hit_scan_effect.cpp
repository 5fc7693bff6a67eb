/*
 * Resolves a shot's path with raycasts inside a single move call and records the points it touched
 * for display. Creating the view seeds its point list with the start; the move methods cast from
 * the last point, and each hit adds a point before going through the base class's hit, pierce and
 * bounce handling. UpdateAim then shows the finished list. The list is looked up with at(), so a
 * view has to come from TryCreateShellView before anything else here is called with it.
 */
#include "game/effects/shells/hit_scan_effect.h"

#include "engine/async/waits.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "game/battle/ai/aims/aim_line_complex_bouncing_view.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"

namespace torvane {

namespace {

constexpr float kRayHeight = ShellEffect::GetDefaultVerticalSpawnOffset();
constexpr float kRayLength = 100;
// Limits the hits handled per ray, not per shot: each bounce or ricochet casts a new ray with a
// fresh buffer.
constexpr int kMaxHits = 4;
constexpr Vector3 kShortLineSlant{0.1f, 0.1f, 0.1f};

}  // namespace

TORVANE_TYPE(HitScanEffect);

Ref<ShellView> HitScanEffect::TryCreateShellView(const Shared<ShellElement>& shellElement) {
  const Ref<ShellView> view = ShellEffect::TryCreateShellView(shellElement);
  if (!view) return nullptr;
  // Assigning a new list, rather than adding to the old one, drops the points that a reused view
  // kept from an earlier shot.
  _shellHitScanPositions[view] = {view->Position()};
  shellElement->ShellSpeed = HitScanSpeed;
  return view;
}

// One stretch only: the result is dropped, so a shot that bounces here is not followed further.
// Pierces and ricochets still happen, inside RayCastToTarget.
void HitScanEffect::MoveShellStandard(const Ref<ShellView>& shellView, ShellElement& shellElement) {
  CreateFirstHit(shellView, shellElement, nullptr);
  UpdateAim(shellView);
}

void HitScanEffect::MoveShellBouncing(const Ref<ShellView>& shellView, ShellElement& shellElement) {
  // Handling a hit may remove the shell or use up its range, so both are checked again before each
  // further cast.
  const auto fliesOn = [&] { return IsShellExist(shellView) && shellElement.ShellRangeCounter > 0; };
  Pass pass = CreateFirstHit(shellView, shellElement, nullptr);
  while (!pass.finished && fliesOn()) pass = CreateFirstHit(shellView, shellElement, pass.collider);
  UpdateAim(shellView);
}

HitScanEffect::Pass HitScanEffect::CreateFirstHit(const Ref<ShellView>& shellView, ShellElement& shellElement,
                                                  const Ref<Collider>& previous) {
  return RayCastToTarget(Ray(_shellHitScanPositions.at(shellView).back(), shellElement.MoveDirection), shellView,
                         shellElement, previous);
}

HitScanEffect::Pass HitScanEffect::RayCastToTarget(const Ray& ray, const Ref<ShellView>& shellView,
                                                   ShellElement& shellElement, const Ref<Collider>& previous) {
  std::array<RaycastHit, kMaxHits> hits;
  const int count = Physics::RaycastAll(ray.origin.WithY(kRayHeight), ray.direction, hits, kRayLength,
                                        LayerMask(GetCharacterLayerMask() | GetObstacleLayerMask()));
  for (const RaycastHit& hit : std::span(hits).first(count)) {
    if (!hit.collider || hit.collider == previous) continue;
    // Read first: the hit may kill the character, and take his collider away.
    const Vector3 centre = hit.collider->GetBounds().center;
    const auto [type, collider] = GetHitType(shellView, shellElement, hit);
    // A pierced character does not stop the ray, so the loop simply goes on to its next hit.
    if (type == HitScanHitType::PiercingHit) continue;
    // A bounce gives finished = false together with the wall's collider, which the next cast
    // skips; without that, the shot could hit the wall it is leaving.
    if (type != HitScanHitType::RicochetHit) return {type == HitScanHitType::LastHit, collider};
    return RayCastToTarget(Ray(centre, (collider->GetBounds().center - centre).WithY(0)), shellView, shellElement,
                           nullptr);
  }
  // Nothing was hit, or everything hit was pierced. The default Pass counts as finished, which
  // ends the loop in MoveShellBouncing.
  return {};
}

HitScanEffect::Hit HitScanEffect::GetHitType(const Ref<ShellView>& shellView, ShellElement& shellElement,
                                             const RaycastHit& hit) {
  // The point must go in before the hit is handled: HitFx places its effect on the last point, and
  // a list of one point is taken to mean that the shot went nowhere.
  _shellHitScanPositions.at(shellView).push_back(hit.point.WithY(kRayHeight));
  if (GetCharacterLayerMask().Contains(hit.collider->GetSceneObject()->Layer())) {
    // OnShellHitSomeOne reports a ricochet only through this field, which
    // ModificationsViaProcessRicochet fills. Clearing it before and taking it out after keeps one
    // hit's target from being read as another's.
    _ricochetEntity = nullptr;
    OnShellHitSomeOne(hit.collider, shellView);
    const Ref<Entity> next = std::exchange(_ricochetEntity, nullptr);
    if (const auto nextCollider = next ? next->GameObjectController->GetComponentInChildren<Collider>() : nullptr)
      return {HitScanHitType::RicochetHit, nextCollider};
    // Piercing is tried only when no ricochet target with a collider was found.
    return {ProcessPiercing(shellView) ? HitScanHitType::PiercingHit : HitScanHitType::LastHit, hit.collider};
  }
  if (!ProcessBouncing(shellView)) {
    shellElement.ShellRangeCounter = 0;
    return {HitScanHitType::LastHit, hit.collider};
  }
  // The bullet and the shell each hold a direction, and both must turn together. Heading (1, 0, 1)
  // into a wall with normal (-1, 0, 0) becomes (-1, 0, 1).
  shellElement.BulletData.Direction = shellElement.MoveDirection =
      Vector3::Reflect(shellElement.MoveDirection, hit.normal);
  return {HitScanHitType::NonLastHit, hit.collider};
}

void HitScanEffect::HitFx(const Ref<ShellView>& shellView, Vector3, Quaternion rotation) {
  // The given position is ignored: the view is moved along the points only later, so the last
  // recorded point is where the hit took place.
  ShellEffect::HitFx(shellView, _shellHitScanPositions.at(shellView).back(), rotation);
}

void HitScanEffect::HitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& shellView) {
  ShellEffect::HitSomeOne(other, shellView);
  CreateShortLineInsideAnyObjectCreation(shellView);
}

void HitScanEffect::DestroyByStatic(const Ref<ShellView>& shellView) {
  ShellEffect::DestroyByStatic(shellView);
  CreateShortLineInsideAnyObjectCreation(shellView);
}

void HitScanEffect::ModificationsViaProcessRicochet(const Ref<ShellView>& shellView, const Ref<Entity>& closest,
                                                    ShellElement& shellElement) {
  // The facing is put back after the base call, so a ricochet does not turn the view.
  const Quaternion facing = shellView->Rotation();
  ShellEffect::ModificationsViaProcessRicochet(shellView, closest, shellElement);
  shellView->GetTransform()->SetRotation(facing);
  _ricochetEntity = closest;
}

void HitScanEffect::CreateShortLineInsideAnyObjectCreation(const Ref<ShellView>& shellView) {
  std::vector<Vector3>& points = _shellHitScanPositions.at(shellView);
  // A second point means there is already a line to show. The shell must also still be listed,
  // because its element is read next.
  if (points.size() > 1 || !Shells().contains(shellView)) return;
  // A shot starting at (0, 1, 0) and heading along x gets its second point at (1.1, 1.1, 0.1).
  points.push_back(shellView->Position() + ElementOf(shellView).MoveDirection.Normalized() + kShortLineSlant);
  UpdateAim(shellView);
}

void HitScanEffect::UpdateAim(const Ref<ShellView>& shellView) {
  const std::vector<Vector3>& points = _shellHitScanPositions.at(shellView);
  if (const auto line = shellView->GetComponent<AimLineComplexBouncingView>()) return line->UpdateAim(points);
  // Hosted on the view, the run ends as the view goes back to its pool, which may hand it to the next shot before the
  // run's next point: the view goes back a while after the shot has ended, and slow frames may outlast that.
  if (shellView->IsActiveAndEnabled()) shellView->StartCoroutine(RunAlong(shellView, points));
}

// Both parameters are taken by value because the run outlives the call that starts it, and the
// stored list may be replaced in the meantime.
Task<> HitScanEffect::RunAlong(Ref<ShellView> shellView, std::vector<Vector3> points) {
  for (const Vector3 point : points) {
    shellView->GetTransform()->SetPosition(point);
    co_await NextFrame();
  }
}

}  // namespace torvane
