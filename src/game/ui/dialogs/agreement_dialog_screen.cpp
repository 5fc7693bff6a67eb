/*
 * Fills three kinds of question dialog from the data given to SetData, which rebinds the buttons
 * on each showing so that answers to an earlier question are dropped. The plain dialog closes on a
 * press and then runs the action. The advanced one does its own filling and never calls the base
 * SetData. The timed one lets the base fill texts and buttons, then counts down in OnRealUpdate
 * for as long as it holds _lastData; SetActivation(false) lets go of that data and so ends the
 * countdown.
 */
#include "game/ui/dialogs/agreement_dialog_screen.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/base/strings.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/core/text/localization_aliases.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/widgets/better_button.h"

namespace torvane {
namespace {

/// The top of the window, from the canvas's middle: just under the motto beneath the title's name.
constexpr float kUnderTheTitle = 90;

}  // namespace

TORVANE_TYPE(AgreementDialogScreen);
TORVANE_TYPE(AdvancedAgreementDialogScreen);
TORVANE_TYPE(TimedAgreementDialogScreen);

void AgreementDialogScreen::Describe(Archive& archive) {
  ModalScreenBase::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _text, _positiveButton, _negativeButton, _positiveButtonText, _negativeButtonText);
}

void AgreementDialogScreen::Awake() {
  ModalScreenBase::Awake();
  if (_positiveButton && !_positiveButtonText)
    _positiveButtonText = _positiveButton->GetComponentInChildren<Text>(true);
  if (_negativeButton && !_negativeButtonText)
    _negativeButtonText = _negativeButton->GetComponentInChildren<Text>(true);
}

void AgreementDialogScreen::SetData(Shared<IScreenData> screenData) {
  const Shared<AgreementDialogData> data = screenData.As<AgreementDialogData>();
  if (!data) return;

  // Only an absent text falls back to the translation of the usual key; a present but empty one is
  // written as it is and leaves the button blank.
  const auto label = [](const Ref<Text>& element, const std::optional<std::string>& text, const char* usualKey) {
    if (element) element->SetText(text ? *text : Helpers::TryGetTranslation(usualKey));
  };
  if (_text && data->Text) _text->SetText(*data->Text);
  BindAnswer(_negativeButton, data->OnNegativeAction);
  label(_negativeButtonText, data->NegativeButtonText, LocalizationAliases::Cancel);
  BindAnswer(_positiveButton, data->OnPositiveAction);
  label(_positiveButtonText, data->PositiveButtonText, LocalizationAliases::Ok);
}

void AgreementDialogScreen::BindAnswer(const Ref<BetterButton>& button, Action<> action) {
  if (!button) return;
  // The listener holds its own copy of the action, so it does not need the data object to live on.
  // Deactivation comes first: done after the action, it would also shut a dialog that the action
  // had just shown again on this screen.
  button->RemoveAllAndAddListener({this, [this, action] {
                                     OnButtonClickSetActivation(false);
                                     action();
                                   }});
}

void AdvancedAgreementDialogScreen::Describe(Archive& archive) {
  AgreementDialogScreen::Describe(archive);
  TORVANE_FIELDS(archive, _additionalText, _sprites);
  TORVANE_OPTIONAL_FIELDS(archive, _closeButton, _window);
}

void AdvancedAgreementDialogScreen::SetData(Shared<IScreenData> screenData) {
  // Null is passed over in silence, while data of another type is logged. The test has to come
  // before the cast, since the log line reads the type name from screenData.
  if (!screenData) return;
  const Shared<AdvancedAgreementDialogData> data = screenData.As<AdvancedAgreementDialogData>();
  if (!data) {
    FirebaseAnalyticsWrapper::LogError(
        fmt::format("Wrong ScreenData {} in AdvancedAgreementDialogScreen!", screenData->TypeName()));
    return;
  }

  if (data->CanvasSortingOrder) {
    _canvas->overrideSorting = true;
    SetOrder(*data->CanvasSortingOrder);
  }
  if (_closeButton) {
    _closeButton->RemoveAllAndAddListener({this, &AdvancedAgreementDialogScreen::Close});
    _closeButton->SetEnabled(!data->HideFreeSpaceCloseButton);
  }
  // The text and both buttons must be bound here, whereas the plain dialog passes over missing
  // parts.
  _text->SetText(data->MainText);
  _additionalText->SetText(data->AdditionalText);
  _additionalText->GetSceneObject()->SetActive(!data->AdditionalText.empty());

  // Each flag excludes only the opposite choice, so Both leaves the two of them true and at least
  // one button is always shown. A hidden button is not set up.
  const bool hasFirst = data->ShowButtonType != ShowButtonTypes::SecondButton;
  const bool hasSecond = data->ShowButtonType != ShowButtonTypes::FirstButton;
  _negativeButton->GetSceneObject()->SetActive(hasFirst);
  _positiveButton->GetSceneObject()->SetActive(hasSecond);
  if (hasFirst) SetUpFirstButton(*data);
  if (hasSecond) SetUpSecondButton(*data);
  PlaceWindow();
}

void AdvancedAgreementDialogScreen::PlaceWindow() const {
  if (!_window) return;
  const bool overTheTitle = _screenManager && _screenManager->IsScreenOpen(ScreensNames::LoadingScreen);
  // The pivot decides which way a tall window grows. At 1 its top edge stays put and it grows
  // downwards: 400 high over the loading screen, it reaches from 90 to -310. At 0.5 it is centred,
  // from 200 to -200.
  _window->SetPivot({0.5f, overTheTitle ? 1.f : 0.5f});
  _window->SetAnchoredPosition({0, overTheTitle ? kUnderTheTitle : 0});
}

void AdvancedAgreementDialogScreen::SetUpFirstButton(const AdvancedAgreementDialogData& data) {
  if (!data.FirstButtonColor.empty()) {
    // The sprite's name is lowered but the wanted word is not, so a word with a capital never
    // matches. Part of a name is enough, and the first match in the list wins: "red" finds
    // "Button_Red".
    const auto sprite = std::ranges::find_if(_sprites, [&](const Shared<Sprite>& candidate) {
      return ToLower(candidate->Name()).find(data.FirstButtonColor) != std::string::npos;
    });
    _negativeButton->SwapSprite(sprite == _sprites.end() ? nullptr : *sprite);
  }
  _negativeButtonText->SetText(data.FirstButtonText);
  // Subscribing in AddListeners adds to what is there, so the listeners of the last showing have
  // to go first, or their actions would run again.
  _negativeButton->RemoveAllAndAddListener({});
  AddListeners(*_negativeButton, data.DontCloseOnButtonClick, data.OnFirstButtonAction);
}

void AdvancedAgreementDialogScreen::SetUpSecondButton(const AdvancedAgreementDialogData& data) {
  _positiveButtonText->SetText(data.SecondButtonText);
  _positiveButton->RemoveAllAndAddListener({});
  AddListeners(*_positiveButton, data.DontCloseOnButtonClick, data.OnSecondButtonAction);
}

void AdvancedAgreementDialogScreen::AddListeners(BetterButton& button, bool keepOpen, const Action<>& action) {
  // With keepOpen, closing is left to the action. Without an action, the button does nothing but
  // close.
  if (!keepOpen) button.OnClick.Subscribe(this, &AdvancedAgreementDialogScreen::Close);
  if (action) button.OnClick.Subscribe(action);
}

void TimedAgreementDialogScreen::Describe(Archive& archive) {
  AgreementDialogScreen::Describe(archive);
  TORVANE_FIELDS(archive, _timer);
  TORVANE_KEYS(archive, "sound", _tickSound);
}

// Updates are asked for once, at injection, and not at each opening, so OnRealUpdate must itself
// pass over the time when no countdown runs.
void TimedAgreementDialogScreen::OnInjected() { _rootScheduler->AddUpdatable(Ref<IRealUpdate>(this)); }

void TimedAgreementDialogScreen::OnDestroy() {
  if (_rootScheduler) _rootScheduler->RemoveUpdatable(Ref<IRealUpdate>(this));
}

void TimedAgreementDialogScreen::SetData(Shared<IScreenData> screenData) {
  // Timed data is also AgreementDialogData, so the base accepts it. Plain data fills the dialog
  // but starts no countdown.
  AgreementDialogScreen::SetData(screenData);
  if (const auto data = screenData.As<TimedAgreementDialogData>()) {
    _lastData = data;
    _lastTimerDuration = data->Duration;
    // Each countdown sounds its first number, though the last one stopped on that same number.
    _prevNumber = 0;
  }
}

void TimedAgreementDialogScreen::SetActivation(bool flag) {
  // Dropped before the base deactivates, so that code run by the closing already reads 0 from
  // SecondsLeft.
  if (!flag) _lastData = nullptr;
  AgreementDialogScreen::SetActivation(flag);
}

void TimedAgreementDialogScreen::OnRealUpdate(float dt, float timeScale) {
  // A phone gives the game no frames in the background, where a window put away still has them: the player who comes
  // back finds the seconds that the countdown had left.
  if (!_lastData || _isTimerPaused || Application::Current().IsPaused() || IsCovered()) return;
  _lastTimerDuration -= dt;
  // Drawn before the test for the end, so that the last number is seen: with 0.4 left and a step
  // of 0.5, -0.1 rounds up to 0.
  RefreshView(_lastTimerDuration);
  if (_lastTimerDuration > 0) return;

  // Emptying the field first keeps the next update from finishing the same countdown twice, while
  // the local keeps the data alive during its action.
  const Shared<TimedAgreementDialogData> finished = std::exchange(_lastData, nullptr);
  finished->OnTimerFinishedAction();
  // The action may have destroyed this screen.
  if (!IsDestroyed()) SetActivation(false);
}

// Nor does it count under a screen that has come over it, a dialog or the loading screen: the player could neither see
// it nor answer it, and would find the hero dead for good once the screen had gone.
bool TimedAgreementDialogScreen::IsCovered() const {
  const Ref<ScreenManager>& screens = GetScreenManager();
  // Without a screen manager, the dialog counts as uncovered and the time runs.
  return screens && !screens->IsTopScreen(GetScreenInfo().Name);
}

void TimedAgreementDialogScreen::RefreshView(float secondsLeft) {
  const int number = CeilToInt(secondsLeft);
  // The sound plays only as the number changes: from 3 seconds, 2.98 gives 3 and sounds, 2.96 is
  // still 3 and is silent, and 1.98 gives 2 and sounds again.
  if (std::exchange(_prevNumber, number) != number) PlaySound(_tickSound);
  _timer->SetText(std::to_string(number));
}

}  // namespace torvane
