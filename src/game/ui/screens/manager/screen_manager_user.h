#pragma once

#include "game/prelude.h"

namespace torvane {

class ScreenManager;

/// A service of the root scene that shows screens. It is older than the screen manager and so cannot inject it: bind
/// it `.As<IScreenManagerUser>()`, and each new manager hands itself over.
class IScreenManagerUser {
 public:
  virtual ~IScreenManagerUser() = default;
  virtual void SetScreenManager(Ref<ScreenManager> screenManager) = 0;
};

}  // namespace torvane
