#pragma once

#include "game/tutorial/overlay/tutorial_elements.h"

namespace engine {
class Button;
}

namespace torvane {

/// One step of a tutorial. The wait components beside it say what completes it; without any, a tap does.
class TutorialStep : public Component {
 public:
  void Describe(Archive& archive) override;

  /// Also the key under which its elements are registered.
  const std::string& StepKey() const { return _stepKey; }
  void SetActive(bool isActive, const LiftedElements& elements = {});

  /// The player left it by pressing another button.
  bool IsInterrupted = false;
  bool IsCompleted = false;

 private:
  Task<> WaitForInput(float delay);

  std::string _stepKey;
};

/// Completes a step on something that the player does to the lifted elements.
class ITutorialUIElementClick {
 public:
  virtual ~ITutorialUIElementClick() = default;

  /// False if there is nothing suitable among them.
  virtual bool SetClickEvent(Ref<TutorialStep> tutorialStep, const LiftedElements& elements) = 0;
};

/// Waits for the first lifted button that can be pressed.
class WaitForButtonClick : public Component, public virtual ITutorialUIElementClick {
 public:
  bool SetClickEvent(Ref<TutorialStep> tutorialStep, const LiftedElements& elements) override;

 protected:
  void ButtonClick();

  Ref<Button> _button;
  Ref<TutorialStep> _tutorialStep;
};

/// As its base, but pressing any other button interrupts the step.
class InterruptableWaitForButtonClick : public WaitForButtonClick {
 private:
  void Update() override;
};

/// Waits for a click on any of the lifted buttons, which completes the step.
class WaitForAnyButtonClick : public Component, public virtual ITutorialUIElementClick {
 public:
  bool SetClickEvent(Ref<TutorialStep> tutorialStep, const LiftedElements& elements) override;

 private:
  void ButtonClick();

  std::vector<Ref<Button>> _buttons;
  Ref<TutorialStep> _tutorialStep;
};

/// Waits for the first lifted toggle to be switched on, and then switches its source on too.
class WaitForToggleClick : public Component, public virtual ITutorialUIElementClick {
 public:
  bool SetClickEvent(Ref<TutorialStep> tutorialStep, const LiftedElements& elements) override;
};

/// Leaves the step's end to the tutorial's own code.
class WaitCustomAction : public Component, public virtual ITutorialUIElementClick {
 public:
  bool SetClickEvent(Ref<TutorialStep>, const LiftedElements&) override { return true; }
};

/// Any tap completes the step, at once.
class WaitForAnyClick : public Component {};

/// Any tap completes the step, and so does some game time.
class WaitForAnyClickOrTime : public Component {
 public:
  void Describe(Archive& archive) override;
  void SetTimer(Ref<TutorialStep> tutorialStep) { StartCoroutine(CompleteLater(tutorialStep)); }

 private:
  Task<> CompleteLater(Ref<TutorialStep> tutorialStep);

  float _time = 5;
};

}  // namespace torvane
