#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/base/ordered_map.h"
#include "game/data/parameters/known_parameter.h"
#include "game/data/parameters/parameter.h"

namespace torvane {

/// The two ends of a range parameter such as "1.5, 3".
struct ParameterRange {
  float Min = 0;
  float Max = 0;

  bool operator==(const ParameterRange&) const = default;
};

/// The named characteristics of a unit, item, boss phase or effect: three ordered lists, of floats, integers and texts.
/// A key in the wrong list is not found. Buffs apply their parameters when they start and take them off when they end.
class ParametersDataCollection : public Object {
 public:
  ParametersDataCollection() = default;
  /// Shares the given records.
  explicit ParametersDataCollection(FloatParameters floats, StringParameters strings = {}, IntParameters integers = {});

  void Describe(Archive& archive) override;
  /// A copy with records of its own.
  Shared<ParametersDataCollection> GetClone() const;

  /// The live lists. Call `InitCache` after renaming, reordering or removing records through them. Kept keys look
  /// again after each call, so take a list anew for each change.
  FloatParameters& Floats() {
    _layout.Change();
    return _floats.records;
  }
  IntParameters& Integers() {
    _layout.Change();
    return _integers.records;
  }
  StringParameters& Strings() {
    _layout.Change();
    return _strings.records;
  }
  const FloatParameters& Floats() const { return _floats.records; }
  const IntParameters& Integers() const { return _integers.records; }
  const StringParameters& Strings() const { return _strings.records; }
  /// Indexes every record; of two with one key, the last is found from then on.
  void InitCache();

  /// The stored record; empty when there is none.
  Ref<ParameterFloat> GetFloat(std::string_view key) const;
  Ref<ParameterInt> GetInt(std::string_view key) const;
  Ref<ParameterString> GetString(std::string_view key) const;

  /// The stored value, or nothing. Unlike `GetFloat` it makes no handle to the record, whose count would be one more
  /// line for each of the numbers that every character asks for on every frame.
  std::optional<float> FindFloat(std::string_view key) const;
  /// The stored text, or nothing: as `FindFloat`, without a handle to the record. It lasts until the record changes.
  std::optional<std::string_view> FindString(std::string_view key) const;
  /// Adds to a stored float, and tells whether there was one: a missing key stays missing.
  bool AddToStoredFloat(std::string_view key, float amount);
  /// The stored value, or the fallback.
  float FloatOr(std::string_view key, float fallback = 0) const;
  int IntOr(std::string_view key, int fallback = 0) const;
  std::string StringOr(std::string_view key, std::string_view fallback = {}) const;

  /// The same for a key that the reader keeps, which reads the record alone while the layout stands.
  std::optional<float> FindFloat(KnownFloat& known) const;
  std::optional<std::string_view> FindString(KnownString& known) const;
  bool AddToStoredFloat(KnownFloat& known, float amount);
  float FloatOr(KnownFloat& known, float fallback = 0) const;
  int IntOr(KnownInt& known, int fallback = 0) const;

  /// Changes the stored record in place, or appends one.
  void SetFloat(std::string_view key, float value);
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  /// Adds to a float of any name, which counts as 0 when it is missing.
  void AddToFloat(std::string_view key, float amount) { SetFloat(key, FloatOr(key) + amount); }

  /// A text of one or two numbers, else a float of that key, else 0. The answer is kept until `ClearRangesCache`.
  ParameterRange GetRange(std::string_view key) const;
  void SetRange(std::string_view key, ParameterRange range) { _rangesCache.insert_or_assign(key, range); }
  void ClearRangesCache() { _rangesCache.clear(); }
  float GetRandomFromRange(std::string_view key) const;

  /// Adds numbers and replaces texts. A key that `ParametersTypeIdentifier` does not list for its type is skipped with
  /// a warning, here and when taking off.
  void ApplyParams(const FloatParameters& floats, const StringParameters& strings = {},
                   const IntParameters& integers = {});
  void ApplyParamFloat(const ParameterFloat& parameter) { ApplyParamFloatWithCoeff(parameter, 1); }
  void ApplyParamString(const ParameterString& parameter);
  void ApplyParamInt(const ParameterInt& parameter);
  void ApplyFloatParamsWithCoeff(const FloatParameters& floats, float coefficient);
  void ApplyParamFloatWithCoeff(const ParameterFloat& parameter, float coefficient);

  /// Subtracts numbers; texts stay as they are.
  void TakeOffParams(const FloatParameters& floats, const StringParameters& strings = {},
                     const IntParameters& integers = {});
  void TakeOffParamFloat(const ParameterFloat& parameter) { ApplyParamFloatWithCoeff(parameter, -1); }
  void TakeOffParamInt(const ParameterInt& parameter);
  void TakeOffFloatParamsWithCoeff(const FloatParameters& floats, float coefficient) {
    ApplyFloatParamsWithCoeff(floats, -coefficient);
  }
  void TakeOffFloatParamsWithCoeff(const ParameterFloat& parameter, float coefficient) {
    ApplyParamFloatWithCoeff(parameter, -coefficient);
  }

  /// Sets values, whatever their names.
  void OverwriteParams(const FloatParameters& floats, const StringParameters& strings = {},
                       const IntParameters& integers = {});
  void OverwriteParamFloat(const ParameterFloat& parameter) { SetFloat(parameter.Key, parameter.Value); }
  void OverwriteParamString(const ParameterString& parameter) { SetString(parameter.Key, parameter.Value); }
  void OverwriteParamInt(const ParameterInt& parameter) { SetInt(parameter.Key, parameter.Value); }

  /// Removes the indexed records that have the keys of the given ones.
  void RemoveParams(const FloatParameters& floats, const StringParameters& strings = {},
                    const IntParameters& integers = {});

  /// Appends the records themselves. Earlier records with the same keys are still the ones found.
  void ConcatFloatValues(const FloatParameters& floats);
  void SetEquipForcesForMainItems(float equipForce);
  /// The records that change during a run and are carried from room to room, health first.
  FloatParameters GetDynamicParamteres() const;
  /// Longest keys first, so that substituting them into an expression never takes one for a piece of another.
  void SortParamsByLength();

 private:
  /// A number that no other layout of any collection has had, copies included: a kept record is trusted only in
  /// the layout that it was found in. It lies in the first line, beside the object's own fields, which the kept keys
  /// read alone.
  struct Layout {
    Layout() : number(Next()) {}
    Layout(const Layout&) : number(Next()) {}
    Layout& operator=(const Layout&) {
      Change();
      return *this;
    }
    void Change() { number = Next(); }
    static uint64_t Next();

    uint64_t number;
  };

  Layout _layout;

 public:
  /// The named text lists of loot expressions. Clones share the map.
  std::shared_ptr<OrderedMap<std::string, std::string>> StringArrays =
      std::make_shared<OrderedMap<std::string, std::string>>();
  /// The named functions of loot expressions.
  OrderedMap<std::string, std::function<float(const std::string&)>> FunctionArray;

 private:
  /// A list with an index that is filled as keys are found. It starts a cache line, which holds the records that were
  /// asked for lately, so that a key found among those reads that line and the record alone: not the list's storage,
  /// nor the record's control. A key known to be missing reads the list's next line as well.
  template <class T>
  struct alignas(64) List {
    /// The records that the index gave for the keys asked for lately, each key known by where its text lies (the
    /// lowest bits of its address, only a hint: the record's own key decides): every character asks for the same few
    /// constants on every frame, and this spares hashing them and the index's memory. The records are owned by
    /// `records`, and forgotten whenever a record may have left it. Two arrays rather than one of pairs, so that six
    /// fill the line.
    static constexpr size_t kRecent = 6;
    struct Recent {
      std::array<T*, kRecent> record{};
      std::array<uint16_t, kRecent> text{};
    };
    /// A key that no record had when there were so many records. Monsters ask on every step for numbers that most of
    /// them never have, such as how frozen they are, and each such miss would walk the whole list again. Only an
    /// appended record can answer it later: a renamed or reordered list is indexed again.
    struct Missing {
      std::string key;
      size_t count = SIZE_MAX;
    };
    static constexpr size_t kMissing = 2;

    T* Find(std::string_view key) const;
    T* Find(KnownParameter<T>& known, uint64_t layout) const;
    /// Tells whether it appended a record.
    bool Set(std::string_view key, decltype(T::Value) value);
    void Remove(const std::vector<Shared<T>>& named);
    void Reindex();
    void SortByKeyLength();
    List Clone() const;
    /// Whenever the index is emptied or built again.
    void ForgetRecent() const {
      recent = {};
      for (Missing& each : missing) each.count = SIZE_MAX;
    }

    mutable Recent recent;
    mutable uint8_t nextRecent = 0;
    std::vector<Shared<T>> records;
    mutable std::array<Missing, kMissing> missing{};
    mutable uint8_t nextMissing = 0;
    mutable OrderedMap<std::string, int> index;
  };

  ParameterRange ParseRange(std::string_view key) const;

  List<ParameterFloat> _floats;
  List<ParameterInt> _integers;
  List<ParameterString> _strings;
  mutable OrderedMap<std::string, ParameterRange> _rangesCache;
};

}  // namespace torvane
