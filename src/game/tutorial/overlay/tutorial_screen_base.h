#pragma once

#include "engine/inject/inject.h"
#include "engine/tween/tween.h"
#include "game/tutorial/overlay/tutorial_elements.h"
#include "game/ui/screens/screen_data.h"

namespace engine {
class Text;
}

namespace torvane {

class IAnalytics;
class SaveGame;
class ScreenManager;
class TutorialStep;

/// Waits out a delay in real time, and then for any touch or key.
Task<> WaitForAnyInput(float delaySeconds);

/// One tutorial on the overlay. It lifts elements of other screens above the shade, and puts them back.
class TutorialScreenBase : public Component {
 public:
  /// A tap this early is taken to be meant for what was on screen before.
  static constexpr float kReadingSeconds = 2;

  void Describe(Archive& archive) override;

  /// For the hints of the tutorial rooms.
  virtual void ShowTutorial(const std::string& /*keyStep*/) {}
  virtual void ShowTutorial(Shared<IScreenData> screenData);
  virtual void CloseAllElements();
  virtual void ReturnTutorialElementsToOwnPositions();
  /// Pressing a copy does what pressing its source does.
  virtual void MoveElements(const ElementList& elements);
  void ChangeStateTransparentBlock(bool needActive);

 protected:
  virtual Task<> ShowTutorialCoroutine() { return {}; }

  void ShowTutorialStep(const std::string& key, Ref<Text> previousText, Ref<Text> currentText, std::string_view locKey);
  void ShowTutorialStep(const std::string& key, Ref<TutorialStep> previousStep, Ref<TutorialStep> currentStep,
                        Ref<TutorialElementsOnScreen> screenElements, bool showTapToContinue);
  void ShowTutorialStep(const ElementList& objects, Ref<TutorialStep> previousStep, Ref<TutorialStep> currentStep,
                        bool showTapToContinue);
  void ShowTapToContinue();
  /// Waits for a tap, and puts the lifted elements back.
  Task<> WaitForInput();
  /// Whether the player answered the tutorial in this frame, once it has been read. Any touch or key does.
  virtual bool IsAnswered() const;
  /// Whether the player does, as the words are still read, what they ask: that answers them once they have been read. A
  /// tap then may be meant for what lies under them, such as the pause, and does not count.
  virtual bool IsDoneWhileRead() const { return false; }
  Task<> CheckKeyForCloseScreen(Action<> onComplete = {});
  void CloseOverlay();

  Inject<SaveGame> _saveGame;
  InjectLazy<ScreenManager> _screenManager;
  Inject<IAnalytics> _analytics;
  Ref<TutorialElementsOnScreen> _elements;
  Tween _lastSequence;
  LiftedElements _savedElements;
  Shared<IScreenData> _screenData;

 private:
  /// Keeps each copy over its source for as long as it is lifted.
  void LateUpdate() override;
  LiftedElement Lift(const Ref<SceneObject>& source);
  static void IndicatorsOff(const SceneObject& source);

  Inject<Container> _diContainer;
  Ref<Text> _tapToContinue;
  Ref<SceneObject> _transparentBlock;
  Tween _tapSeq;
};

/// A tutorial that is a list of steps. A subclass fills in the hooks.
class ExtendedTutorialScreenBase : public TutorialScreenBase {
 public:
  void Describe(Archive& archive) override;
  void CloseAllElements() override;

 protected:
  Task<> ShowTutorialCoroutine() override;

  /// The menu's tab on which it plays, if it needs one.
  virtual std::optional<int> MenuPage() const { return std::nullopt; }
  virtual float SettleSeconds() const { return 0.5f; }
  virtual void OnTutorialStarted() {}
  virtual Ref<TutorialElementsOnScreen> GetScreenElements(int /*stepId*/) { return nullptr; }
  virtual Task<> PreprocessStepsForSpecialAction(int i);
  virtual Task<> ShowStep(int i, Ref<TutorialStep> previousStep);
  virtual Task<> ProcessStepsForSpecialAction(int i);
  /// Draws the copies in the order in which they were lifted.
  virtual void SetOrderForTutorialObjects(int id);
  virtual void OnStepCompleted(int /*i*/) {}
  /// Sets the tutorial's flag, by which the service learns of its end.
  virtual void OnTutorialFinished() = 0;

  std::vector<Ref<TutorialStep>> _stepsObjects;

 private:
  Task<> OpenMenuPage(int page);

  Ref<SceneObject> _backgr;
};

}  // namespace torvane
