/*
 * Shows the player where to press: a frame over one lifted copy, with a soft spot and a pulse that
 * take their place from the same target. The step pointer chooses the target, keeps its frame on
 * it every frame and raises an event; the soft spot listens for that event, while the pulse reads
 * the target when it is asked to animate. The fade-in and the play button's pointer work on their
 * own and share nothing with these.
 */
#include "game/tutorial/overlay/tutorial_pointers.h"

#include "engine/async/time.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/data/local_data_base.h"
#include "game/run/session_manager.h"
#include "game/tutorial/tutorial_service.h"
#include "game/ui/screens/screen_base.h"

namespace torvane {
TORVANE_TYPE(TutorialStepPointer);
TORVANE_TYPE(SoftFadePointer);
TORVANE_TYPE(HighlightPointedElement);

void TutorialStepPointer::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _pointer, _targetIndex);
}

void TutorialStepPointer::SetPointerPosition(const LiftedElements& elements) {
  if (elements.empty()) return;
  // An index past the end falls back to the last element: 3 with two elements becomes 1. The
  // lowered index is stored, so later calls start from it.
  _targetIndex = std::min<int>(_targetIndex, std::ssize(elements) - 1);
  const Ref<RectTransform> target = RectTransform::Of(*At(elements, _targetIndex).copy);
  target->SetSiblingIndex(0);
  JustPointOn(target);
}

void TutorialStepPointer::JustPointOn(Ref<RectTransform> target) {
  // The screen manager orders a screen after it has woken, so the frame is raised again here.
  RaiseAboveCopies();
  // Stored before the event is raised, so a listener that asks for Target() already gets the new
  // one. From here on LateUpdate keeps the frame on it.
  _target = target;
  LayOver(*_pointer, *target);
  OnPointerUpdated.Raise(target);
}

void TutorialStepPointer::Awake() { RaiseAboveCopies(); }

// The target is a lifted copy, which follows its source when the window changes shape.
void TutorialStepPointer::LateUpdate() {
  // Once the copy is destroyed the target tests false, and the frame stays where it was last laid.
  if (_target) LayOver(*_pointer, *_target);
}

void TutorialStepPointer::RaiseAboveCopies() {
  constexpr int kOrderAboveCopies = 2;
  const Ref<ScreenBase> screen = GetComponentInParent<ScreenBase>(true);
  if (!screen) return;
  const Ref<Canvas> canvas = _pointer->GetSceneObject()->GetOrAddComponent<Canvas>();
  // A nested canvas sorts by its own order only with this set. For a screen of order 10 the frame
  // then gets 12.
  canvas->overrideSorting = true;
  canvas->sortingOrder = screen->GetOrder() + kOrderAboveCopies;
}

void SoftFadePointer::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _fade, _overrideValues, _overridenAlpha);
}

void SoftFadePointer::OnEnable() {
  // Kept because PlaceOn may overwrite the alpha; OnDisable puts it back.
  _oldColor = _fade->color;
  _fade->GetTransform()->SetSiblingIndex(0);
  _fade->GetSceneObject()->SetActive(false);
  _tutorialStepPointer = GetComponentInChildren<TutorialStepPointer>();
  if (!_tutorialStepPointer) return;

  // A step activates its object before it hands over the elements, so the target is often not
  // known yet. The spot then stays hidden until the pointer's event brings one.
  if (_tutorialStepPointer->Target()) {
    PlaceOn(_tutorialStepPointer->Target());
  } else {
    _tutorialStepPointer->OnPointerUpdated.Subscribe(this, &SoftFadePointer::PlaceOn);
  }
}

void SoftFadePointer::OnDisable() {
  if (_tutorialStepPointer) _tutorialStepPointer->OnPointerUpdated.UnsubscribeAll(this);
  // The image may be gone already when the whole hierarchy is torn down. Otherwise its colour is
  // restored, so that the next OnEnable saves the original and not the overridden alpha.
  if (!_fade) return;
  _fade->GetSceneObject()->SetActive(false);
  _fade->color = _oldColor;
}

void SoftFadePointer::PlaceOn(const Ref<RectTransform>& target) {
  // Only the place is taken over; unlike the frame, the spot keeps its own size.
  _fade->GetTransform()->SetPosition(target->Position());
  if (_overrideValues) _fade->color.a = _overridenAlpha;
  _fade->GetSceneObject()->SetActive(true);
}

void HighlightPointedElement::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _highlighter, _duration, _delay, _scaleSize);
}

void HighlightPointedElement::Animate() {
  const Ref<TutorialStepPointer> pointer = GetComponentInChildren<TutorialStepPointer>();
  // The delay counts from OnEnable, as nothing else writes _lastTime. With a delay of 1, enabled
  // at 10.0, a call at 10.6 does nothing, while one at 11.2 and those after it play.
  if (Time::RealtimeSinceStartup() - _lastTime < _delay || !pointer || !pointer->Target()) return;

  const Ref<RectTransform> pulse = _highlighter->GetRectTransform();
  pulse->SetSiblingIndex(0);
  // The last pulse ended enlarged and at alpha 0, and LayOver leaves the scale alone, so both are
  // reset before the tweens start.
  pulse->SetLocalScale(Vector3::One);
  LayOver(*pulse, *pointer->Target());
  _highlighter->color.a = 1;
  Tweens::Scale(pulse, _scaleSize, _duration).SetUnscaled();
  UiTweens::Fade(_highlighter, 0, _duration).SetUnscaled();
}

void HighlightPointedElement::OnEnable() { _lastTime = Time::RealtimeSinceStartup(); }

/// Fades its object in each time that it is shown, also while the game is paused.
class FadeIn : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, duration, delay);
  }

  float duration = 0.5f;
  float delay = 0;

 private:
  void OnEnable() override {
    const Ref<CanvasGroup> group = GetSceneObject()->GetOrAddComponent<CanvasGroup>();
    // If the object is hidden and shown again in mid-fade, the old tween would go on driving the
    // alpha against the new one.
    Tweens::Kill(group);
    group->alpha = 0;
    UiTweens::Fade(group, 1, duration).SetDelay(delay).SetUnscaled();
  }
};
TORVANE_TYPE(FadeIn);

/// Points a new player at the play button, whenever no tutorial is pointing elsewhere.
class PlayButtonTutorialWrapper : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _tutorialPointer);
  }

  void OnInjected() override {
    _tutorialService->StateChanged.Subscribe(this, &PlayButtonTutorialWrapper::CheckPointerState);
    _sessionManager->OnBackToMenu.Subscribe(this, &PlayButtonTutorialWrapper::CheckPointerState);
    // The events tell only of later changes, so the state at the start is checked once by hand.
    CheckPointerState();
  }

 private:
  /// The pointer is for the tutorial and the prologue.
  static constexpr int kDisableStageIndex = Helpers::ChaptersStartIndex;

  void CheckPointerState() {
    // The stage at kDisableStageIndex itself already hides the pointer.
    _tutorialPointer->SetActive(Helpers::GetStageIndex(_localDataBase) < kDisableStageIndex &&
                                !_tutorialService->TutorialIsRunning());
  }

  Ref<SceneObject> _tutorialPointer;
  Inject<LocalDataBase> _localDataBase;
  Inject<SessionManager> _sessionManager;
  Inject<TutorialService> _tutorialService;
};
TORVANE_TYPE(PlayButtonTutorialWrapper);

}  // namespace torvane
