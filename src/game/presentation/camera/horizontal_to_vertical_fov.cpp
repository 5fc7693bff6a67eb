#include "game/presentation/camera/horizontal_to_vertical_fov.h"

#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(HorizontalToVerticalFOV);

}  // namespace torvane
