/*
 * Passes the name of each opened screen to analytics, unless it is blank.
 */
#include "game/analytics/watchers/screen_opened_watcher.h"

#include "engine/base/strings.h"
#include "game/analytics/analytics.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

TORVANE_TYPE(ScreenOpenedWatcher);

void ScreenOpenedWatcher::Start() {
  // Subscribing only when analytics exists lets the handler use it without a test.
  if (_analytics) _screenManager->OnScreenOpen.Subscribe(this, &ScreenOpenedWatcher::OnScreenOpen);
}

void ScreenOpenedWatcher::OnScreenOpen(const std::string& screenName) {
  if (!IsBlank(screenName)) _analytics->LogScreenOpen(screenName, _screenManager.Value());
}

}  // namespace torvane
