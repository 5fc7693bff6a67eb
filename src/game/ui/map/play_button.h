#pragma once

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

class BetterButton;
class TutorialService;

/// The button toward a run. A tutorial that is due takes its click.
class PlayButton : public Component {
 public:
  const Ref<BetterButton>& GetButton() const { return _button; }

  Event<> OnClick;

 private:
  void Awake() override;

  Ref<BetterButton> _button;
  Inject<TutorialService> _tutorialService;
};

}  // namespace torvane
