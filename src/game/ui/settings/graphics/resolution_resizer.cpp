/*
 * Sets the scale at which the world is drawn. A camera component recomputes it on being enabled
 * and whenever the graphics settings or the window size change, from the share that the current
 * graphics give. The device decides whether that share is clamped as a scale or worked out in
 * pixels.
 */
#include "game/ui/settings/graphics/resolution_resizer.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screen.h"
#include "game/ui/settings/graphics/custom_graphics_setup.h"
#include "game/ui/widgets/layout/square_screen_resizer.h"

namespace torvane {
namespace {

/// Keeps the world's resolution in step with the graphics settings and the window, while its camera is enabled.
class OnCameraStaticResolution : public Component {
  void OnEnable() override {
    CustomGraphicsSetup::OnGraphicsSettingsChanged().Subscribe(
        this, &OnCameraStaticResolution::CheckUserSettingsAndUpdateResolution);
    ScreenResizeChecker::OnScreenSizeChanged().Subscribe(
        this, &OnCameraStaticResolution::CheckUserSettingsAndUpdateResolution);
    CheckUserSettingsAndUpdateResolution();
  }

  void OnDisable() override {
    CustomGraphicsSetup::OnGraphicsSettingsChanged().UnsubscribeAll(this);
    ScreenResizeChecker::OnScreenSizeChanged().UnsubscribeAll(this);
  }

  void CheckUserSettingsAndUpdateResolution() {
    // Until a graphics setup is in force, the scale stays as it is.
    if (!CustomGraphicsSetup::GetCurrentGraphicsUserSetup()) return;
    ResolutionResizer::ApplyResolution(CustomGraphicsSetup::GetCurrentCustomGraphics().RenderResolution);
  }
};

TORVANE_TYPE(OnCameraStaticResolution);

}  // namespace

void ResolutionResizer::ApplyResolution(float scaleMul) {
  CustomGraphicsSetup::IsSupportDynamicResolution() ? ChangeRenderResolution(scaleMul)
                                                    : ChangeDisplayResolution(scaleMul);
}

void ResolutionResizer::ChangeRenderResolution(float scaleMul) {
  constexpr float kLargestShare = 0.8f;
  // The factor comes after the clamp, so a share of 1 gives 0.8. The safe scale must not exceed 1,
  // or the clamp's bounds would cross.
  const float scale = std::clamp(scaleMul, CustomGraphicsSetup::GetSafeScaleResolution(), 1.0f) * kLargestShare;
  QualitySettings::SetRenderScale(scale);
  const Vector2 size = Screen::Size().ToVector2() * scale;
  LogInfo("Set resolution:{:.7g} * {:.7g}", size.x, size.y);
}

void ResolutionResizer::ChangeDisplayResolution(float scaleMul) {
  const Vector2Int size = GetDisplayRenderResolution(scaleMul);
  QualitySettings::SetRenderScale(static_cast<float>(size.x) / static_cast<float>(Screen::Width()));
  LogInfo("Set resolution:{} * {}", size.x, size.y);
}

Vector2Int ResolutionResizer::GetDisplayRenderResolution(float screenPercentsResolution) {
  const Vector2 scaled = Screen::Size().ToVector2() * screenPercentsResolution;
  // At least one pixel a side, since the shorter one is a divisor below.
  Vector2Int size(std::max(ToInt(scaled.x), 1), std::max(ToInt(scaled.y), 1));
  const int safe = CustomGraphicsSetup::GetSafeRenderResolution();
  // 1920 x 1080 at 0.25 is 480 x 270; a safe resolution of 480 raises that to 853 x 480.
  if (const int shorter = std::min(size.x, size.y); shorter < safe)
    size = {size.x * safe / shorter, size.y * safe / shorter};
  // The raise can overshoot a small display: 640 x 360 would become 853 x 480, and is cut back to
  // 640 x 360.
  return {std::min(size.x, Screen::Width()), std::min(size.y, Screen::Height())};
}

}  // namespace torvane
