/*
 * Carries the title, texts, actions and picture choice of the dialog to its screen. The shorter
 * constructor passes an empty negative text and action, and the screen hides a button whose text
 * is empty.
 */
#pragma once

#include "game/ui/dialogs/agreement_dialog_data.h"

namespace torvane {

/// For "StartSessionWithoutKeysDialogScreen", which says why a run can't start.
class SessionWithoutKeysDialogData : public AgreementDialogData {
 public:
  using AgreementDialogData::AgreementDialogData;
  // The title and the flag are kept here, while everything else moves into the base.
  SessionWithoutKeysDialogData(std::string title, OptionalText text, OptionalText positiveButtonText,
                               OptionalText negativeButtonText, Action<> onPositiveAction, Action<> onNegativeAction,
                               bool isInventoryIsFullDialog)
      : AgreementDialogData(std::move(text), std::move(positiveButtonText), std::move(negativeButtonText),
                            std::move(onPositiveAction), std::move(onNegativeAction)),
        Title(std::move(title)),
        IsInventoryIsFullDialog(isInventoryIsFullDialog) {}
  /// Without a second button.
  SessionWithoutKeysDialogData(std::string title, OptionalText text, OptionalText positiveButtonText,
                               Action<> onPositiveAction, bool isInventoryIsFullDialog)
      : SessionWithoutKeysDialogData(std::move(title), std::move(text), std::move(positiveButtonText), {},
                                     std::move(onPositiveAction), {}, isInventoryIsFullDialog) {}

  std::string Title;
  // Chooses between the screen's two pictures. The inherited constructors leave it false and the
  // title empty, which gives the picture for missing keys.
  bool IsInventoryIsFullDialog = false;
};

}  // namespace torvane
