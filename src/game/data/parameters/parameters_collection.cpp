/*
 * Stores a small table of named floats and looks them up by name.
 */
#include "game/data/parameters/parameters_collection.h"

#include "engine/serial/archive.h"

namespace torvane {

void Parameter::Describe(Archive& archive) { TORVANE_FIELDS(archive, Key, Value); }

void ParametersCollection::Describe(Archive& archive) { TORVANE_FIELDS(archive, Characteristics); }

std::optional<float> ParametersCollection::TryGetValue(std::string_view name) const {
  // Searching from the back lets a later entry override an earlier one: after a 1 and a 3 under
  // one name, the answer is 3.
  const auto found = std::ranges::find(Characteristics.rbegin(), Characteristics.rend(), name, &Parameter::Key);
  return found == Characteristics.rend() ? std::nullopt : std::optional(found->Value);
}

}  // namespace torvane
