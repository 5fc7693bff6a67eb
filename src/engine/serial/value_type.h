#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/base/ref.h"
#include "engine/serial/enum_names.h"

// How an archive sees a field: a pointer, and one constant table per C++ type. The dialects are ordinary functions over
// these tables, so describing a record instantiates next to nothing. Only archives need what is in here.
namespace engine {

class Archive;
class DateTime;
class Guid;
class Json;
class TimeSpan;

enum class ValueKind : uint8_t {
  Bool,
  Integer,
  Enum,
  Float,
  Double,
  String,
  Date,
  Span,
  Guid,
  Json,
  Optional,
  List,
  Map,
  Record,
  Shared,
  Ref,
};

struct ValueType;

/// A value of any type that can be stored.
struct ValueRef {
  ValueRef(void* pointer, const ValueType& valueType) : address(pointer), type(&valueType) {}
  template <class T>
    requires(!std::is_same_v<std::remove_const_t<T>, ValueRef>)
  ValueRef(T& value);

  template <class T>
  T& As() const {
    return *static_cast<T*>(address);
  }

  /// For integers and enumerations. Setting tells whether the number fits.
  int64_t GetInteger() const;
  bool SetInteger(int64_t number) const;
  /// For handles. Setting tells whether the object is of the handle's class.
  Object* GetObject() const;
  bool SetObject(Object* object) const;

  void* address;
  const ValueType* type;
};

/// Is shown the elements of a container, to read them or to fill them in. Only maps have keys.
class ElementVisitor {
 public:
  virtual void Visit(const ValueRef* key, ValueRef value) = 0;

 protected:
  ~ElementVisitor() = default;
};

/// The operations of an optional, list, array, set or map.
struct ContainerType {
  void (*clear)(void* container);
  void (*forEach)(void* container, ElementVisitor& visitor);
  /// Has the visitor fill in the next element. False when a fixed array has no such place.
  bool (*add)(void* container, size_t index, ElementVisitor& visitor);
};

struct HandleType {
  /// The `typeid` of a pointer to the class, which exists even where the class is only declared.
  const std::type_info* pointerType;
  Object* (*get)(void* handle);
  void (*set)(void* handle, void* pointer, detail::Control* control);
};

struct ValueType {
  ValueKind kind;
  /// Of integers and enumerations.
  uint8_t size = 0;
  bool isSigned = false;
  /// Of a record, or of the class behind a handle.
  TypeId id = nullptr;
  /// Null for an enumeration without names.
  const EnumInfo& (*names)() = nullptr;
  void (*describe)(void* record, Archive& archive) = nullptr;
  const ContainerType* container = nullptr;
  const HandleType* handle = nullptr;
};

namespace detail {

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

template <class T>
struct OptionalOps {
  static void Clear(void* self) { static_cast<T*>(self)->reset(); }
  static void ForEach(void* self, ElementVisitor& visitor) {
    if (T& optional = *static_cast<T*>(self)) visitor.Visit(nullptr, *optional);
  }
  static bool Add(void* self, size_t, ElementVisitor& visitor) {
    T& optional = *static_cast<T*>(self);
    if (!optional) optional = typename T::value_type();
    visitor.Visit(nullptr, *optional);
    return true;
  }
};

template <class T>
struct ListOps {
  static void Clear(void* self) {
    if constexpr (requires(T list) { list.clear(); }) static_cast<T*>(self)->clear();
  }
  static void ForEach(void* self, ElementVisitor& visitor) {
    for (const auto& element : *static_cast<const T*>(self)) {
      visitor.Visit(nullptr, const_cast<std::remove_cvref_t<decltype(element)>&>(element));
    }
  }
  static bool Add(void* self, size_t index, ElementVisitor& visitor) {
    T& list = *static_cast<T*>(self);
    if constexpr (requires { list.clear(); }) {
      auto element = typename T::value_type();
      visitor.Visit(nullptr, element);
      if constexpr (requires { list.push_back(std::move(element)); }) {
        list.push_back(std::move(element));
      } else {
        list.insert(std::move(element));
      }
    } else {
      if (index >= std::size(list)) return false;
      visitor.Visit(nullptr, list[index]);
    }
    return true;
  }
};

template <class T>
struct MapOps {
  using Key = typename T::key_type;

  static void Clear(void* self) { static_cast<T*>(self)->clear(); }
  static void ForEach(void* self, ElementVisitor& visitor) {
    for (auto& entry : *static_cast<T*>(self)) {
      const ValueRef key = const_cast<Key&>(entry.first);
      visitor.Visit(&key, entry.second);
    }
  }
  static bool Add(void* self, size_t, ElementVisitor& visitor) {
    auto key = Key();
    auto value = typename T::mapped_type();
    const ValueRef keyRef = key;
    visitor.Visit(&keyRef, value);
    static_cast<T*>(self)->insert_or_assign(key, std::move(value));
    return true;
  }
};

template <class Ops>
inline constexpr ContainerType kContainerType{&Ops::Clear, &Ops::ForEach, &Ops::Add};

template <class T>
struct HandleOps {
  static Object* Get(void* self) { return static_cast<T*>(self)->GetObject(); }
  static void Set(void* self, void* pointer, Control* control) {
    *static_cast<T*>(self) = T(static_cast<typename T::Element*>(pointer), control);
  }
  static constexpr HandleType kType{&typeid(typename T::Element*), &Get, &Set};
};

template <class T>
void DescribeRecord(void* self, Archive& archive) {
  T& record = *static_cast<T*>(self);
  if constexpr (requires { record.Describe(archive); }) {
    record.Describe(archive);
  } else {
    static_assert(requires { Describe(archive, record); }, "a stored type needs a public Describe(Archive&)");
    Describe(archive, record);
  }
}

template <class E>
const EnumInfo& NamesOf() {
  return EnumInfoOf(E());
}

template <class T, bool Owning>
constexpr ValueType MakeValueType(Handle<T, Owning>*) {
  return {.kind = Owning ? ValueKind::Shared : ValueKind::Ref,
          .id = TypeOf<std::remove_const_t<T>>(),
          .handle = &HandleOps<Handle<T, Owning>>::kType};
}

template <class T>
constexpr ValueType MakeValueType(T*) {
  using enum ValueKind;
  if constexpr (std::is_same_v<T, bool>) {
    return {.kind = Bool};
  } else if constexpr (std::is_integral_v<T>) {
    return {.kind = Integer, .size = sizeof(T), .isSigned = std::is_signed_v<T>};
  } else if constexpr (std::is_enum_v<T>) {
    ValueType type{.kind = Enum, .size = sizeof(T), .isSigned = std::is_signed_v<std::underlying_type_t<T>>};
    if constexpr (NamedEnum<T>) type.names = &NamesOf<T>;
    return type;
  } else if constexpr (std::is_floating_point_v<T>) {
    return {.kind = std::is_same_v<T, float> ? Float : Double};
  } else if constexpr (std::is_same_v<T, std::string>) {
    return {.kind = String};
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return {.kind = Date};
  } else if constexpr (std::is_same_v<T, TimeSpan>) {
    return {.kind = Span};
  } else if constexpr (std::is_same_v<T, engine::Guid>) {
    return {.kind = Guid};
  } else if constexpr (std::is_same_v<T, engine::Json>) {
    return {.kind = Json};
  } else if constexpr (kIsOptional<T>) {
    return {.kind = Optional, .container = &kContainerType<OptionalOps<T>>};
  } else if constexpr (requires(T& record, Archive& archive) { record.Describe(archive); }) {
    return {.kind = Record, .id = TypeOf<T>(), .describe = &DescribeRecord<T>};
  } else if constexpr (requires { typename T::mapped_type; }) {
    return {.kind = Map, .container = &kContainerType<MapOps<T>>};
  } else if constexpr (requires(T& list) { std::begin(list); }) {
    return {.kind = List, .container = &kContainerType<ListOps<T>>};
  } else {
    return {.kind = Record, .id = TypeOf<T>(), .describe = &DescribeRecord<T>};
  }
}

template <class T>
inline constexpr ValueType kValueType = MakeValueType(static_cast<T*>(nullptr));

}  // namespace detail

template <class T>
  requires(!std::is_same_v<std::remove_const_t<T>, ValueRef>)
ValueRef::ValueRef(T& value) : address(&value), type(&detail::kValueType<T>) {}

/// The object as the class that `pointerType` points to, or null if it is not one.
void* CastObject(Object& object, const std::type_info& pointerType);

/// Whether `derived` is, or derives from, `base`.
bool IsDerivedFrom(const std::type_info& derived, const std::type_info& base);

/// The class that a handle's `pointerType` points to.
const std::type_info& PointeeOf(const std::type_info& pointerType);

}  // namespace engine
