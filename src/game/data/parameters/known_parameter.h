#pragma once

#include <cstdint>
#include <string_view>

namespace torvane {

class ParameterFloat;
class ParameterInt;
class ParameterString;
class ParametersDataCollection;

/// A key that one reader asks one collection for on every step, with what it found there: the record is found by its
/// key again only when the reader asks another collection, or once the collection's records have been added to,
/// removed, reordered or loaded anew, or its live lists handed out. The value is always read from the record itself,
/// so a buff, a curse or a level-up that changes it is seen at once.
template <class T>
class KnownParameter {
 public:
  /// The text must outlive the reader: a constant, or a key that the reader holds.
  explicit KnownParameter(std::string_view key) : _key(key.data()), _keySize(static_cast<uint32_t>(key.size())) {}

  std::string_view Key() const { return {_key, _keySize}; }

 private:
  friend class ParametersDataCollection;

  // 32 bytes: two to a line of their reader.
  const char* _key;
  uint32_t _keySize;
  T* _record = nullptr;
  /// The layout that the record was found in; none at first.
  uint64_t _layout = 0;
};

using KnownFloat = KnownParameter<ParameterFloat>;
using KnownInt = KnownParameter<ParameterInt>;
using KnownString = KnownParameter<ParameterString>;

}  // namespace torvane
