#include "game/ui/map/scene/map_scene_camera_mover.h"

#include <algorithm>

#include "engine/animation/spline_path.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/ui/map/scene/map_materials.h"
#include "game/ui/map/scene/map_scene_references.h"

namespace torvane {
namespace {

/// A gaze this near the border is held on it.
constexpr float kBorderGrip = 5;
/// In world units, the longest step of the camera between two looks at what must stay in sight: a marker's width.
constexpr float kLongestKeptStep = 0.5f;

Vector3 ClosestPoint(const SplinePath& path, Vector3 point) {
  return path.EvaluatePosition(path.FindClosestPoint(point));
}

}  // namespace

void MapSceneCameraMover::OnDrag(Vector2 delta) {
  StopGlide();
  MoveCamera(delta * -CameraMoveSpeed);
}

void MapSceneCameraMover::OnEndDrag(Vector2 delta) {
  const float speed = delta.Magnitude() * CameraMoveSpeed;
  const Vector2 direction = -delta.Normalized();
  // A glide ends where what must stay in sight stops it, and where a window of another shape has laid a button or the
  // name over the hero: the map pans freely out from under them only under the finger. Gliding on, it would be carried
  // freely along the rest of its way, chapters down the road from him.
  _glideStopped = false;
  _acceleratedCameraMoveWithLastDrag =
      Tweens::Value(this, speed, 0.0f, speed / EndDragCameraAcceleration, [this, direction](float step) {
        if (!_glideStopped && _hiddenDepth && _hiddenDepth() > 0) _glideStopped = true;
        if (!_glideStopped) _glideStopped = !MoveCamera(direction * step);
      }).SetEase(EndDragCameraEase);
}

bool MapSceneCameraMover::MoveCamera(Vector2 inputOffset) {
  if (!_sceneReferences) return false;
  const bool moved = MoveCameraWithBorder({inputOffset.x, 0, inputOffset.y});
  _sceneReferences->RenderInRealtime();
  return moved;
}

bool MapSceneCameraMover::MoveCameraWithBorder(Vector3 moveOffset) {
  if (!_hiddenDepth || moveOffset == Vector3::Zero) {
    _sceneReferences->Camera->GetTransform()->SetPosition(GetNewCameraPositionWithOffset(moveOffset));
    return true;
  }
  // In steps short enough that a quick flick leaps over no button whole.
  const int steps = std::max(1, CeilToInt(moveOffset.Magnitude() / kLongestKeptStep));
  for (int step = 0; step < steps; ++step) {
    if (!StepKeepingInSight(moveOffset / static_cast<float>(steps))) return false;
  }
  return true;
}

bool MapSceneCameraMover::StepKeepingInSight(Vector3 step) {
  // The whole step, else its part across or along, whichever keeps what must stay in sight clear. Once under, as a
  // window of another shape may put it, the map pans freely until it comes out.
  const Ref<Transform> camera = _sceneReferences->Camera->GetTransform();
  const Vector3 start = camera->Position();
  const bool wasUnder = _hiddenDepth() > 0;
  for (const Vector3 part : {step, Vector3(step.x, 0, 0), Vector3(0, 0, step.z)}) {
    if (part == Vector3::Zero) continue;
    camera->SetPosition(GetNewCameraPositionWithOffset(part));
    if (wasUnder || _hiddenDepth() <= 0) return true;
    camera->SetPosition(start);
  }
  return false;
}

Vector3 MapSceneCameraMover::GetNewCameraPositionWithOffset(Vector3 moveOffset) const {
  const Transform& camera = *_sceneReferences->Camera->GetTransform();
  const Vector3 candidate = camera.Position() + Quaternion::Euler(0, camera.EulerAngles().y, 0) * moveOffset;
  const auto ground =
      Physics::Raycast(candidate, camera.Forward(), Infinity, int64_t{1} << MapSceneExtension::MapLayer());
  if (!ground) return camera.Position();
  return KeepOnIsland(ground->point) - camera.Forward() * _sceneReferences->CameraHeight;
}

Vector3 MapSceneCameraMover::KeepOnIsland(Vector3 ground) const {
  const Vector3 flat{ground.x, 0, ground.z};
  const Vector3 border = ClosestPoint(*_sceneReferences->IslandCameraBorder.BorderPath, flat);
  const Vector3 toBorder = border - flat;
  const Vector3 toInside = ClosestPoint(*_sceneReferences->IslandCameraBorder.InnerPath, flat) - flat;

  // From outside, the border lies on the way in.
  const bool isOutside = Vector3::Dot(toInside, toBorder) > 0 &&
                         (toBorder.Magnitude() < toInside.Magnitude() || toBorder.Magnitude() < kBorderGrip);
  return isOutside ? Vector3(border.x, ground.y, border.z) : ground;
}

}  // namespace torvane
