/*
 * Turns a control side number and a flag into the header's text values, for example 1 into Middle.
 */
#include "game/analytics/user_properties_constants.h"

namespace torvane::UserPropertiesConstants {

std::string GetPlayerControlSide(int controlSide) {
  static constexpr const char* kSides[] = {LEFT, MIDDLE, RIGHT};
  return controlSide >= 0 && controlSide < std::ssize(kSides) ? kSides[controlSide] : "";
}

std::string GetBoolValue(bool value) { return value ? TRUE : FALSE; }

}  // namespace torvane::UserPropertiesConstants
