#pragma once

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

class IAnalytics;
class ScreenManager;

/// Reports each screen that the UI scene opens.
class ScreenOpenedWatcher : public Component {
 private:
  void Start() override;
  void OnScreenOpen(const std::string& screenName);

  Inject<IAnalytics> _analytics;
  InjectLazy<ScreenManager> _screenManager;
};

}  // namespace torvane
