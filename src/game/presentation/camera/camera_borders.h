#pragma once

#include "engine/base/maths.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/prelude.h"

namespace engine {
class VirtualCamera;
}  // namespace engine

namespace torvane {

class CameraSettingsConfig;
class GameMultiCamera;

/// Fits the box that confines the game camera to the room, and slides it a little sideways with the hero.
class CameraBorders : public Component {
 public:
  void Describe(Archive& archive) override;

  void OnInjected() override;
  /// `xAxisDelta` is half the room's width.
  void UpdateBorderPositions(Vector3 minLeft, Vector3 topRight, float height, float xAxisDelta);
  void SetBorders(Ref<Transform> border1, Ref<Transform> border2);
  void SetColliderSize();
  void ClampCamera();
  /// Makes room for a presentation, until `StartFadeToTargetHeight`.
  void SetMaximumHeight();
  void StartFadeToTargetHeight();

  const Ref<Transform>& Border1() const { return _border1; }
  const Ref<Transform>& Border2() const { return _border2; }
  const Ref<Transform>& GetCollider() const { return _colliderTransform; }

 private:
  void Awake() override;
  void FixedUpdate() override { ClampCamera(); }

  Inject<CameraSettingsConfig> _cameraSettingsConfig;
  Inject<GameMultiCamera> _gameMultiCamera;
  Ref<VirtualCamera> _virtualCamera;
  Ref<Transform> _border1;
  Ref<Transform> _border2;
  Ref<Transform> _colliderTransform;
  /// Half the box's height.
  float _height = 100;
  float _maximumHeight = 30;
  float _timeToSetTargetHeight = 3;
  float _capturedHeight = 0;
  float _borderXAxisStartPosition = 0;
  float _playerXAxisStartPosition = 0;
  /// Extra sideways reach of the box beyond the edge's own; every room starts it at nothing.
  float _borderXAxisDelta = 0;
  float _playerXAxisDelta = 0;
  Tween _previousBlendHeight;
};

}  // namespace torvane
