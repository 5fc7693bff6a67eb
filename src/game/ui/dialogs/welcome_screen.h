#pragma once

#include "game/ui/screens/screen_base.h"

namespace engine {
class Button;
}

namespace torvane {

/// Greets a new player and asks for consent. The start-up step listens to its button.
class WelcomeScreen : public ScreenBase {
 public:
  void Describe(Archive& archive) override;

  const Ref<Button>& GetButton() const { return _button; }
  /// Puts a spinner in the button's place.
  void SetLoadingState(bool isLoading);

 private:
  Ref<SceneObject> _loading;
  Ref<Button> _button;
};

}  // namespace torvane
