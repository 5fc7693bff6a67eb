#include "engine/render/display.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

namespace engine {
namespace {

// The context outlives every application, so GPU objects may be freed in any order.
SDL_Window* window = nullptr;
bool visible = false;
GpuInfo info;

// A window destroyed by another program (`xdotool windowclose`, say) brings no event that SDL passes on: SDL goes on
// asking the server about it, and Xlib's own handler of the errors that come back ends the process. An error that names
// the window as gone (a bad window, or a bad drawable where a request takes any) only tells that, which is a close;
// every other error, about the window or not, goes on to that handler. A hidden window's frames ask the server nothing,
// so the server's own notice of the destruction, which SDL hands on as a system event, tells it too.
Window x11Window = 0;
XErrorHandler otherErrors = nullptr;
bool destroyed = false;

bool TellsTheWindowGone(const XErrorEvent& error) {
  return error.resourceid == x11Window && (error.error_code == BadWindow || error.error_code == BadDrawable);
}

int OnXError(::Display* server, XErrorEvent* error) {
  if (!TellsTheWindowGone(*error)) return otherErrors ? otherErrors(server, error) : 0;
  destroyed = true;
  return 0;
}

int WatchForDestruction(void*, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT || event->syswm.msg->subsystem != SDL_SYSWM_X11) return 1;
  const XEvent& notice = event->syswm.msg->msg.x11.event;
  if (notice.type == DestroyNotify && notice.xdestroywindow.window == x11Window) destroyed = true;
  return 1;
}

void NoticeDestruction() {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return;
  x11Window = wm.info.x11.window;
  otherErrors = XSetErrorHandler(OnXError);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  SDL_AddEventWatch(WatchForDestruction, nullptr);
}

[[noreturn]] void Fail(std::string_view problem) {
  const std::string message = fmt::format("{} ({})", problem, SDL_GetError());
  if (window) SDL_DestroyWindow(std::exchange(window, nullptr));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  throw DisplayError(message);
}

void StartVideo() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Without a driver GLX ends the process, where EGL fails in a way that can be reported.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  SDL_setenv("EGL_LOG_LEVEL", "fatal", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("there is no usable display");
}

std::string GlText(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text ? reinterpret_cast<const char*>(text) : "";
}

void CreateContext(const std::string& title, Vector2Int size, Uint32 flags) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
    SDL_GL_SetAttribute(channel, 8);
  }
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                            SDL_WINDOW_OPENGL | flags);
  if (!window || !SDL_GL_CreateContext(window)) Fail("OpenGL ES 3.0 is not available");

  info = {GlText(GL_VENDOR), GlText(GL_RENDERER), GlText(GL_VERSION)};
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &info.maxTextureSize);
  info.isSoftware = info.name.starts_with("llvmpipe") || info.name.starts_with("softpipe");
}

/// The largest size of the shape of `size` that fits in `room`, or `size` where it fits already.
Vector2Int ShrunkToFit(Vector2Int size, Vector2Int room) {
  if (size.x <= room.x && size.y <= room.y) return size;
  const double scale = std::min(static_cast<double>(room.x) / size.x, static_cast<double>(room.y) / size.y);
  return {std::max(Display::SmallestWindow.x, static_cast<int>(size.x * scale)),
          std::max(Display::SmallestWindow.y, static_cast<int>(size.y * scale))};
}

/// The frame that a window manager puts round the window: it tells it a moment after the window shows, or never where
/// none runs.
struct Frame {
  int top = 0, left = 0, bottom = 0, right = 0;
};

Frame AwaitFrame() {
  constexpr int kLongestWaitMilliseconds = 250, kStepMilliseconds = 10;
  Frame frame;
  for (int waited = 0; waited < kLongestWaitMilliseconds; waited += kStepMilliseconds) {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return {};
    if (frame.top > 0 || frame.left > 0 || frame.bottom > 0 || frame.right > 0) return frame;
    SDL_Delay(kStepMilliseconds);
  }
  return frame;
}

void ShrinkToScreen() {
  SDL_Rect free;
  if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &free) != 0) return;
  Vector2Int size;
  SDL_GetWindowSize(window, &size.x, &size.y);
  // Only a window larger than the screen itself waits for its frame: one that fits keeps its size.
  if (ShrunkToFit(size, {free.w, free.h}) == size) return;
  const Frame frame = AwaitFrame();
  const Vector2Int room{free.w - frame.left - frame.right, free.h - frame.top - frame.bottom};
  const Vector2Int fitted = ShrunkToFit(size, room);
  SDL_SetWindowSize(window, fitted.x, fitted.y);
  // The position is the picture's, inside the frame.
  SDL_SetWindowPosition(window, free.x + frame.left + (room.x - fitted.x) / 2,
                        free.y + frame.top + (room.y - fitted.y) / 2);
}

}  // namespace

void Display::OpenWindow(const std::string& title, Vector2Int size, WindowFit fit) {
  // Wayland's library prints complaints of its own if it is tried outside a Wayland session.
  if (!SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  StartVideo();
  // With no display SDL falls back to a driver that shows nothing, which is right only if it was asked for.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    SDL_SetError("neither X11 nor Wayland answers");
    Fail("there is no usable display");
  }
  CreateContext(title, size, SDL_WINDOW_RESIZABLE);
  SDL_SetWindowMinimumSize(window, Display::SmallestWindow.x, Display::SmallestWindow.y);
  if (fit == WindowFit::ShrinkToScreen) ShrinkToScreen();
  SDL_GL_SetSwapInterval(info.isSoftware ? 0 : 1);
  NoticeDestruction();
  visible = true;
}

void Display::EnsureContext() {
  if (window) return;
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  StartVideo();
  CreateContext("", Vector2Int::One, SDL_WINDOW_HIDDEN);
}

bool Display::HasWindow() { return visible; }

int Display::RefreshRate() {
  constexpr int kUsualRate = 60;
  SDL_DisplayMode mode{};
  if (visible) SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode);
  return mode.refresh_rate > 0 ? mode.refresh_rate : kUsualRate;
}

Vector2Int Display::WindowSize() {
  Vector2Int size;
  if (visible) SDL_GL_GetDrawableSize(window, &size.x, &size.y);
  return size;
}

bool Display::IsWindowDestroyed() { return destroyed; }

void Display::SwapWindow() {
  if (!destroyed) SDL_GL_SwapWindow(window);
}
const GpuInfo& Display::Info() { return info; }

}  // namespace engine
