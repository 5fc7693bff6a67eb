/*
 * Keeps float, integer and string parameters in three lists of shared records and finds them by
 * key with as little searching as possible. A lookup tries a few recent answers, then keys known
 * to be absent, then an index, and last a scan of the records. Two things must follow the records:
 * each list's own memory of them, and the layout number, by which a reader holding a
 * KnownParameter learns that its record may be stale. Adding, removing or reordering records
 * therefore changes the number, while changing a value does not.
 */
#include "game/data/parameters/parameters_data_collection.h"

#include <set>

#include "engine/assets/content_check.h"
#include "engine/base/checked.h"
#include "engine/base/kept_memory.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/serial/archive.h"
#include "game/core/helpers/parsing_helpers.h"
#include "game/core/helpers/random_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_type_identifier.h"

namespace torvane {

TORVANE_TYPE(ParametersDataCollection);

uint64_t ParametersDataCollection::Layout::Next() {
  // Never reset, not even between two applications of one process, so that a number names one layout of one collection.
  static uint64_t last = 0;
  // The first number given out is 1, which leaves 0 for a KnownParameter that has not looked
  // anything up yet.
  return ++last;
}

namespace {

namespace Names = CharacteristicsNames;

constexpr std::string_view kDynamicParamNames[] = {Names::Health,
                                                   Names::Experience,
                                                   Names::TimeAfterAttack,
                                                   Names::TimeBeforeAttack,
                                                   Names::CurrentAcceleration,
                                                   Names::MovementSpeed,
                                                   Names::MovementSpeedBase,
                                                   Names::RotationSpeed};

/// The hint by which a recent key is known again: the lowest bits of where its text lies.
uint16_t TextHint(std::string_view key) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(key.data())); }

}  // namespace

// Const as far as the records go, but a lookup updates the recent answers, the absent keys and the
// index.
template <class T>
T* ParametersDataCollection::List<T>::Find(std::string_view key) const {
  // Comparing the hint first avoids most text comparisons. The same key spelled at another address
  // misses the recent answers, is found through the index, and then takes a slot of its own.
  const uint16_t hint = TextHint(key);
  for (size_t i = 0; i < kRecent; ++i) {
    // The same place may hold another text by now, or another key share the hint.
    if (T* record = recent.record[i]; recent.text[i] == hint && record && record->Key == key) return record;
  }
  const auto remember = [&](int position) {
    T* record = At(records, position).Get();
    // The slots are filled in turn, so the oldest answer gives way. The pointer is a bare one and
    // does not keep the record alive, hence ForgetRecent wherever records may go away.
    recent.record[nextRecent] = record;
    recent.text[nextRecent] = hint;
    nextRecent = static_cast<uint8_t>((nextRecent + 1) % kRecent);
    return record;
  };
  for (const Missing& known : missing) {
    // Absence holds only for the number of records it was seen with. A key that was missing among
    // 12 records is searched for again once there are 13.
    if (known.count == records.size() && known.key == key) return nullptr;
  }
  if (const int* position = index.Find(key)) return remember(*position);
  // Needed for records that the index does not know: those loaded by Describe, which clears it,
  // and those appended by ConcatFloatValues. Each key found here enters the index, so it is
  // scanned for once.
  for (int position = 0; position < Count(records); ++position) {
    if (records[position]->Key != key) continue;
    index[key] = position;
    return remember(position);
  }
  // Assigned in place, so that a key once held is held again without allocating. Most lists that are asked for keys
  // they lack last as long as the game, and are first asked in the middle of a room.
  Missing& memo = missing[nextMissing];
  {
    const KeptMemoryScope kept;
    memo.key.assign(key);
  }
  memo.count = records.size();
  nextMissing = static_cast<uint8_t>((nextMissing + 1) % kMissing);
  return nullptr;
}

// While the layout is unchanged the stored answer is returned without looking at the key, and null
// is such an answer too. Numbers are unique across collections, so asking another collection also
// leads to a fresh search. Code that removes records without changing the layout would leave
// readers with a dangling pointer.
template <class T>
T* ParametersDataCollection::List<T>::Find(KnownParameter<T>& known, uint64_t layout) const {
  if (known._layout == layout) return known._record;
  known._record = Find(known.Key());
  known._layout = layout;
  return known._record;
}

// Returns true when a record was added, and the caller must then change the layout. An existing
// record is altered in place, so those who hold it see the new value and the layout stays valid.
template <class T>
bool ParametersDataCollection::List<T>::Set(std::string_view key, decltype(T::Value) value) {
  if (T* record = Find(key)) {
    record->Value = std::move(value);
    return false;
  }
  // The count before the insertion is the new record's position: with 5 records, at 0 to 4, the
  // new one goes to 5. The recent answers stay good, since the records themselves do not move.
  index[key] = Count(records);
  records.push_back(New<T>(key, std::move(value)));
  return true;
}

// Removes by key, not by identity, so the given records may belong to another collection and their
// values do not matter. Only the index is asked, and a key that it lacks is passed over.
template <class T>
void ParametersDataCollection::List<T>::Remove(const std::vector<Shared<T>>& named) {
  // Sorted from the highest position down, so that a removal never disturbs the positions still to
  // come: of 2 and 5, 5 goes first. The set also drops a position that was named twice.
  std::set<int, std::greater<>> positions;
  for (const auto& record : named) {
    if (const int* position = index.Find(record->Key)) positions.insert(*position);
  }
  for (const int position : positions) RemoveAt(records, position);
  Reindex();
}

// Of several records with one key the last wins: if positions 0 and 2 share a key, the index holds
// 2. The recent answers are dropped as well, since they may point to records that are gone.
template <class T>
void ParametersDataCollection::List<T>::Reindex() {
  index.clear();
  ForgetRecent();
  for (int position = 0; position < Count(records); ++position) index[records[position]->Key] = position;
}

template <class T>
void ParametersDataCollection::List<T>::SortByKeyLength() {
  // Longest keys first, and the sort is stable, so keys of equal length keep their former order.
  // The positions in the index are wrong until the Reindex that follows.
  std::ranges::stable_sort(records, std::greater(), [](const auto& record) { return record->Key.size(); });
  Reindex();
}

template <class T>
ParametersDataCollection::List<T> ParametersDataCollection::List<T>::Clone() const {
  // The records are cloned in the same order, so the positions in the index hold for the clone as
  // well. The recent answers are not taken along, because they point to the records of the
  // original.
  List clone{.index = index};
  clone.records.reserve(records.size());
  for (const auto& record : records) clone.records.push_back(record->GetClone());
  if (index.empty()) clone.Reindex();
  return clone;
}

ParametersDataCollection::ParametersDataCollection(FloatParameters floats, StringParameters strings,
                                                   IntParameters integers)
    : _floats{.records = std::move(floats)},
      _integers{.records = std::move(integers)},
      _strings{.records = std::move(strings)} {
  // The given records are taken over rather than cloned, so anyone else who holds them shares
  // their values with this collection.
  InitCache();
}

namespace {

/// The code reads each key from one list only, and a key in another list reads 0 there.
template <class T>
void ExpectKeysOfList(const Archive& archive, const std::vector<Shared<T>>& records, std::string_view list,
                      bool (*belongs)(std::string_view)) {
  namespace Types = ParametersTypeIdentifier;
  for (const auto& record : records) {
    const bool known = Types::IsFloat(record->Key) || Types::IsInt(record->Key) || Types::IsString(record->Key);
    // A key that belongs to no list at all passes. Only one that is known, but not to this list,
    // fails.
    if (known && !belongs(record->Key))
      archive.Fail(fmt::format("{} does not belong in {}, where it reads nothing", record->Key, list));
  }
}

}  // namespace

void ParametersDataCollection::Describe(Archive& archive) {
  archive.Field("_floats", _floats.records);
  archive.Field("_integers", _integers.records);
  archive.Field("_strings", _strings.records);
  // Writing ends here; what follows renews the state that depended on the records before loading.
  if (!archive.IsReading()) return;
  if (archive.Node() && ContentCheck::Current()) {
    ExpectKeysOfList(archive, _floats.records, "_floats", ParametersTypeIdentifier::IsFloat);
    ExpectKeysOfList(archive, _integers.records, "_integers", ParametersTypeIdentifier::IsInt);
    ExpectKeysOfList(archive, _strings.records, "_strings", ParametersTypeIdentifier::IsString);
  }
  // The indexes are emptied but not rebuilt. Until InitCache is called, a lookup falls back to the
  // scan and fills them key by key.
  _floats.index.clear();
  _integers.index.clear();
  _strings.index.clear();
  _floats.ForgetRecent();
  _integers.ForgetRecent();
  _strings.ForgetRecent();
  // Readers may still hold pointers to the records that loading has just replaced, and the new
  // number makes them search again.
  _layout.Change();
  ClearRangesCache();
}

// A deep copy: later changes of a value on one side are not seen on the other. Ranges that were
// already parsed are not copied, so the clone parses its own.
Shared<ParametersDataCollection> ParametersDataCollection::GetClone() const {
  auto clone = New<ParametersDataCollection>();
  clone->_floats = _floats.Clone();
  clone->_integers = _integers.Clone();
  clone->_strings = _strings.Clone();
  clone->StringArrays = StringArrays;
  return clone;
}

void ParametersDataCollection::InitCache() {
  _layout.Change();
  _floats.Reindex();
  _integers.Reindex();
  _strings.Reindex();
}

Ref<ParameterFloat> ParametersDataCollection::GetFloat(std::string_view key) const { return _floats.Find(key); }

Ref<ParameterInt> ParametersDataCollection::GetInt(std::string_view key) const { return _integers.Find(key); }

Ref<ParameterString> ParametersDataCollection::GetString(std::string_view key) const { return _strings.Find(key); }

std::optional<float> ParametersDataCollection::FindFloat(std::string_view key) const {
  const ParameterFloat* record = _floats.Find(key);
  return record ? std::optional(record->Value) : std::nullopt;
}

// The view looks into the record's own text, so it must not be kept beyond the next change or
// removal of that record.
std::optional<std::string_view> ParametersDataCollection::FindString(std::string_view key) const {
  const ParameterString* record = _strings.Find(key);
  return record ? std::optional<std::string_view>(record->Value) : std::nullopt;
}

// False means that the key is absent and nothing was added; no record is created for it.
bool ParametersDataCollection::AddToStoredFloat(std::string_view key, float amount) {
  ParameterFloat* record = _floats.Find(key);
  if (record) record->Value += amount;
  return record;
}

float ParametersDataCollection::FloatOr(std::string_view key, float fallback) const {
  const ParameterFloat* record = _floats.Find(key);
  return record ? record->Value : fallback;
}

int ParametersDataCollection::IntOr(std::string_view key, int fallback) const {
  const ParameterInt* record = _integers.Find(key);
  return record ? record->Value : fallback;
}

std::string ParametersDataCollection::StringOr(std::string_view key, std::string_view fallback) const {
  const ParameterString* record = _strings.Find(key);
  return record ? record->Value : std::string(fallback);
}

// The overloads that take a known key give the same answers as those above, but skip the search
// while the layout stays the same.
std::optional<float> ParametersDataCollection::FindFloat(KnownFloat& known) const {
  const ParameterFloat* record = _floats.Find(known, _layout.number);
  return record ? std::optional(record->Value) : std::nullopt;
}

std::optional<std::string_view> ParametersDataCollection::FindString(KnownString& known) const {
  const ParameterString* record = _strings.Find(known, _layout.number);
  return record ? std::optional<std::string_view>(record->Value) : std::nullopt;
}

bool ParametersDataCollection::AddToStoredFloat(KnownFloat& known, float amount) {
  ParameterFloat* record = _floats.Find(known, _layout.number);
  if (record) record->Value += amount;
  return record;
}

float ParametersDataCollection::FloatOr(KnownFloat& known, float fallback) const {
  const ParameterFloat* record = _floats.Find(known, _layout.number);
  return record ? record->Value : fallback;
}

int ParametersDataCollection::IntOr(KnownInt& known, int fallback) const {
  const ParameterInt* record = _integers.Find(known, _layout.number);
  return record ? record->Value : fallback;
}

void ParametersDataCollection::SetFloat(std::string_view key, float value) {
  // Only a new record changes the layout. Setting an existing one leaves every reader's pointer
  // good and costs them no new search.
  if (_floats.Set(key, value)) _layout.Change();
}

void ParametersDataCollection::SetInt(std::string_view key, int value) {
  if (_integers.Set(key, value)) _layout.Change();
}

void ParametersDataCollection::SetString(std::string_view key, std::string_view value) {
  if (_strings.Set(key, std::string(value))) _layout.Change();
}

ParameterRange ParametersDataCollection::GetRange(std::string_view key) const {
  if (const ParameterRange* known = _rangesCache.Find(key)) return *known;
  // As with the keys that a list lacks: the lists that monsters' attacks read their ranges from last as long as the
  // game.
  const KeptMemoryScope kept;
  return _rangesCache[key] = ParseRange(key);
}

ParameterRange ParametersDataCollection::ParseRange(std::string_view key) const {
  if (const ParameterString* text = _strings.Find(key)) {
    const std::vector<std::string> ends = Split(text->Value, ',');
    // The text "2,5" gives 2 and 5, and "3" gives 3 and 3, its only part being both front and
    // back. A text of three parts is not taken as a range, and the float of the same key is used
    // instead, as it is when there is no text.
    if (ends.size() <= 2) return {Helpers::StringToFloat(ends.front()), Helpers::StringToFloat(ends.back())};
  }
  const float value = FloatOr(key);
  return {value, value};
}

float ParametersDataCollection::GetRandomFromRange(std::string_view key) const {
  const auto [min, max] = GetRange(key);
  return Helpers::RandomRangeBetweenFloat(min, max);
}

// Floats and integers are added to what is there while strings replace it, so applying the same
// set twice counts its numbers twice but leaves the strings as after the first time.
void ParametersDataCollection::ApplyParams(const FloatParameters& floats, const StringParameters& strings,
                                           const IntParameters& integers) {
  ApplyFloatParamsWithCoeff(floats, 1);
  for (const auto& parameter : strings) ApplyParamString(*parameter);
  for (const auto& parameter : integers) ApplyParamInt(*parameter);
}

void ParametersDataCollection::ApplyFloatParamsWithCoeff(const FloatParameters& floats, float coefficient) {
  for (const auto& parameter : floats) ApplyParamFloatWithCoeff(*parameter, coefficient);
}

void ParametersDataCollection::ApplyParamFloatWithCoeff(const ParameterFloat& parameter, float coefficient) {
  // The type is judged by the key, and a key that does not belong to floats is logged and leaves
  // the collection unchanged. Otherwise a value of 10 with a coefficient of 0.5 adds 5.
  if (!ParametersTypeIdentifier::IsFloat(parameter.Key)) return LogWarning("parameter is not float: {}", parameter.Key);
  AddToFloat(parameter.Key, parameter.Value * coefficient);
}

void ParametersDataCollection::ApplyParamString(const ParameterString& parameter) {
  if (!ParametersTypeIdentifier::IsString(parameter.Key))
    return DebugLogger::LogWarning("parameter is not string: " + parameter.Key);
  SetString(parameter.Key, parameter.Value);
}

void ParametersDataCollection::ApplyParamInt(const ParameterInt& parameter) {
  if (!ParametersTypeIdentifier::IsInt(parameter.Key))
    return DebugLogger::LogWarning("parameter is not int: " + parameter.Key);
  // The numbers are summed: a stored 3 and a parameter of 2 give 5. SetInt creates the record if
  // the key was absent.
  SetInt(parameter.Key, IntOr(parameter.Key) + parameter.Value);
}

// Strings are left as they are: applying one replaced the former text, which is not kept here, so
// there is nothing to go back to.
void ParametersDataCollection::TakeOffParams(const FloatParameters& floats, const StringParameters&,
                                             const IntParameters& integers) {
  TakeOffFloatParamsWithCoeff(floats, 1);
  for (const auto& parameter : integers) TakeOffParamInt(*parameter);
}

void ParametersDataCollection::TakeOffParamInt(const ParameterInt& parameter) {
  if (!ParametersTypeIdentifier::IsInt(parameter.Key)) return LogWarning("parameter is not int: {}", parameter.Key);
  SetInt(parameter.Key, IntOr(parameter.Key) - parameter.Value);
}

void ParametersDataCollection::OverwriteParams(const FloatParameters& floats, const StringParameters& strings,
                                               const IntParameters& integers) {
  for (const auto& parameter : floats) OverwriteParamFloat(*parameter);
  for (const auto& parameter : strings) OverwriteParamString(*parameter);
  for (const auto& parameter : integers) OverwriteParamInt(*parameter);
}

void ParametersDataCollection::RemoveParams(const FloatParameters& floats, const StringParameters& strings,
                                            const IntParameters& integers) {
  // Removal can destroy records that readers point to, so they must not trust their stored answers
  // afterwards.
  _layout.Change();
  _floats.Remove(floats);
  _strings.Remove(strings);
  _integers.Remove(integers);
}

// Appends the given records themselves, not copies, and without entering them in the index. A new
// key is found by the scan in Find, while a key that the index already holds keeps answering with
// its earlier record until the next Reindex, which prefers the last one.
void ParametersDataCollection::ConcatFloatValues(const FloatParameters& floats) {
  _layout.Change();
  _floats.records.insert(_floats.records.end(), floats.begin(), floats.end());
}

// Creates the record when it is lacking, whereas SetEquipForces of BasicCharacteristics then does
// nothing.
void ParametersDataCollection::SetEquipForcesForMainItems(float equipForce) { SetFloat(Names::EquipForce, equipForce); }

// Hands out the live records, so changing a value in the result changes this collection. Names
// that the list lacks are left out, and the result may be shorter than the table of names.
FloatParameters ParametersDataCollection::GetDynamicParamteres() const {
  FloatParameters dynamic;
  for (const std::string_view name : kDynamicParamNames) {
    if (ParameterFloat* record = _floats.Find(name)) dynamic.emplace_back(record);
  }
  return dynamic;
}

void ParametersDataCollection::SortParamsByLength() {
  _layout.Change();
  _floats.SortByKeyLength();
  _integers.SortByKeyLength();
  _strings.SortByKeyLength();
}

}  // namespace torvane
