#pragma once

#include "engine/inject/inject.h"
#include "game/prelude.h"
#include "game/ui/screens/catalogue/screens_names.h"

namespace torvane {

class ScreenManager;

/// While hard mode darkens the map, the screens that show a 3D stage of their own get the normal light.
class HardModeLightSwitcher : public Object {
 public:
  void OnInjected() override;

  /// Raises `OnSwitch`.
  void Switch(bool isNormal);
  void OnScreenOpen(const std::string& screenName);
  void OnScreenClose(const std::string& screenName);

  /// True for the normal light.
  Event<bool> OnSwitch;

 private:
  static constexpr const char* _switchedScreens[] = {ScreensNames::OtherProfileScreen,
                                                     ScreensNames::BossLairModeStartScreen, ScreensNames::ChestScreen,
                                                     ScreensNames::GachaChestScreen, ScreensNames::TavernScreen};

  Inject<ScreenManager> _screenManager;
};

}  // namespace torvane
