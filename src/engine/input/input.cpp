/*
 * Turns posted events into the state that a game reads during a frame. The Post calls only store
 * what happened; ReadPostedInput, a step of the input phase, has BeginFrame clear the last frame's
 * changes and apply the queue from its front. It stops at the first event whose Apply answers
 * false, so that event and all behind it keep their order and wait for the next frame. The queries
 * then read this shared state.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <bitset>

#include "engine/app/frame.h"
#include "engine/base/per_app.h"
#include "engine/base/strings.h"

namespace engine {
namespace {

using KeySet = std::bitset<static_cast<size_t>(KeyCode::DownArrow) + 1>;

constexpr std::pair<std::string_view, KeyCode> kKeyNames[] = {
    {"space", KeyCode::Space},    {"return", KeyCode::Return},    {"enter", KeyCode::Return},
    {"escape", KeyCode::Escape},  {"delete", KeyCode::Delete},    {"backspace", KeyCode::Backspace},
    {"tab", KeyCode::Tab},        {"home", KeyCode::Home},        {"end", KeyCode::End},
    {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow}, {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow}};

struct KeyChange {
  KeyCode key;
  bool down;
  KeyModifiers modifiers;
  KeyCode symbol;
};
struct FocusLoss {};
using PostedEvent = std::variant<Touch, KeyChange, std::string, FocusLoss>;

/// Each `Apply` answers false when its event must wait for the next frame.
struct InputState {
  void BeginFrame() {
    std::erase_if(touches, [](const Touch& touch) { return touch.IsOver(); });
    // Whatever is left was already down: it keeps its finger and position, and reads as Stationary
    // until a new event says otherwise. Touches that were over have had their one frame and are
    // gone.
    for (Touch& touch : touches) touch = {touch.fingerId, touch.position, Vector2::Zero, TouchPhase::Stationary};
    pressed.reset();
    released.reset();
    taken.reset();
    keystrokes.clear();
    // Scroll is summed outside the queue, so a waiting event does not hold it back: posts of 1 and
    // 0.5 show as 1.5 for one frame.
    scroll = std::exchange(postedScroll, 0);
    const auto apply = [this](const auto& event) { return Apply(event); };
    while (!posted.empty() && std::visit(apply, posted.front())) posted.pop_front();
  }

  // A finger that began or ended in this frame takes no further event. A tap posted all at once
  // shows Began in frame 1 and Ended in frame 2, and is gone in frame 3.
  bool Apply(const Touch& event) {
    const auto touch = std::ranges::find(touches, event.fingerId, &Touch::fingerId);
    if (touch == touches.end()) {
      // A finger that is not down can only begin; the mouse moving with no button held just
      // updates mousePosition.
      if (event.phase == TouchPhase::Began && (multiTouch || touches.empty())) touches.push_back(event);
    } else if (touch->phase == TouchPhase::Began || touch->IsOver()) {
      return false;
    } else if (event.phase != TouchPhase::Began) {
      // The moves of one frame add up: going from x 10 to 14 to 19 gives a delta of 9 and the last
      // position.
      touch->deltaPosition += event.position - touch->position;
      touch->position = event.position;
      touch->phase = event.phase;
    }
    mousePosition = event.position;
    return true;
  }

  bool Apply(const KeyChange& event) {
    const auto key = static_cast<size_t>(event.key);
    // A key's second change waits for a frame of its own, so that a game that asks each frame sees both. A text field
    // reads the keystrokes in their order and no key's state: there, quick Backspaces and the letters after them are
    // typed at once, rather than each holding up all that come after it by two frames.
    if ((pressed[key] || released[key]) && !textEntry) return false;
    if (event.down) keystrokes.push_back({.key = event.key, .symbol = event.symbol, .modifiers = event.modifiers});
    // An auto-repeating key is already held, so its repeat adds a keystroke but no press. In the
    // same way, the release of a key that is not held sets nothing.
    if (held[key] != event.down) (event.down ? pressed : released).set(key);
    held[key] = event.down;
    return true;
  }

  bool Apply(const std::string& text) {
    if (!text.empty()) keystrokes.push_back({.text = text});
    return true;
  }

  bool Apply(FocusLoss) {
    // Waits while a press of this frame is still to be seen. In the next frame pressed is empty
    // and no touch is at Began, so it goes through.
    if ((held & pressed).any() || std::ranges::count(touches, TouchPhase::Began, &Touch::phase) > 0) return false;
    // Empties held and reports its keys as released. Should their real release still come, it
    // finds nothing held and changes nothing.
    released |= std::exchange(held, {});
    for (Touch& touch : touches) {
      if (!touch.IsOver()) touch.phase = TouchPhase::Canceled;
    }
    return true;
  }

  // Held keys are still tracked during text entry, so one that is down when the entry ends reads
  // as held again.
  bool Reads(const KeySet& keys, KeyCode key) const { return !textEntry && keys[static_cast<size_t>(key)]; }

  std::deque<PostedEvent> posted;
  float postedScroll = 0;
  std::vector<Touch> touches;
  std::vector<Input::Keystroke> keystrokes;
  KeySet held, pressed, released, taken;
  Vector2 mousePosition;
  float scroll = 0;
  bool multiTouch = true;
  bool textEntry = false;
};
PerApp<InputState> state;

void ReadPostedInput() { state->BeginFrame(); }
TORVANE_FRAME_STEP(FramePhase::Input, 0, ReadPostedInput);

float Held(KeyCode key, KeyCode alternative) { return Input::GetKey(key) || Input::GetKey(alternative) ? 1 : 0; }

}  // namespace

std::optional<KeyCode> FindKey(std::string_view name) {
  const std::string lower = ToLower(name);
  const char single = lower.size() == 1 ? lower[0] : 0;
  // Relies on letters and digits being consecutive in KeyCode: "d" is A + 3, "7" is Alpha0 + 7.
  if (single >= 'a' && single <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + single - 'a');
  if (single >= '0' && single <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + single - '0');
  for (const auto& [known, key] : kKeyNames) {
    if (known == lower) return key;
  }
  return std::nullopt;
}

const std::vector<Touch>& Input::Touches() { return state->touches; }
int Input::TouchCount() { return static_cast<int>(state->touches.size()); }
void Input::SetMultiTouchEnabled(bool enabled) { state->multiTouch = enabled; }

Vector2 Input::MousePosition() { return state->mousePosition; }
bool Input::GetMouseButtonDown() { return TouchCount() > 0 && Touches()[0].phase == TouchPhase::Began; }
bool Input::GetMouseButtonUp() { return TouchCount() > 0 && Touches()[0].IsOver(); }
float Input::ScrollDelta() { return state->scroll; }

bool Input::GetKey(KeyCode key) { return state->Reads(state->held, key); }
bool Input::GetKeyDown(KeyCode key) { return state->Reads(state->pressed, key); }
bool Input::TakeKeyDown(KeyCode key) {
  if (!GetKeyDown(key) || state->taken[static_cast<size_t>(key)]) return false;
  state->taken.set(static_cast<size_t>(key));
  return true;
}
bool Input::GetKeyUp(KeyCode key) { return state->Reads(state->released, key); }

bool Input::AnyKeyDown() {
  const bool keyDown = !state->textEntry && state->pressed.any();
  return keyDown || std::ranges::count(Touches(), TouchPhase::Began, &Touch::phase) > 0;
}

float Input::GetAxis(std::string_view axis) {
  // Opposite keys cancel out: D and A together give 1 - 1 = 0.
  if (axis == "Horizontal") return Held(KeyCode::D, KeyCode::RightArrow) - Held(KeyCode::A, KeyCode::LeftArrow);
  if (axis == "Vertical") return Held(KeyCode::W, KeyCode::UpArrow) - Held(KeyCode::S, KeyCode::DownArrow);
  throw std::invalid_argument(fmt::format("There is no input axis \"{}\"", axis));
}

const std::vector<Input::Keystroke>& Input::Keystrokes() { return state->keystrokes; }
void Input::SetTextEntry(bool active) { state->textEntry = active; }

void Input::PostTouch(int fingerId, TouchPhase phase, Vector2 position) {
  state->posted.push_back(Touch{.fingerId = fingerId, .position = position, .phase = phase});
}
void Input::PostKey(KeyCode key, KeyPhase phase, KeyModifiers modifiers, std::optional<KeyCode> symbol) {
  state->posted.push_back(KeyChange{key, phase == KeyPhase::Down, modifiers, symbol.value_or(key)});
}
void Input::PostText(std::string text) { state->posted.push_back(std::move(text)); }
void Input::PostScroll(float notches) { state->postedScroll += notches; }
void Input::PostFocusLost() { state->posted.push_back(FocusLoss{}); }

}  // namespace engine
