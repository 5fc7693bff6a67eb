#include "game/ui/dialogs/welcome_screen.h"

#include "?Archive Button SceneObject"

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
