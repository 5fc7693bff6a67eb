/*
 * Swaps the button for the loading object and back: one flag drives both, so after a call exactly
 * one of them is active.
 */
#include "game/ui/dialogs/welcome_screen.h"

#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/controls/button.h"

namespace torvane {

TORVANE_TYPE(WelcomeScreen);

void WelcomeScreen::Describe(Archive& archive) {
  ScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _loading, _button);
}

void WelcomeScreen::SetLoadingState(bool isLoading) {
  _loading->SetActive(isLoading);
  _button->GetSceneObject()->SetActive(!isLoading);
}

}  // namespace torvane
