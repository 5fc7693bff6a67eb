// Passes what happens to the window on to Input and to the application.

#include <SDL.h>

#include "engine/app/application.h"
#include "engine/app/frame.h"
#include "engine/base/per_app.h"
#include "engine/input/device.h"
#include "engine/input/input.h"
#include "engine/input/mouse_button.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

// 0 stands here because its scancode follows that of 9, outside the run from 1 to 9 that KeyAt
// reckons with. Both Enter keys give Return.
constexpr std::pair<SDL_Scancode, KeyCode> kNamedKeys[] = {
    {SDL_SCANCODE_0, KeyCode::Alpha0},       {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_RETURN, KeyCode::Return},  {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},  {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_DELETE, KeyCode::Delete},  {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_HOME, KeyCode::Home},      {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow}, {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_UP, KeyCode::UpArrow},     {SDL_SCANCODE_DOWN, KeyCode::DownArrow}};

/// By position, so that WASD is the same four keys in every layout.
std::optional<KeyCode> KeyAt(SDL_Scancode code) {
  // Both enums hold the letters, and 1 to 9, in the same order, so the distance carries over:
  // SDL_SCANCODE_D lies 3 past SDL_SCANCODE_A and gives KeyCode::D.
  const auto after = [&](KeyCode first, SDL_Scancode firstCode) {
    return static_cast<KeyCode>(static_cast<int>(first) + (code - firstCode));
  };
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return after(KeyCode::A, SDL_SCANCODE_A);
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return after(KeyCode::Alpha1, SDL_SCANCODE_1);
  for (const auto& [scancode, key] : kNamedKeys) {
    if (scancode == code) return key;
  }
  return std::nullopt;
}

/// What the layout prints on a letter or digit key; empty for the others, which lie in one place in every layout.
std::optional<KeyCode> SymbolOf(SDL_Keycode symbol) {
  // SDL's codes for these are their ASCII characters, so the cast to char below loses nothing. On
  // a French keyboard the key at Q's place gives KeyCode::A here, while KeyAt gives KeyCode::Q.
  const bool isLetterOrDigit = (symbol >= SDLK_a && symbol <= SDLK_z) || (symbol >= SDLK_0 && symbol <= SDLK_9);
  return isLetterOrDigit ? FindKey(std::string(1, static_cast<char>(symbol))) : std::nullopt;
}

/// From shares of the window, measured from its top left.
Vector2 ToScreen(float x, float y) { return Vector2(x, 1 - y) * Screen::Size().ToVector2(); }

PerApp<MouseButton> leftButton;

void PostMouse(Uint32 windowId, Uint32 device, TouchPhase phase, int x, int y) {
  // SDL also makes mouse events out of touches on a screen. Those fingers already arrive through
  // PostFinger and would count twice.
  if (device == SDL_TOUCH_MOUSEID) return;
  int width = Screen::Width();
  int height = Screen::Height();
  // The mouse is measured in the window's own size, which may differ from the screen's; the
  // screen's size stands in where the window is not found.
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &width, &height);
  // The half aims at the pixel's centre. In an 800 by 600 window over a 1600 by 1200 screen, pixel
  // (0, 0) becomes (1, 1199), since Input counts y from the bottom.
  const Vector2 position = ToScreen((x + 0.5f) / width, (y + 0.5f) / height);
  if (phase == TouchPhase::Began) return leftButton->Press(position);
  if (phase == TouchPhase::Ended) return leftButton->Release(position);
  Input::PostTouch(MouseButton::kFinger, phase, position);
}

/// A screen's fingers come after the mouse's, numbered by the low bits of the device's own ids, which may be any 64-bit
/// number.
int FingerOf(const SDL_TouchFingerEvent& finger) {
  constexpr SDL_FingerID kKeptBits = 0xFFFF;
  // The low 16 bits plus 1 give 1 to 65536, never the mouse's 0: an id of 0x10005 becomes finger
  // 6.
  return static_cast<int>(finger.fingerId & kKeptBits) + MouseButton::kFinger + 1;
}

void PostFinger(const SDL_TouchFingerEvent& finger, TouchPhase phase) {
  // Touchpads are left out: their fingers are not places on the screen, and the pointer that they
  // move comes as mouse events.
  if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
  Input::PostTouch(FingerOf(finger), phase, ToScreen(finger.x, finger.y));
}

void PostKey(const SDL_KeyboardEvent& event) {
  const bool down = event.state == SDL_PRESSED;
  // Ctrl+V, by the layout's V, becomes the clipboard's text, and the press of V is not posted. Its
  // release still is, and Input ignores the release of a key that it does not hold.
  if (down && event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL)) {
    Input::PostText(Device::Clipboard());
  } else if (const std::optional<KeyCode> key = KeyAt(event.keysym.scancode)) {
    const SDL_Keymod held = static_cast<SDL_Keymod>(event.keysym.mod);
    Input::PostKey(*key, down ? KeyPhase::Down : KeyPhase::Up,
                   {.control = (held & KMOD_CTRL) != 0, .shift = (held & KMOD_SHIFT) != 0}, SymbolOf(event.keysym.sym));
  }
}

/// What of the window can be seen: a minimised one may still be mapped, and a hidden one (unmapped, as on another
/// desktop) need not be minimised.
struct WindowSight {
  bool minimised = false;
  bool hidden = false;
};
PerApp<WindowSight> sight;

void OnWindowChange(const SDL_WindowEvent& event) {
  Application& application = Application::Current();
  switch (event.event) {
    // The focus cases return early, since the focus does not change whether the window can be
    // seen.
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Input::PostFocusLost();
      return application.SetFocused(false);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      leftButton->FocusGained((SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0);
      return application.SetFocused(true);
    case SDL_WINDOWEVENT_MINIMIZED:
      sight->minimised = true;
      application.SetPaused(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      sight->minimised = false;
      application.SetPaused(false);
      break;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_SHOWN:
      // Hiding only affects what is shown, while minimising also pauses the application.
      sight->hidden = event.event == SDL_WINDOWEVENT_HIDDEN;
      break;
    default:
      return;
  }
  // Both must be clear: a window that was minimised and also hidden stays unshown after a restore,
  // until SDL_WINDOWEVENT_SHOWN comes too.
  application.SetShown(!sight->minimised && !sight->hidden);
}

void PostWindowEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      return PostMouse(event.button.windowID, event.button.which,
                       event.button.state == SDL_PRESSED ? TouchPhase::Began : TouchPhase::Ended, event.button.x,
                       event.button.y);
    case SDL_MOUSEMOTION:
      return PostMouse(event.motion.windowID, event.motion.which, TouchPhase::Moved, event.motion.x, event.motion.y);
    case SDL_MOUSEWHEEL:
      return Input::PostScroll(event.wheel.preciseY);
    case SDL_FINGERDOWN:
      return PostFinger(event.tfinger, TouchPhase::Began);
    case SDL_FINGERMOTION:
      return PostFinger(event.tfinger, TouchPhase::Moved);
    case SDL_FINGERUP:
      return PostFinger(event.tfinger, TouchPhase::Ended);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return PostKey(event.key);
    case SDL_TEXTINPUT:
      // Shares the queue with the keys, so Keystrokes keeps text and keys such as Backspace in the
      // order typed.
      return Input::PostText(event.text.text);
    case SDL_WINDOWEVENT:
      return OnWindowChange(event.window);
    case SDL_APP_LOWMEMORY:
      return Application::Current().LowMemory.Raise();
    case SDL_QUIT:
      return Application::RequestQuit();
  }
}

void PollWindow() {
  if (!Display::HasWindow()) return;
  // Takes all that SDL has waiting at once; Input then spreads a press and a release that came
  // together over separate frames.
  for (SDL_Event event; SDL_PollEvent(&event);) PostWindowEvent(event);
  if (Display::IsWindowDestroyed()) Application::RequestQuit();
}

TORVANE_FRAME_STEP(FramePhase::Input, -10, PollWindow);

}  // namespace
}  // namespace engine
