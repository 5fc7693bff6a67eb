#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/maths/vector.h"

namespace engine {

// clang-format off
enum class KeyCode {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, Delete, Tab, Home, End, LeftArrow, RightArrow, UpArrow, DownArrow,
};
// clang-format on

/// A key by a letter, a digit or a name such as "space", "escape" or "left", in any case.
std::optional<KeyCode> FindKey(std::string_view name);

/// Held with a key when it went down.
struct KeyModifiers {
  bool control = false;
  bool shift = false;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
/// What a posted key did.
enum class KeyPhase { Down, Up };

/// One finger in this frame. Positions are screen pixels from the bottom left.
struct Touch {
  int fingerId = 0;
  Vector2 position{};
  Vector2 deltaPosition{};
  TouchPhase phase = TouchPhase::Began;

  bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// What the player is doing in this frame. The mouse is finger 0.
///
/// The window and the driver post what happens, and it shows from the next frame on. A press and its release never
/// share a frame, so the shortest tap is seen.
class Input {
 public:
  static const std::vector<Touch>& Touches();
  static int TouchCount();
  /// While off, a second finger is ignored.
  static void SetMultiTouchEnabled(bool enabled);

  /// Where the mouse or the last touch is.
  static Vector2 MousePosition();
  static bool GetMouseButtonDown();
  static bool GetMouseButtonUp();
  /// Notches of the wheel, up being positive.
  static float ScrollDelta();

  /// Keys read as not held while a text field takes the typing.
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  /// As `GetKeyDown`, but true for its first caller only in a frame: for a key that acts on one thing at a time.
  static bool TakeKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  /// A key or a touch went down in this frame; a key typed into a text field is none.
  static bool AnyKeyDown();
  /// "Horizontal" or "Vertical": -1, 0 or 1, from WASD and the arrows.
  static float GetAxis(std::string_view axis);
  /// Both axes at once: x is "Horizontal", y "Vertical".
  static Vector2 Axes() { return {GetAxis("Horizontal"), GetAxis("Vertical")}; }

  /// A piece of typing: some text, or else a key that went down or repeated.
  struct Keystroke {
    std::string text;
    /// Where the key lies, as WASD is read.
    KeyCode key = KeyCode::Space;
    /// What the keyboard's layout prints on it, as a shortcut such as ctrl+A is read.
    KeyCode symbol = KeyCode::Space;
    KeyModifiers modifiers;
  };
  /// This frame's typing, in order.
  static const std::vector<Keystroke>& Keystrokes();
  static void SetTextEntry(bool active);

  static void PostTouch(int fingerId, TouchPhase phase, Vector2 position);
  /// `symbol` is what the layout prints on the key, where that differs from the key at its place.
  static void PostKey(KeyCode key, KeyPhase phase, KeyModifiers modifiers = {}, std::optional<KeyCode> symbol = {});
  static void PostText(std::string text);
  static void PostScroll(float notches);
  /// Lets go of every key and cancels every touch.
  static void PostFocusLost();
};

}  // namespace engine
