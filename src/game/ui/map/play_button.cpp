#include "game/ui/map/play_button.h"

#include "game/tutorial/tutorial_service.h"
#include "game/ui/widgets/better_button.h"

namespace torvane {

TORVANE_TYPE(PlayButton);

void PlayButton::Awake() {
  _button = GetComponent<BetterButton>();
  _button->OnClick.Subscribe(this, [this] {
    if (!_tutorialService->CheckStartGameTutorials()) OnClick.Raise();
  });
}

}  // namespace torvane
