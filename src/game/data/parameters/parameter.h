#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "game/prelude.h"

namespace torvane {

/// One named value. Collections hand out the records themselves, so a change of `Value` is seen by every holder.
template <class T>
class NamedParameter : public Object {
 public:
  NamedParameter() = default;
  NamedParameter(std::string_view key, T value) : Key(key), Value(std::move(value)) {}

  void Describe(Archive& archive) override;
  Shared<NamedParameter> GetClone() const { return New<NamedParameter>(Key, Value); }
  std::string ValueAsString() const;
  /// "Key=Value".
  std::string ToString() const { return Key + "=" + ValueAsString(); }

  std::string Key;
  T Value{};
};

extern template class NamedParameter<float>;
extern template class NamedParameter<int>;
extern template class NamedParameter<std::string>;

using ParameterFloat = NamedParameter<float>;
using ParameterInt = NamedParameter<int>;
using ParameterString = NamedParameter<std::string>;

using FloatParameters = std::vector<Shared<ParameterFloat>>;
using IntParameters = std::vector<Shared<ParameterInt>>;
using StringParameters = std::vector<Shared<ParameterString>>;

}  // namespace torvane
