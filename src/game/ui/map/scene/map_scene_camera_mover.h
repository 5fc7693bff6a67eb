#pragma once

#include "engine/base/maths.h"
#include "engine/tween/tween.h"
#include "game/prelude.h"

namespace torvane {

class MapChapterScreenSceneReferences;

/// Pans the map under the finger, lets it glide on afterwards, and keeps the camera's gaze on the island.
class MapSceneCameraMover : public Object {
 public:
  /// World units for each canvas pixel.
  static constexpr float CameraMoveSpeed = 0.035f;
  static constexpr Ease EndDragCameraEase = Ease::OutQuad;
  static constexpr float EndDragCameraAcceleration = 2.5f;

  explicit MapSceneCameraMover(Ref<MapChapterScreenSceneReferences> sceneReferences)
      : _sceneReferences(std::move(sceneReferences)) {}

  void OnDrag(Vector2 delta);
  void OnEndDrag(Vector2 delta);
  void StopGlide() { _acceleratedCameraMoveWithLastDrag.Kill(); }
  /// Along the ground, relative to the camera's heading. A zero offset only fits the camera to the border. False where
  /// what must stay in sight stopped it short.
  bool MoveCamera(Vector2 inputOffset);
  /// How far what must stay in sight has gone under the page's buttons, where the camera now is: 0 while it is clear.
  /// A drag or a glide that would take it under stops short, sliding along the other way if that keeps it clear.
  void SetHiddenDepth(Action<float()> hiddenDepth) { _hiddenDepth = std::move(hiddenDepth); }

 private:
  /// False where it stopped short.
  bool MoveCameraWithBorder(Vector3 moveOffset);
  /// False where it stopped, having kept what must stay in sight clear.
  bool StepKeepingInSight(Vector3 step);
  Vector3 GetNewCameraPositionWithOffset(Vector3 moveOffset) const;
  Vector3 KeepOnIsland(Vector3 ground) const;

  Ref<MapChapterScreenSceneReferences> _sceneReferences;
  Tween _acceleratedCameraMoveWithLastDrag;
  /// Whether the glide has met what must stay in sight, and moves the map no more.
  bool _glideStopped = false;
  Action<float()> _hiddenDepth;
};

}  // namespace torvane
