/*
 * Shows a step and turns the player's action into its IsCompleted flag, which the tutorial's
 * coroutine polls. On activation the step passes the lifted copies to the pointer and to the click
 * component beside it, which subscribes to a control on a copy. If there is no such component, or
 * it finds nothing to wait for, a tap after the reading time completes the step instead. Tap and
 * timer components run beside this, and whichever comes first sets the flag.
 */
#include "game/tutorial/overlay/tutorial_step.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/events/event_system.h"
#include "game/tutorial/overlay/tutorial_pointers.h"
#include "game/tutorial/overlay/tutorial_screen_base.h"

namespace torvane {

TORVANE_TYPE(TutorialStep);
TORVANE_TYPE(WaitForButtonClick);
TORVANE_TYPE(InterruptableWaitForButtonClick);
TORVANE_TYPE(WaitForAnyButtonClick);
TORVANE_TYPE(WaitForToggleClick);
TORVANE_TYPE(WaitCustomAction);
TORVANE_TYPE(WaitForAnyClick);
TORVANE_TYPE(WaitForAnyClickOrTime);

void TutorialStep::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _stepKey);
}

void TutorialStep::SetActive(bool isActive, const LiftedElements& elements) {
  GetSceneObject()->SetActive(isActive);
  if (!isActive) {
    // Cleared on leaving, so that the step can be shown again.
    IsCompleted = false;
    return;
  }

  if (const auto pointer = GetComponent<TutorialStepPointer>()) pointer->SetPointerPosition(elements);
  const auto click = GetComponent<ITutorialUIElementClick>();
  // SetClickEvent is called only if there is a click component; its false leads to the same
  // fallback as having none.
  if (!click || !click->SetClickEvent(this, elements))
    StartCoroutine(WaitForInput(TutorialScreenBase::kReadingSeconds));

  const auto timer = GetComponent<WaitForAnyClickOrTime>();
  if (timer) timer->SetTimer(this);
  // Starts without the reading delay. A step with WaitForAnyClick alone runs both waits, and a tap
  // at 0.5 s completes it through this one.
  if (timer || GetComponent<WaitForAnyClick>()) StartCoroutine(WaitForInput(0));
}

Task<> TutorialStep::WaitForInput(float delay) {
  co_await WaitForAnyInput(delay);
  IsCompleted = true;
}

bool WaitForButtonClick::SetClickEvent(Ref<TutorialStep> tutorialStep, const LiftedElements& elements) {
  _tutorialStep = tutorialStep;
  for (const LiftedElement& element : elements) {
    _button = element.copy->GetComponentInChildren<Button>();
    // Looks at one button per copy, as it is now. Given a copy without a button, one with a
    // disabled button and one with a live button, the third is taken.
    if (!_button || !_button->Interactable()) continue;
    _button->OnClick.Subscribe(this, &WaitForButtonClick::ButtonClick);
    return true;
  }
  return false;
}

void WaitForButtonClick::ButtonClick() {
  if (_button) _button->OnClick.UnsubscribeAll(this);
  _tutorialStep->IsCompleted = true;
}

void InterruptableWaitForButtonClick::Update() {
  // There is no step before SetClickEvent has run, and nothing to interrupt once it is complete.
  if (!_tutorialStep || _tutorialStep->IsCompleted || Input::TouchCount() == 0) return;

  const auto hits = EventSystem::RaycastAll(Input::Touches().front().position);
  // A touch on the awaited button is left to its own click, which completes the step without an
  // interruption.
  if (_button && std::ranges::count(hits, _button->GetSceneObject(), &RaycastResult::object) > 0) return;
  const auto isLiveButton = [](const Ref<SceneObject>& hit) {
    const Ref<Button> button = hit->GetComponent<Button>();
    return button && button->Interactable();
  };
  // Touching empty space or a disabled button does not interrupt.
  if (std::ranges::none_of(hits, isLiveButton, &RaycastResult::object)) return;

  // Set before the completion, so whoever sees the step completed can already tell why.
  _tutorialStep->IsInterrupted = true;
  ButtonClick();
}

bool WaitForAnyButtonClick::SetClickEvent(Ref<TutorialStep> tutorialStep, const LiftedElements& elements) {
  _tutorialStep = tutorialStep;
  _buttons.clear();
  for (const LiftedElement& element : elements) {
    const Ref<Button> button = element.copy->GetComponentInChildren<Button>();
    if (!button) continue;
    // Subscribed whether or not it can be pressed now, unlike in WaitForButtonClick, so a button
    // enabled later counts too.
    button->OnClick.Subscribe(this, &WaitForAnyButtonClick::ButtonClick);
    _buttons.push_back(button);
  }
  return !_buttons.empty();
}

void WaitForAnyButtonClick::ButtonClick() {
  for (const Ref<Button>& button : _buttons) {
    if (button) button->OnClick.UnsubscribeAll(this);
  }
  _tutorialStep->IsCompleted = true;
}

bool WaitForToggleClick::SetClickEvent(Ref<TutorialStep> tutorialStep, const LiftedElements& elements) {
  for (const LiftedElement& element : elements) {
    const Ref<Toggle> toggle = element.copy->GetComponentInChildren<Toggle>();
    if (!toggle) continue;
    // Switching off is ignored and the wait goes on. The source is switched on by hand, because
    // lifting forwards only button clicks to it.
    toggle->OnValueChanged.Subscribe(this, [this, toggle, tutorialStep, source = element.source](bool isOn) {
      if (!isOn) return;
      toggle->OnValueChanged.UnsubscribeAll(this);
      tutorialStep->IsCompleted = true;
      source->GetComponentInChildren<Toggle>()->SetIsOn(true);
    });
    return true;
  }
  return false;
}

void WaitForAnyClickOrTime::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _time);
}

Task<> WaitForAnyClickOrTime::CompleteLater(Ref<TutorialStep> tutorialStep) {
  // Runs in game time, while the tap beside it is awaited in real time.
  co_await Delay(_time);
  tutorialStep->IsCompleted = true;
}

}  // namespace torvane
