#pragma once

#include "game/tutorial/overlay/tutorial_screen_base.h"

namespace engine {
class Text;
}

namespace torvane {

/// A word on one of the menu's weapons, over a copy of it, until the player taps.
class WeaponTutorial : public TutorialScreenBase {
 public:
  void Describe(Archive& archive) override;

  /// Takes the menu's elements, and closes the overlay at the first tap after the reading time.
  void ShowTutorial(const std::string& keyStep) override;
  virtual void ShowWeaponTutorial(const std::string& elementsKey, const std::string& locKey);
  void CloseAllElements() override;

 private:
  Ref<Text> _weaponTutorialText;
};

}  // namespace torvane
