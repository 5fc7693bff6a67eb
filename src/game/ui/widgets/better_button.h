#pragma once

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "game/prelude.h"

namespace engine {
class Sprite;
}

namespace torvane {

class ISoundManager;

/// The game's button: it clicks. Every button of the kit is one.
class BetterButton : public Button {
 public:
  BetterButton();
  void Describe(Archive& archive) override;

  /// Makes the click sound a listener, once.
  void RefreshSound();
  /// The click sound stays. A listener may call this on its own button.
  void RemoveAllAndAddListener(const Action<>& action);
  void SwapSprite(const Shared<Sprite>& sprite);

 protected:
  void Awake() override;

 private:
  void PlayClickSound();

  std::string _onClickFMODEvent;
  InjectOptional<ISoundManager> _soundManager;
};

/// A toggle that makes a sound as it turns on.
class BetterToggle : public Toggle {
 public:
  BetterToggle();
  void Describe(Archive& archive) override;

  void RefreshSound();
  void RemoveAllAndAddListener(const Action<bool>& action);

 protected:
  void Awake() override;

 private:
  void PlayClickSound(bool isOn);

  std::string _onClickFMODEvent;
  InjectOptional<ISoundManager> _soundManager;
};

}  // namespace torvane
