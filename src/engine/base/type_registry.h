#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

/// A class that can be made by name.
struct TypeInfo {
  std::string name;
  const std::type_info* type = nullptr;
  Shared<Object> (*create)() = nullptr;
};

/// The classes that have announced themselves with `TORVANE_TYPE`.
class TypeRegistry {
 public:
  /// Null for an unknown name.
  static const TypeInfo* Find(std::string_view name);
  /// The entry of the object's most derived class; null if that is not registered.
  static const TypeInfo* Of(const Object& object) { return Of(typeid(object)); }
  static const TypeInfo* Of(const std::type_info& type);
  /// Sorted by name.
  static std::vector<const TypeInfo*> All();

  /// Throws `RangeError` for an unknown name, and `CastError` if the class is not a `Base`.
  template <class Base = Object>
  static Shared<Base> Create(std::string_view name) {
    return Get(name).create().template Cast<Base>();
  }

  /// A new, default object of the same class. Throws `RangeError` if that is not registered.
  static Shared<Object> CreateLike(const Object& object);

  template <class T>
  static bool Register(std::string_view name) {
    Add({std::string(name), &typeid(T), []() -> Shared<Object> { return New<T>(); }});
    return true;
  }

 private:
  static const TypeInfo& Get(std::string_view name);
  static void Add(TypeInfo type);
};

/// The readable name of a type, with and without its namespaces.
std::string FullTypeName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

}  // namespace engine

#define TORVANE_JOIN_TOKENS(a, b) a##b
#define TORVANE_JOIN(a, b) TORVANE_JOIN_TOKENS(a, b)

/// Makes a class creatable under a name other than its own.
#define TORVANE_TYPE_NAMED(Type, name)                                            \
  [[maybe_unused]] static const bool TORVANE_JOIN(kTypeRegistered, __COUNTER__) = \
      ::engine::TypeRegistry::Register<Type>(name)

/// Makes a class creatable by its name (without namespaces), and so loadable and clonable. Goes in its `.cpp`.
#define TORVANE_TYPE(Type) TORVANE_TYPE_NAMED(Type, ::engine::TypeOf<Type>()->Name())
