#pragma once

#include "game/ui/screens/screen_data.h"

namespace torvane {

/// A question with two answers. The texts are already translated; absent button texts are "ok" and "Cancel".
class AgreementDialogData : public IScreenData {
 public:
  using OptionalText = std::optional<std::string>;

  AgreementDialogData(OptionalText text, OptionalText positiveButtonText, OptionalText negativeButtonText,
                      Action<> onPositiveAction, Action<> onNegativeAction)
      : Text(std::move(text)),
        PositiveButtonText(std::move(positiveButtonText)),
        NegativeButtonText(std::move(negativeButtonText)),
        OnPositiveAction(std::move(onPositiveAction)),
        OnNegativeAction(std::move(onNegativeAction)) {}
  AgreementDialogData(OptionalText text, OptionalText positiveButtonText, Action<> onPositiveAction)
      : AgreementDialogData(std::move(text), std::move(positiveButtonText), {}, std::move(onPositiveAction), {}) {}

  /// Absent, the dialog keeps the text that it has.
  OptionalText Text;
  OptionalText PositiveButtonText;
  OptionalText NegativeButtonText;
  Action<> OnPositiveAction;
  Action<> OnNegativeAction;
};

/// A question that stands for some seconds.
class TimedAgreementDialogData : public AgreementDialogData {
 public:
  TimedAgreementDialogData(OptionalText text, OptionalText positiveButtonText, OptionalText negativeButtonText,
                           Action<> onPositiveAction, Action<> onNegativeAction, float duration,
                           Action<> onTimerFinishedAction)
      : AgreementDialogData(std::move(text), std::move(positiveButtonText), std::move(negativeButtonText),
                            std::move(onPositiveAction), std::move(onNegativeAction)),
        Duration(duration),
        OnTimerFinishedAction(std::move(onTimerFinishedAction)) {}

  float Duration;
  Action<> OnTimerFinishedAction;
};

enum class ShowButtonTypes { FirstButton = 0, SecondButton = 1, Both = 2 };

/// A title, a text, and one or two buttons. The first button is the negative one: on the left, but for the second
/// dialog, whose first button is the yes, on the right.
class AdvancedAgreementDialogData : public IScreenData {
 public:
  /// Mind the order: the second button's text comes before the first's, but its action after.
  AdvancedAgreementDialogData(std::string mainText, std::string additionalText, std::string secondButtonText,
                              std::string firstButtonText, Action<> onFirstButtonAction = {},
                              Action<> onSecondButtonAction = {},
                              ShowButtonTypes showButtonType = ShowButtonTypes::Both,
                              bool dontCloseOnButtonClick = false, std::string firstButtonColor = {},
                              std::string secondButtonColor = {}, std::optional<int> canvasSortingOrder = {},
                              bool hideFreeSpaceCloseButton = false)
      : MainText(std::move(mainText)),
        AdditionalText(std::move(additionalText)),
        SecondButtonText(std::move(secondButtonText)),
        FirstButtonText(std::move(firstButtonText)),
        OnFirstButtonAction(std::move(onFirstButtonAction)),
        OnSecondButtonAction(std::move(onSecondButtonAction)),
        ShowButtonType(showButtonType),
        DontCloseOnButtonClick(dontCloseOnButtonClick),
        FirstButtonColor(std::move(firstButtonColor)),
        SecondButtonColor(std::move(secondButtonColor)),
        CanvasSortingOrder(canvasSortingOrder),
        HideFreeSpaceCloseButton(hideFreeSpaceCloseButton) {}

  std::string MainText;
  std::string AdditionalText;
  std::string SecondButtonText;
  std::string FirstButtonText;
  Action<> OnFirstButtonAction;
  Action<> OnSecondButtonAction;
  ShowButtonTypes ShowButtonType;
  bool DontCloseOnButtonClick;
  /// A lower-case word of the name of one of the dialog's sprites; empty keeps the colour.
  std::string FirstButtonColor;
  std::string SecondButtonColor;
  std::optional<int> CanvasSortingOrder;
  /// A tap beside the window then does nothing.
  bool HideFreeSpaceCloseButton;
};

}  // namespace torvane
