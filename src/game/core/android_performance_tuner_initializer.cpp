#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// Marks the place in the boot scene for a phone's performance tuning. It has no behaviour.
class AndroidPerformanceTunerInitializer : public Component {};

TORVANE_TYPE(AndroidPerformanceTunerInitializer);

}  // namespace torvane
