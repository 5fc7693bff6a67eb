/*
 * Runs each frame's picture from the window's size to its presentation. Before input, the screen
 * takes the window's size; drawing then begins by binding an off-screen target of that size, and
 * ends by copying it to the window. Without a window the picture just stays in the target, where
 * Screenshot reads it.
 */
#include "engine/render/graphics.h"

#include "engine/app/application.h"
#include "engine/app/frame.h"
#include "engine/base/per_app.h"
#include "engine/render/display.h"
#include "engine/render/gpu/gpu_target.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

constexpr int kBeforeInput = -100;
constexpr uint32_t kOpaqueAlpha = 0xff000000;

PerApp<GpuTarget> screenTarget;

void FollowWindowSize() {
  if (Display::HasWindow()) Screen::SetSize(Display::WindowSize());
}

void BeginPicture() {
  Display::EnsureContext();
  // Called every frame, but it drops the old picture only when the size has changed.
  screenTarget->Configure(Screen::Size());
  screenTarget->Bind();
}

void PresentPicture() {
  if (!Display::HasWindow()) return;
  screenTarget->CopyToWindow(Display::WindowSize());
  Display::SwapWindow();
}

TORVANE_FRAME_STEP(FramePhase::Startup, kBeforeInput, FollowWindowSize);
TORVANE_FRAME_STEP(FramePhase::Input, kBeforeInput, FollowWindowSize);
TORVANE_FRAME_STEP(FramePhase::Draw, DrawOrder::Begin, BeginPicture);
TORVANE_FRAME_STEP(FramePhase::Draw, DrawOrder::Present, PresentPicture);

}  // namespace

Bitmap Graphics::Screenshot() {
  Display::EnsureContext();
  Application::Current().Draw();
  Bitmap picture = screenTarget->ReadPixels();
  // Blending can leave alpha below 1 in the picture, so it is forced to full: 0x80112233 becomes
  // 0xff112233.
  for (uint32_t& pixel : picture.pixels) pixel |= kOpaqueAlpha;
  return picture;
}

GpuTarget& Graphics::ScreenTarget() { return *screenTarget; }

}  // namespace engine
