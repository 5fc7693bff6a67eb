/*
 * Turns commands into posted touches, keys and text, and runs the game frame by frame so that it
 * takes them in. Input is posted first and `Step` then runs the frame that sees it; waiting is the
 * same stepping, repeated until the clock or a condition ends it. Named targets are looked up in a
 * `VisibleUi`, a look that holds only until the next frame. Points given to `TapAt`, `Drag` and
 * `DragUntil` are in canvas units, while the strokes beneath them work in screen units.
 */
#include "drive/driver.h"

#include "drive/autoplay.h"
#include "drive/game_access.h"
#include "drive/visible_ui.h"
#include "engine/app/application.h"
#include "engine/async/time.h"
#include "engine/base/checked.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/selectable.h"

namespace drive {

using namespace engine;

namespace {

constexpr int kFinger = 0;
// Keeps rounding from costing a frame: at 60 frames a second, six frames make 0.1 s, a hair less
// than the float 0.1f, and without the slack `Wait(0.1f)` would run a seventh.
constexpr double kClockSlack = 1e-4;
constexpr float kLongestMonkeyMove = 0.8f;
constexpr float kLongestMonkeyRest = 0.3f;
constexpr KeyCode kMonkeyKeys[] = {KeyCode::W,         KeyCode::A,      KeyCode::S,      KeyCode::D,
                                   KeyCode::Alpha1,    KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Return,
                                   KeyCode::Backspace, KeyCode::Escape};
constexpr const char* kMonkeyTexts[] = {"a", "Torvane 7", "<b>", "Ёж", "'\"%{0}"};

// Unscaled, so that waits end even while the game slows or stops its scaled time.
double Now() { return Time::Precise().unscaledNow; }
void Step() {
  Application::Current().RunFrame();
  if (Application::IsQuitRequested()) throw GameQuit("the game quit itself");
}

/// Topmost first, those that draw or take touches before the holders that only place others: the empty point named
/// "middle" that the reward particles keep over every screen would take the taps meant for a button of that name.
std::vector<VisibleElement> ElementsCalled(const VisibleUi& ui, std::string_view target) {
  std::vector<VisibleElement> elements;
  std::ranges::copy_if(ui.Elements(), std::back_inserter(elements),
                       [&](const VisibleElement& element) { return element.name == target || element.text == target; });
  std::ranges::reverse(elements);
  // Stable, so that each group stays topmost first. A button "middle" beneath an empty point
  // "middle" comes out of the reversal second and out of this first.
  std::ranges::stable_partition(elements, &VisibleElement::substantial);
  return elements;
}

/// The topmost element with that object name or text that nothing covers, if any.
std::optional<VisibleElement> UncoveredCalled(const VisibleUi& ui, std::string_view target) {
  std::vector<VisibleElement> elements = ElementsCalled(ui, target);
  // A covered namesake on top does not hide a free one further down, so a target counts as covered
  // only when all its matches are.
  const auto element =
      std::ranges::find_if(elements, [&](const VisibleElement& element) { return !ui.FindCover(element); });
  if (element == elements.end()) return std::nullopt;
  return std::move(*element);
}

/// Why `Tap` finds nothing to touch: nothing of that name shows, or what shows is covered.
std::string WhyNotTappable(const VisibleUi& ui, std::string_view target) {
  const std::vector<VisibleElement> elements = ElementsCalled(ui, target);
  if (elements.empty()) return fmt::format("nothing visible is called \"{}\"", target);
  // The cover exists only because `UncoveredCalled` found nothing in this same look; call this
  // with no other.
  return fmt::format("\"{}\" is covered by {}", target, ui.FindCover(elements[0])->GetTransform()->Path());
}

}  // namespace

Driver::Driver(uint64_t seed) : _random(seed), _bot(std::make_unique<AutoplayBot>(*this)) {}

// Defined where `AutoplayBot` is a complete type, which the `unique_ptr` needs to delete it.
Driver::~Driver() = default;

bool Driver::Autoplay(float seconds, std::string_view until) { return _bot->Play(seconds, until); }

// Replaces the bot whole, so that whatever it remembers starts from its defaults; only the style,
// a setting rather than a memory, is carried over.
void Driver::ForgetTheLastGame() {
  const AutoplayStyle style = _bot->style;
  _bot = std::make_unique<AutoplayBot>(*this);
  _bot->style = style;
}

// Zero or negative seconds run no frame, which `Hold` relies on.
void Driver::Wait(float seconds) {
  for (const double end = Now() + seconds - kClockSlack; Now() < end;) Step();
}

bool Driver::WaitUntil(const std::function<bool()>& condition, float seconds) {
  // The condition is asked before the clock, so one that already holds costs no frame, and one
  // that comes true in the last frame still counts.
  for (const double end = Now() + seconds - kClockSlack; !condition(); Step()) {
    if (Now() >= end) return false;
  }
  return true;
}

bool Driver::IsScreenOpen(std::string_view name) const { return Contains(OpenScreens(), name); }

bool Driver::IsScreenOpen(std::string_view name, const VisibleUi& ui) const {
  return Contains(OpenScreens(ui.Shown()), name);
}

void Driver::WaitScreen(std::string_view name, float seconds) {
  if (!WaitUntil([&] { return IsScreenOpen(name); }, seconds)) {
    throw CommandError(fmt::format("the screen {} did not open in {} s", name, seconds));
  }
}

bool Driver::CanTap(std::string_view target) const { return CanTap(target, VisibleUi()); }

bool Driver::CanTap(std::string_view target, const VisibleUi& ui) const {
  return UncoveredCalled(ui, target).has_value();
}

bool Driver::CanPress(std::string_view target) const { return CanPress(target, VisibleUi()); }

// Stricter than `CanTap`: the canvas must take touches, and a control found from the element
// upwards must be interactable. An element with no such control passes.
bool Driver::CanPress(std::string_view target, const VisibleUi& ui) const {
  const std::optional<VisibleElement> element = UncoveredCalled(ui, target);
  if (!element || !element->canvasTakesTouches) return false;
  const Ref<Selectable> control = element->object->GetTransform()->GetComponentInParent<Selectable>();
  return !control || control->IsInteractable();
}

// Empty both when nothing has that name and when a match is free to tap.
std::string Driver::CoveringScreen(std::string_view target, const VisibleUi& ui) const {
  const std::vector<VisibleElement> elements = ElementsCalled(ui, target);
  if (elements.empty() || UncoveredCalled(ui, target)) return {};
  return ScreenHolding(*ui.FindCover(elements.front()));
}

void Driver::Tap(std::string_view target) {
  const VisibleUi ui;
  const std::optional<VisibleElement> element = UncoveredCalled(ui, target);
  if (!element) throw CommandError(WhyNotTappable(ui, target));
  // The rectangle is in screen units already, so this skips `Drag`, which would convert it again.
  Stroke(element->screenRect.Center(), element->screenRect.Center(), 0);
}

void Driver::TapAt(Vector2 point) { Drag(point, point, 0); }

void Driver::Drag(Vector2 from, Vector2 to, float seconds) {
  Stroke(CanvasToScreen(from), CanvasToScreen(to), seconds);
}

bool Driver::DragUntil(Vector2 from, Vector2 to, float seconds, const std::function<bool()>& until, float patience) {
  return StrokeUntil(CanvasToScreen(from), CanvasToScreen(to), seconds, until, patience);
}

bool Driver::StrokeUntil(Vector2 from, Vector2 to, float seconds, const std::function<bool()>& until, float patience) {
  const auto held = [&] { return until && until(); };
  Input::PostTouch(kFinger, TouchPhase::Began, from);
  Step();
  Vector2 at = from;
  bool reached = held();
  // A stroke of zero seconds never enters the loop, so the division by `seconds` below is not
  // reached.
  for (const double start = Now(); !reached && Now() - start < seconds - kClockSlack; reached = held()) {
    // Adds the coming frame's share, so that the finger is where it belongs when that frame ends:
    // for 0.1 s at 60 frames a second, the first move goes a sixth of the way and the sixth
    // arrives.
    const double elapsed = Now() - start + Time::UnscaledDeltaTime();
    at = Vector2::Lerp(from, to, static_cast<float>(elapsed / seconds));
    Input::PostTouch(kFinger, TouchPhase::Moved, at);
    Step();
  }
  // The finger stays down meanwhile, as it is lifted only below.
  if (until && !reached) reached = WaitUntil(until, patience);
  // Lifts where the condition came true, without a last jump to the end. With no condition, the
  // stroke ends at `to` and returns false.
  Input::PostTouch(kFinger, TouchPhase::Ended, reached ? at : to);
  Step();
  return reached;
}

void Driver::Key(std::string_view name, float seconds) {
  const std::optional<KeyCode> key = FindKey(name);
  if (!key) throw CommandError(fmt::format("there is no key \"{}\"", name));
  Hold(*key, seconds);
}

void Driver::Hold(KeyCode key, float seconds) {
  Input::PostKey(key, KeyPhase::Down);
  Step();
  // The frame that saw the key go down counts towards the hold. Even a hold of zero seconds thus
  // lasts one frame.
  Wait(seconds - Time::UnscaledDeltaTime());
  Input::PostKey(key, KeyPhase::Up);
  Step();
}

void Driver::Type(std::string text) {
  Input::PostText(std::move(text));
  Step();
}

void Driver::Monkey(float seconds) {
  // The time is checked only between moves, so the last move and its rest may run past the end.
  for (const double end = Now() + seconds; Now() < end;) {
    DoSomethingRandom();
    Wait(_random.RangeFloat(0, kLongestMonkeyRest));
  }
}

void Driver::DoSomethingRandom() {
  enum class Move { TapControl, TapAnywhere, Swipe, HoldKey, TypeText };
  using enum Move;
  // Blind touches alone would seldom get past the first screen.
  constexpr Move kMoves[] = {TapControl,  TapControl, TapControl, TapControl, TapControl,
                             TapAnywhere, Swipe,      Swipe,      HoldKey,    TypeText};

  // Drawn ahead of the choice, even for moves that ignore them. Adding, dropping or reordering
  // draws changes what a seed plays.
  const Vector2 from = Vector2{_random.Value(), _random.Value()} * Screen::Size().ToVector2();
  const Vector2 to = Vector2{_random.Value(), _random.Value()} * Screen::Size().ToVector2();
  const float seconds = _random.RangeFloat(0, kLongestMonkeyMove);
  switch (_random.Pick(kMoves)) {
    case TapControl: {
      const VisibleUi ui;
      std::vector<VisibleElement> controls = ui.Elements();
      std::erase_if(controls,
                    [&](const VisibleElement& element) { return !element.interactable || ui.FindCover(element); });
      // With no free control, the tap lands on the random point instead.
      const Vector2 point = controls.empty() ? from : _random.Pick(controls).screenRect.Center();
      return Stroke(point, point, 0);
    }
    case TapAnywhere:
      return Stroke(from, from, 0);
    case Swipe:
      return Stroke(from, to, seconds);
    case HoldKey:
      return Hold(_random.Pick(kMonkeyKeys), seconds);
    case TypeText:
      return Type(_random.Pick(kMonkeyTexts));
  }
}

Json Driver::Ui() const {
  Json::Array elements;
  for (const VisibleElement& element : VisibleElements()) {
    // Left out of the list, though `Tap` can still find such an element by name.
    if (!element.substantial) continue;
    // In canvas units, so that a point read from here can go straight to `TapAt` or `Drag`.
    const Rect rect = ScreenToCanvas(element.screenRect);
    elements.push_back(Json::Object{
        {"name", element.name},
        {"text", element.text},
        {"rect", Json::Array{RoundToInt(rect.x), RoundToInt(rect.y), RoundToInt(rect.width), RoundToInt(rect.height)}},
        {"interactable", element.interactable}});
  }
  return elements;
}

void Driver::Screenshot(const std::filesystem::path& file) const { Graphics::Screenshot().SavePng(file); }

}  // namespace drive
