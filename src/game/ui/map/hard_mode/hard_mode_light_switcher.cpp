/*
 * Turns the opening and closing of a few listed screens into one light signal: opening one raises
 * true, for the normal light, closing one raises false, and names outside the list raise nothing.
 */
#include "game/ui/map/hard_mode/hard_mode_light_switcher.h"

#include <algorithm>

#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

void HardModeLightSwitcher::OnInjected() {
  _screenManager->OnScreenOpen.Subscribe(this, &HardModeLightSwitcher::OnScreenOpen);
  _screenManager->OnScreenClose.Subscribe(this, &HardModeLightSwitcher::OnScreenClose);
}

void HardModeLightSwitcher::Switch(bool isNormal) { OnSwitch.Raise(isNormal); }

void HardModeLightSwitcher::OnScreenOpen(const std::string& screenName) {
  if (Contains(_switchedScreens, screenName)) Switch(true);
}

void HardModeLightSwitcher::OnScreenClose(const std::string& screenName) {
  if (Contains(_switchedScreens, screenName)) Switch(false);
}

}  // namespace torvane
