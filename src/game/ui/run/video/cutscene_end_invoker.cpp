/*
 * Registers the component and exposes InvokeEnd to animations as a signal.
 */
#include "game/ui/run/video/cutscene_end_invoker.h"

#include "engine/animation/signals.h"

namespace torvane {

TORVANE_TYPE(CutsceneEndInvoker);
TORVANE_SIGNAL(CutsceneEndInvoker, InvokeEnd);

}  // namespace torvane
