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
  NamedParameter(std::string_view key, T value) : Value(std::move(value)), Key(key) {}

  void Describe(Archive& archive) override;
  std::string ValueAsString() const;
  /// "Key=Value".
  std::string ToString() const { return Key + "=" + ValueAsString(); }

  // The value first, in the line of the object's own fields: a reader that keeps the record reads nothing else.
  T Value{};
  std::string Key;
};

extern template class NamedParameter<float>;
extern template class NamedParameter<int>;
extern template class NamedParameter<std::string>;

class ParameterFloat : public NamedParameter<float> {
 public:
  using NamedParameter::NamedParameter;
  Shared<ParameterFloat> GetClone() const { return New<ParameterFloat>(Key, Value); }
};

class ParameterInt : public NamedParameter<int> {
 public:
  using NamedParameter::NamedParameter;
  Shared<ParameterInt> GetClone() const { return New<ParameterInt>(Key, Value); }
};

class ParameterString : public NamedParameter<std::string> {
 public:
  using NamedParameter::NamedParameter;
  Shared<ParameterString> GetClone() const { return New<ParameterString>(Key, Value); }
};

using FloatParameters = std::vector<Shared<ParameterFloat>>;
using IntParameters = std::vector<Shared<ParameterInt>>;
using StringParameters = std::vector<Shared<ParameterString>>;

}  // namespace torvane
