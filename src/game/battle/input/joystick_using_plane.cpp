/*
 * Holds only the type macro, as the handlers are defined inline in the header.
 */
#include "game/battle/input/joystick_using_plane.h"

namespace torvane {

TORVANE_TYPE(JoystickUsingPlane);

}  // namespace torvane
