#pragma once

#include <string>

#include "engine/base/object.h"
#include "game/prelude.h"

namespace torvane {

/// A parameter that an ability or an effect adds or multiplies.
struct CharacteristicsParameter {
  void Describe(Archive& archive);

  std::string Key;
  float Value = 0;
};

}  // namespace torvane
