#pragma once

#include "engine/serial/archive.h"
#include "game/prelude.h"

namespace torvane {

/// A configured override that can be switched off without losing its value.
template <class T>
class FeatureStruct {
 public:
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, _enabled, _value); }

  std::optional<T> Get() const { return _enabled ? std::optional<T>(_value) : std::nullopt; }
  void Set(T value, bool enabled) {
    _value = std::move(value);
    _enabled = enabled;
  }

 private:
  bool _enabled = false;
  T _value{};
};

/// The same for a record.
template <class T>
using Feature = FeatureStruct<T>;

}  // namespace torvane
