#pragma once

#include <string>
#include <string_view>

#include "engine/base/maths/scalar.h"
#include "engine/base/type_registry.h"
#include "engine/scene/component.h"

/// Lets clip events and timelines call a public method of a component by its name. The method takes nothing, or one
/// text, int or float. Goes in the `.cpp`: `TORVANE_SIGNAL(OnAnimationEventActivity, PlaySound);`.
#define TORVANE_SIGNAL(Type, Method)                                      \
  [[maybe_unused]] static const bool TORVANE_JOIN(kSignal, __COUNTER__) = \
      ::engine::Signals::Register<Type, &Type::Method>(#Method)

namespace engine {

/// The methods that content may call.
class Signals {
 public:
  static bool Exists(std::string_view method);
  /// Calls the method on every component of the object that has it. What one throws is logged.
  static void Send(const SceneObject& object, std::string_view method, const std::string& argument);

  template <class T, auto Method>
  static bool Register(std::string_view name) {
    Add(name, [](Component& component, const std::string& argument) {
      if (T* receiver = ObjectCast<T>(&component)) Call(*receiver, Method, argument);
    });
    return true;
  }

 private:
  using Receiver = void (*)(Component& component, const std::string& argument);

  template <class T, class Class, class Result, class... Parameter>
  static void Call(T& receiver, Result (Class::*method)(Parameter...), [[maybe_unused]] const std::string& argument) {
    static_cast<void>((receiver.*method)(Convert<std::remove_cvref_t<Parameter>>(argument)...));
  }

  template <class T>
  static T Convert(const std::string& argument) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
      static_assert(std::is_same_v<T, int>, "a signal's number is an int or a float");
      // Content writes it: one beyond an int's range saturates, as every conversion does.
      return ToInt(ToNumber(argument));
    } else if constexpr (std::is_arithmetic_v<T>) {
      return static_cast<T>(ToNumber(argument));
    } else {
      return argument;
    }
  }

  static void Add(std::string_view name, Receiver receiver);
  static double ToNumber(const std::string& argument);
};

}  // namespace engine
