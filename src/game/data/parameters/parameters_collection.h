#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "game/prelude.h"

namespace torvane {

struct Parameter {
  void Describe(Archive& archive);

  std::string Key;
  float Value = 0;
};

/// A small read-only table of floats by name.
struct ParametersCollection {
  void Describe(Archive& archive);
  /// Of two entries with one name, the later.
  std::optional<float> TryGetValue(std::string_view name) const;

  std::vector<Parameter> Characteristics;
};

}  // namespace torvane
