/*
 * Binds the themed events manager into the container it is given.
 */
#pragma once

#include "engine/inject/container.h"
#include "game/modes/themed/themed_events_manager.h"

namespace torvane {

inline void InstallThemedEvents(Container& container) { container.Bind<ThemedEventsManager>(); }

}  // namespace torvane
