#pragma once

#include "engine/inject/container.h"
#include "game/ui/screens/manager/screen_manager.h"

/// Adds a screen with its data to the gallery. The function gets the real manager and the UI scene's container, shows
/// what it likes, and may `Gallery::Wait`. Every screen is unloaded afterwards.
#define TORVANE_SCREEN_SAMPLE(name, ...)                                        \
  [[maybe_unused]] static const bool TORVANE_JOIN(kScreenSample, __COUNTER__) = \
      ::torvane::AddScreenSample(name, __VA_ARGS__)

namespace torvane {

using ScreenSample = void (*)(ScreenManager& screens, Container& services);

bool AddScreenSample(std::string_view name, ScreenSample show);

/// Shows the sample of this name, as its page does. Throws if there is none.
void ShowScreenSample(std::string_view name, ScreenManager& screens, Container& services);

}  // namespace torvane
