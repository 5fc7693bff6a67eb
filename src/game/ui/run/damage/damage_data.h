#pragma once

#include <string>

#include "engine/base/maths.h"

namespace torvane {

/// A number that a hit throws, in the style of `Type`. A recorded scenario keeps them too.
struct DamageIntScreenData {
  int Amount = 0;
  Vector3 Position;
  std::string Type;
};

/// A word that a hit throws, such as a miss.
struct DamageStringScreenData {
  std::string Message;
  Vector3 Position;
  std::string Type;
};

}  // namespace torvane
