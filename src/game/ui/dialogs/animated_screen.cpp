/*
 * Plays a timeline from its start on activation; on deactivation, stops it and runs the close
 * action that SetData stored.
 */
#include "game/ui/dialogs/animated_screen.h"

#include "engine/animation/playable_director.h"
#include "engine/serial/archive.h"
#include "game/ui/dialogs/status_screen_data.h"

namespace torvane {

TORVANE_TYPE(AnimatedScreen);

void AnimatedScreen::Describe(Archive& archive) {
  ModalScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _timeline, _closeWhenAnimationEnds);
}

void AnimatedScreen::SetData(Shared<IScreenData> screenData) {
  if (const auto data = screenData.As<AnimatedScreenData>()) _onCloseScreen = data->OnCloseScreen;
}

void AnimatedScreen::SetActivation(bool flag) {
  ModalScreenBase::SetActivation(flag);
  // Done first in both cases: an opening repeated does not subscribe twice, and the Stop below
  // cannot lead back here through TimelineStopped.
  _timeline->Stopped.Unsubscribe(this, &AnimatedScreen::TimelineStopped);
  if (flag) {
    _timeline->Stopped.Subscribe(this, &AnimatedScreen::TimelineStopped);
    _timeline->SetTime(0);
    _timeline->Play();
  } else {
    _timeline->Stop();
    // Emptied before the call, so that another deactivation does not run the same action again.
    std::exchange(_onCloseScreen, nullptr)();
  }
}

void AnimatedScreen::TimelineStopped() {
  if (_closeWhenAnimationEnds) SetActivation(false);
}

}  // namespace torvane
