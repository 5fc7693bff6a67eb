/*
 * Has a camera draw into a render texture, and decides when it draws and when the texture is made,
 * freed or replaced. Awake makes the texture unless it is set to exist only while rendering, and
 * Start may then take one picture. From there SetRealtimeRender chooses the mode, while changes of
 * the screen or the graphics settings can replace the texture. GetRtSize gives the size for each
 * texture that CreateRenderTexture makes.
 */
#include "game/ui/widgets/visuals/swap_render_texture_camera.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/serial/archive.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/ui/settings/graphics/custom_graphics_setup.h"
#include "game/ui/settings/graphics/resolution_resizer.h"
#include "game/ui/widgets/layout/square_screen_resizer.h"

namespace torvane {
namespace {

Vector2Int SizeOf(const RenderTexture& texture) { return {texture.Width(), texture.Height()}; }

Vector2Int GraphicsRenderSize() {
  return ResolutionResizer::GetDisplayRenderResolution(
      CustomGraphicsSetup::GetCurrentCustomGraphics().RenderResolution);
}

}  // namespace

TORVANE_TYPE(SwapRenderTextureCamera);
TORVANE_TYPE(SwapRenderTextureCameraScalable);

void SwapRenderTextureCamera::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _camera, _textureSize, _useScreenSize, _destroyRTWithDisableRenderer,
                 _dontDisableCameraAfterCaptureFrame, _scaleRenderTextureAsGraphicsSettings,
                 _slowRealtimeRenderFpsCount);
}

void SwapRenderTextureCamera::Awake() {
  _camera->SetEnabled(false);
  if (!_destroyRTWithDisableRenderer) CreateRenderTexture();
}

void SwapRenderTextureCamera::Start() {
  if (!_destroyRTWithDisableRenderer && !_dontDisableCameraAfterCaptureFrame) CaptureFirstFrame();
  if (_useScreenSize)
    ScreenResizeChecker::OnScreenSizeChanged().Subscribe(this, &SwapRenderTextureCamera::RecreateTexture);
  if (_scaleRenderTextureAsGraphicsSettings) {
    CustomGraphicsSetup::OnGraphicsSettingsChanged().Subscribe(
        this, &SwapRenderTextureCamera::UpdateRTWithChangedGraphicsRenderScale);
  }
}

// A request, not a frame of real time: frames may pass undrawn, and a mode that was set meanwhile must stand.
void SwapRenderTextureCamera::CaptureFirstFrame() {
  // Awake makes the texture without handing it to the camera, so that happens here or in
  // SetRealtimeRender.
  _camera->targetTexture = _outputRT;
  _camera->Render();
}

Vector2Int SwapRenderTextureCamera::GetRtSize() {
  // The size asked for comes first, then the graphics settings' size, then the screen's or the
  // serialized one.
  if (_tempRtSize) return *_tempRtSize;
  if (_useScreenSize) _textureSize = Screen::Size();
  return _scaleRenderTextureAsGraphicsSettings ? GraphicsRenderSize() : _textureSize;
}

void SwapRenderTextureCamera::CreateRenderTexture() {
  // With a 512x512 texture and 1024x1024 asked for, the old one is dropped here and a new one made
  // below. Without _destroyRTWithDisableRenderer the present texture stays.
  if (_outputRT && _tempRtSize && _destroyRTWithDisableRenderer && *_tempRtSize != SizeOf(*_outputRT))
    _outputRT = nullptr;
  if (_outputRT) return;
  const Vector2Int size = GetRtSize();
  _outputRT = Helpers::GetSupportedRenderTextureFormat(size.x, size.y);
  // The field is set before the event, so a listener that calls GetRenderTexture gets the new
  // texture.
  OnCreateRenderTexture.Raise(_outputRT);
}

void SwapRenderTextureCamera::SetRealtimeRender(RealtimeRenderType renderType) {
  // Cancelled first, or an earlier slow loop would go on drawing beside the new mode.
  _renderCameraRoutine.Cancel();
  _camera->SetEnabled(renderType == RealtimeRenderType::Realtime);
  if (renderType != RealtimeRenderType::NoRealtime) {
    CreateRenderTexture();
  } else if (_outputRT && _destroyRTWithDisableRenderer && !KeepTempRT) {
    // The field is emptied along with the release, so the camera gets null below and not a freed
    // texture.
    std::exchange(_outputRT, nullptr)->Release();
  }
  _camera->targetTexture = _outputRT;
  if (renderType == RealtimeRenderType::SlowRealtime) _renderCameraRoutine = StartCoroutine(RenderCameraRoutine());
}

Task<> SwapRenderTextureCamera::RenderCameraRoutine() {
  while (true) {
    _camera->Render();
    // A count of 30 waits about 33 ms; zero or less is taken as 1, which avoids a division by
    // zero. The loop ends only when it is cancelled.
    co_await DelayRealtime(1.0f / static_cast<float>(std::max(_slowRealtimeRenderFpsCount, 1)));
  }
}

void SwapRenderTextureCamera::SetNewRenderTextureDimension(Vector2Int textureDimension) {
  // A refused size leaves the earlier one in force.
  if (textureDimension.x < 1 || textureDimension.y < 1) {
    return LogError("[RT SIZE] Can't set rt size : ({}, {})", textureDimension.x, textureDimension.y);
  }
  _tempRtSize = textureDimension;
}

void SwapRenderTextureCamera::RecreateTexture() {
  if (!_outputRT) return;
  std::exchange(_outputRT, nullptr)->Release();
  CreateRenderTexture();
  // Fills the new texture and points the camera at it, which a running realtime mode then goes on
  // using.
  CaptureFirstFrame();
}

void SwapRenderTextureCamera::UpdateRTWithChangedGraphicsRenderScale() {
  // An unset size never equals the settings' size, so it goes on to recreate. A differing size
  // that was asked for is forgotten here.
  if (_tempRtSize == GraphicsRenderSize()) return;
  _tempRtSize.reset();
  RecreateTexture();
}

void SwapRenderTextureCameraScalable::Describe(Archive& archive) {
  SwapRenderTextureCamera::Describe(archive);
  TORVANE_FIELDS(archive, _scaleByWidth, _referenceSize);
}

void SwapRenderTextureCameraScalable::Awake() {
  const Vector2 screen = Screen::Size().ToVector2();
  // One factor for both sides keeps the texture's shape: 512x512 on a screen 1440 wide, against
  // 1080, gives about 683 a side.
  const Vector2 size =
      _textureSize.ToVector2() * (_scaleByWidth ? screen.x / _referenceSize.x : screen.y / _referenceSize.y);
  _outputRT = Helpers::GetSupportedRenderTextureFormat(ToInt(size.x), ToInt(size.y));
  _camera->targetTexture = _outputRT;
}

}  // namespace torvane
