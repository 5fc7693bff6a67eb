/*
 * Plays a tutorial on top of other screens. To lift an element, it makes a copy under this screen
 * and turns the source transparent; LateUpdate then holds the copy over the source until the
 * elements are put back. The list of saved elements is the shared record of this: lifting appends
 * to it, steps receive it to find the copies, and putting back empties it. The extended class runs
 * a list of steps on top of that in one coroutine, which calls the subclass's hooks around each
 * step and polls the step's completion flag.
 */
#include "game/tutorial/overlay/tutorial_screen_base.h"

#include "engine/async/waits.h"
#include "engine/inject/container.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/tutorial/overlay/tutorial_step.h"
#include "game/ui/menu/bottom_panel.h"
#include "game/ui/menu/menu_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/widgets/indicator.h"

namespace torvane {
namespace {

constexpr float kPromptPulseSeconds = 1.5f;

// Buttons are paired by their order in the hierarchy, which matches because the copy is made from
// the source; if the counts differ, the surplus is left alone. This must run before a step
// subscribes to the copy's buttons, since Clear would remove those handlers too.
void ForwardClicks(const SceneObject& copy, const SceneObject& source) {
  const auto copies = copy.GetComponentsInChildren<Button>();
  const auto sources = source.GetComponentsInChildren<Button>();
  for (size_t i = 0; i < std::min(copies.size(), sources.size()); ++i) {
    copies[i]->OnClick.Clear();
    // Subscribed in the source button's name, so a wait component that unsubscribes itself leaves
    // the forwarding in place.
    copies[i]->OnClick.Subscribe(sources[i], [button = sources[i]] { button->OnClick.Raise(); });
  }
}

}  // namespace

Task<> WaitForAnyInput(float delaySeconds) {
  co_await DelayRealtime(delaySeconds);
  while (!Input::AnyKeyDown()) co_await NextFrame();
}

void TutorialScreenBase::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _tapToContinue, _transparentBlock);
}

void TutorialScreenBase::ShowTutorial(Shared<IScreenData> screenData) {
  _screenData = std::move(screenData);
  CloseAllElements();
  StartCoroutine(ShowTutorialCoroutine());
}

void TutorialScreenBase::CloseAllElements() { _tapToContinue->GetSceneObject()->SetActive(false); }

void TutorialScreenBase::ReturnTutorialElementsToOwnPositions() {
  // The list is emptied before the loop, so a second call finds nothing to undo, and LateUpdate no
  // longer sees these elements.
  for (const auto& [source, copy, alpha] : std::exchange(_savedElements, {})) {
    Destroy(copy);
    // The source may have gone with its screen; its copy is destroyed all the same.
    if (!source) continue;
    IndicatorsOff(*source);
    const Ref<CanvasGroup> group = source->GetComponent<CanvasGroup>();
    // No saved alpha means that Lift added the group, so it is removed. Otherwise the old value
    // returns: a source at 0.6 was 0 while lifted and is 0.6 again.
    if (!alpha) {
      Destroy(group);
    } else if (group) {
      group->alpha = *alpha;
    }
  }
}

void TutorialScreenBase::MoveElements(const ElementList& elements) {
  // Adds to what is already lifted; nothing is put back here.
  for (const Ref<SceneObject>& source : elements) _savedElements.push_back(Lift(source));
}

// The copy keeps the anchors that its source's layout gave it, under another parent: when the window changes shape,
// the source's layout moves the source, and the copy would stay behind, away from where the pointer shows it.
void TutorialScreenBase::LateUpdate() {
  for (const LiftedElement& lifted : _savedElements) {
    if (lifted.source && lifted.copy) LayOver(*RectTransform::Of(*lifted.copy), *RectTransform::Of(*lifted.source));
  }
}

void TutorialScreenBase::ChangeStateTransparentBlock(bool needActive) { _transparentBlock->SetActive(needActive); }

void TutorialScreenBase::ShowTutorialStep(const std::string& key, Ref<Text> previousText, Ref<Text> currentText,
                                          std::string_view locKey) {
  // Reads the map directly, so no wrapper runs, unlike in the overload that goes through
  // GetObjects. _elements must be set by then.
  MoveElements(_elements->Elements.at(key));
  if (previousText) previousText->GetSceneObject()->SetActive(false);
  currentText->SetText(Helpers::TryGetTranslation(locKey, LocalizationAliases::TutorialGroup));
  currentText->GetSceneObject()->SetActive(true);
  ShowTapToContinue();
}

void TutorialScreenBase::ShowTutorialStep(const std::string& key, Ref<TutorialStep> previousStep,
                                          Ref<TutorialStep> currentStep, Ref<TutorialElementsOnScreen> screenElements,
                                          bool showTapToContinue) {
  // Without a registry the step is still shown, with nothing lifted for it.
  ShowTutorialStep(screenElements ? screenElements->GetObjects(key) : ElementList(), previousStep, currentStep,
                   showTapToContinue);
}

void TutorialScreenBase::ShowTutorialStep(const ElementList& objects, Ref<TutorialStep> previousStep,
                                          Ref<TutorialStep> currentStep, bool showTapToContinue) {
  // Lifting comes first, because the step's pointer and click components are given the copies as
  // it is activated. They get everything still lifted, not just these objects.
  MoveElements(objects);
  if (previousStep) previousStep->SetActive(false);
  currentStep->SetActive(true, _savedElements);
  if (showTapToContinue) ShowTapToContinue();
}

void TutorialScreenBase::ShowTapToContinue() {
  _tapToContinue->SetText(Helpers::TryGetTranslation("Tap_to_continue", LocalizationAliases::TutorialGroup));
  _tapToContinue->GetSceneObject()->SetActive(true);
  // A prompt shown twice would otherwise have two tweens writing its alpha. One full pulse, up and
  // back, takes 3 seconds, and goes on while the game is paused.
  _tapSeq.Kill();
  _tapSeq =
      Tweens::Value(this, 0.0f, 1.0f, kPromptPulseSeconds, [this](float alpha) { _tapToContinue->color.a = alpha; })
          .SetLoops(Tween::kForever, LoopType::Yoyo)
          .SetUnscaled();
}

Task<> TutorialScreenBase::WaitForInput() {
  // Polled and not awaited, so that IsDoneWhileRead can be asked in each frame of the two seconds.
  // If it says yes at 0.8 s, the wait ends when the two seconds are over; a plain tap at 0.8 s is
  // not noted, and another is needed afterwards.
  const Task<> reading = DelayRealtime(kReadingSeconds);
  bool answered = false;
  while (!reading.IsCompleted()) {
    answered = answered || IsDoneWhileRead();
    co_await NextFrame();
  }
  while (!answered && !IsAnswered()) co_await NextFrame();
  ReturnTutorialElementsToOwnPositions();
  _tapSeq.Kill();
}

Task<> TutorialScreenBase::CheckKeyForCloseScreen(Action<> onComplete) {
  co_await WaitForInput();
  // The tap that answered belongs to the current frame, so the callback and the closing wait until
  // that frame has run.
  co_await WaitForEndOfFrame();
  if (onComplete) onComplete();
  CloseOverlay();
}

bool TutorialScreenBase::IsAnswered() const { return Input::AnyKeyDown(); }

void TutorialScreenBase::CloseOverlay() { _screenManager->CloseScreen(ScreensNames::TutorialDarkScreen); }

LiftedElement TutorialScreenBase::Lift(const Ref<SceneObject>& source) {
  // Copied while the source still has its own alpha; after the source is hidden, the copy would
  // come out invisible too.
  LiftedElement lifted{.source = source, .copy = _diContainer->Instantiate(source, GetTransform())};
  ForwardClicks(*lifted.copy, *source);
  // Settles this screen's layout first, as a rebuild after LayOver could move the copy off its
  // source again.
  RectTransform::Of(*this)->ForceRebuildLayout();
  LayOver(*RectTransform::Of(*lifted.copy), *RectTransform::Of(*source));

  // Must be read before the alpha is set to 0. For the same reason a source has to be put back
  // before it is lifted again, or 0 would be recorded as its own value.
  if (const Ref<CanvasGroup> own = source->GetComponent<CanvasGroup>()) lifted.alpha = own->alpha;
  // Transparent and not inactive: the source keeps its part in its layout, and so the size and
  // place that the copy follows.
  source->GetOrAddComponent<CanvasGroup>()->alpha = 0;
  return lifted;
}

void TutorialScreenBase::IndicatorsOff(const SceneObject& source) {
  for (const Ref<Indicator>& badge : source.GetComponentsInChildren<Indicator>(true)) {
    Destroy(badge->GetComponent<Canvas>());
    Destroy(badge->GetComponent<CanvasGroup>());
  }
}

void ExtendedTutorialScreenBase::Describe(Archive& archive) {
  TutorialScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _stepsObjects, _backgr);
}

void ExtendedTutorialScreenBase::CloseAllElements() {
  TutorialScreenBase::CloseAllElements();
  // This also clears IsCompleted, so a step finished in an earlier run does not count as done at
  // once.
  for (const Ref<TutorialStep>& step : _stepsObjects) step->SetActive(false);
}

Task<> ExtendedTutorialScreenBase::ShowTutorialCoroutine() {
  ChangeStateTransparentBlock(true);
  if (const std::optional<int> page = MenuPage()) co_await OpenMenuPage(*page);
  _backgr->SetActive(false);
  co_await DelayRealtime(SettleSeconds());
  OnTutorialStarted();

  Ref<TutorialStep> previous;
  for (int i = 0; i < std::ssize(_stepsObjects); ++i) {
    // Fetched before the hooks, so PreprocessStepsForSpecialAction can already use or replace it;
    // ShowStep takes it from the field.
    _elements = GetScreenElements(i);
    co_await PreprocessStepsForSpecialAction(i);
    co_await ShowStep(i, previous);
    co_await ProcessStepsForSpecialAction(i);

    // From here `previous` is the step on screen. It stays active until the next ShowStep turns it
    // off, and the last one is not turned off here.
    previous = _stepsObjects[i];
    co_await WaitUntil([&previous] { return previous->IsCompleted; });
    // Runs while the copies are still lifted.
    OnStepCompleted(i);
    ReturnTutorialElementsToOwnPositions();
    // The next step may lift the same sources, so the frame runs out between putting them back and
    // lifting them anew.
    co_await WaitForEndOfFrame();
  }

  CloseOverlay();
  _backgr->SetActive(true);
  OnTutorialFinished();
}

Task<> ExtendedTutorialScreenBase::PreprocessStepsForSpecialAction(int /*i*/) { return NextFrame(); }

Task<> ExtendedTutorialScreenBase::ShowStep(int i, Ref<TutorialStep> previousStep) {
  const Ref<TutorialStep> step = At(_stepsObjects, i);
  ShowTutorialStep(step->StepKey(), previousStep, step, _elements, /*showTapToContinue=*/false);
  // Finishes without waiting; the caller waits for the step's end.
  return {};
}

Task<> ExtendedTutorialScreenBase::ProcessStepsForSpecialAction(int /*i*/) { return NextFrame(); }

void ExtendedTutorialScreenBase::SetOrderForTutorialObjects(int /*id*/) {
  // Undoes the pointer's move of its target to the front of the list: with copies 1, 2, 3 and the
  // pointer on 3, the order 3, 1, 2 becomes 1, 2, 3 again.
  for (int i = 0; i < std::ssize(_savedElements); ++i) _savedElements[i].copy->GetTransform()->SetSiblingIndex(i);
}

Task<> ExtendedTutorialScreenBase::OpenMenuPage(int page) {
  const Ref<BottomPanelManager> tabs =
      _screenManager->GetLoadedScreen<MenuScreen>(ScreensNames::Menu)->GetBottomPanelManager();
  const auto isSliding = [tabs] { return tabs->AnimationPlaying(); };
  // Lets a slide that is already running end before the tab is changed; the second wait is for the
  // slide that the change starts. The menu must be loaded by now.
  co_await WaitWhile(isSliding);
  tabs->SetSubmenu(page);
  co_await WaitWhile(isSliding);
}

}  // namespace torvane
