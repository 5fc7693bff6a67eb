#pragma once

#include "engine/scene/component.h"
#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace engine {
class Camera;
class RenderTexture;
}  // namespace engine

namespace torvane {

enum class RealtimeRenderType { NoRealtime = 0, SlowRealtime = 1, Realtime = 2 };
TORVANE_ENUM(RealtimeRenderType, NoRealtime, SlowRealtime, Realtime);

/// Owns the texture through which a 3D scene shows in the UI, and has its camera draw into it never, some times a
/// second, or every frame. Unless told otherwise it begins with one picture, and then rests.
class SwapRenderTextureCamera : public Component {
 public:
  void Describe(Archive& archive) override;

  const Shared<RenderTexture>& GetRenderTexture() const { return _outputRT; }
  const Ref<Camera>& GetCamera() const { return _camera; }
  void SetRealtimeRender(RealtimeRenderType renderType);
  /// Overrides every other size, from the next texture on.
  void SetNewRenderTextureDimension(Vector2Int textureDimension);
  /// Only if there is none, or one of another size than was asked for.
  void CreateRenderTexture();
  Vector2Int GetRtSize();

  /// Keeps the texture while the camera rests, even if it is set to free it.
  bool KeepTempRT = false;
  /// Whoever shows the texture listens: a change of the window's size makes a new one.
  Event<const Shared<RenderTexture>&> OnCreateRenderTexture;

 protected:
  void Awake() override;
  void Start() override;

  Ref<Camera> _camera;
  Vector2Int _textureSize{512, 512};
  Shared<RenderTexture> _outputRT;

 private:
  Task<> RenderCameraRoutine();
  void CaptureFirstFrame();
  void RecreateTexture();
  void UpdateRTWithChangedGraphicsRenderScale();

  bool _useScreenSize = true;
  bool _destroyRTWithDisableRenderer = false;
  bool _dontDisableCameraAfterCaptureFrame = false;
  bool _scaleRenderTextureAsGraphicsSettings = false;
  int _slowRealtimeRenderFpsCount = 30;
  std::optional<Vector2Int> _tempRtSize;
  Task<> _renderCameraRoutine;
};

/// One whose texture has a size that follows the screen's against a reference size.
class SwapRenderTextureCameraScalable : public SwapRenderTextureCamera {
 public:
  void Describe(Archive& archive) override;

 protected:
  void Awake() override;

 private:
  bool _scaleByWidth = true;
  Vector2 _referenceSize{1080, 1920};
};

}  // namespace torvane
