/*
 * Carries the terms of a revive offer to its screen: the base holds the texts, the countdown and
 * their actions, and this record adds the video's action and switches for parts of the screen.
 */
#pragma once

#include "game/ui/dialogs/agreement_dialog_data.h"

namespace torvane {

/// For "ReviveScreen": a timed offer that a video can also pay for.
class ReviveData : public TimedAgreementDialogData {
 public:
  // Four flags stand side by side, so the compiler accepts them swapped; their order also differs
  // from the fields'.
  ReviveData(OptionalText text, OptionalText positiveButtonText, OptionalText negativeButtonText,
             Action<> onPositiveAction, Action<> onNegativeOrCloseAction, float duration,
             Action<> onTimerFinishedAction, Action<> onVideoAction, bool canShowVideo, bool hideGemsPanel,
             bool hideRevivePanel, bool hideScreenOnFreeSpaceClick)
      : TimedAgreementDialogData(text, positiveButtonText, negativeButtonText, onPositiveAction,
                                 onNegativeOrCloseAction, duration, onTimerFinishedAction),
        VideoAction(std::move(onVideoAction)),
        CanShowVideo(canShowVideo),
        HideRevivePanel(hideRevivePanel),
        HideScreenOnFreeSpaceClick(hideScreenOnFreeSpaceClick),
        HideGemsPanel(hideGemsPanel) {}

  Action<> VideoAction;
  // Not enough alone: the screen also hides the button once a revive by video was accepted.
  bool CanShowVideo;
  bool HideRevivePanel;
  bool HideScreenOnFreeSpaceClick;
  bool HideGemsPanel;
};

}  // namespace torvane
