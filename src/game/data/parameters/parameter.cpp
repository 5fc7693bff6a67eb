/*
 * Reads, writes and prints single named values.
 */
#include "game/data/parameters/parameter.h"

#include "engine/base/format.h"
#include "engine/serial/archive.h"
#include "game/data/parameters/characteristics_parameter.h"

namespace torvane {

template <class T>
void NamedParameter<T>::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Key, Value);
}

template <class T>
std::string NamedParameter<T>::ValueAsString() const {
  return FormatArgument(Value).ToString();
}

// The member bodies are visible in this file alone and the header declares these three as extern,
// so a further value type needs its own line here to link.
template class NamedParameter<float>;
template class NamedParameter<int>;
template class NamedParameter<std::string>;

TORVANE_TYPE(ParameterFloat);
TORVANE_TYPE(ParameterInt);
TORVANE_TYPE(ParameterString);

void CharacteristicsParameter::Describe(Archive& archive) {
  archive.Field("_key", Key);
  archive.Field("_value", Value);
}

}  // namespace torvane
