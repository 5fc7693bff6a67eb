#pragma once

#include <compare>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/base/object.h"
#include "engine/base/object_cast.h"
#include "engine/base/type_id.h"

namespace engine {

template <class T, bool Owning>
class Handle;

/// Observes an object. It tests false once the object is destroyed, and still reads it while anything owns it.
template <class T>
using Ref = Handle<T, false>;

/// Owns an object, which is freed at the end of the frame in which its last `Shared` goes.
template <class T>
using Shared = Handle<T, true>;

namespace detail {

[[noreturn]] void ThrowNullHandle(TypeId type, bool freed);
[[noreturn]] void ThrowBadCast(const Object* object, TypeId wanted);

template <class T>
Control* ControlOf(T* pointer) {
  if (!pointer) return nullptr;
  if constexpr (std::is_base_of_v<Object, T>) {
    return ObjectAccess::ControlOf(*pointer);
  } else {
    const auto* object = dynamic_cast<const Object*>(pointer);
    if (!object) ThrowBadCast(nullptr, TypeOf<Object>());
    return ObjectAccess::ControlOf(*object);
  }
}

/// The counting half of a handle, which needs no type.
template <bool Owning>
class Count {
 public:
  constexpr Count() = default;
  explicit Count(Control* control) : _control(control) {
    if (control) ++(Owning ? control->owners : control->observers);
  }
  Count(const Count& other) : Count(other._control) {}
  Count(Count&& other) noexcept : _control(std::exchange(other._control, nullptr)) {}
  Count& operator=(Count other) noexcept {
    std::swap(_control, other._control);
    return *this;
  }
  ~Count() {
    if (!_control) return;
    if constexpr (Owning) {
      if (--_control->owners == 0) OnLastOwnerGone(_control);
    } else {
      if (--_control->observers == 0) OnLastObserverGone(_control);
    }
  }

  Control* Get() const { return _control; }
  bool IsAlive() const { return _control && _control->IsAlive(); }
  Object* GetObject() const { return _control ? _control->GetObject() : nullptr; }
  bool HasObject() const { return _control && _control->HasObject(); }

 private:
  Control* _control = nullptr;
};

template <class From, class To>
concept Upcasts = std::is_same_v<From, To> || std::is_same_v<To, Object> || std::is_convertible_v<From*, To*>;

}  // namespace detail

/// What `Ref` and `Shared` have in common. `T` is a class derived from `Object` or an interface of one, and may be only
/// forward-declared. The two convert to each other, and to handles of any base, implicitly.
template <class T, bool Owning>
class Handle {
 public:
  using Element = T;

  constexpr Handle() = default;
  constexpr Handle(std::nullptr_t) {}

  /// From `this` (also inside a constructor) or any other pointer to a live object.
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(U* pointer) : _pointer(pointer), _count(detail::ControlOf(pointer)) {}

  template <detail::Upcasts<T> U, bool OtherOwning>
  Handle(const Handle<U, OtherOwning>& other) : _count(other.GetControl()) {
    if constexpr (std::is_same_v<T, Object>) {
      _pointer = other.GetObject();
    } else {
      _pointer = other.Get();
    }
  }

  /// For engine code that has erased the type: `pointer` must point into the object of `control`.
  Handle(T* pointer, detail::Control* control) : _pointer(pointer), _count(control) {}

  /// False when empty, destroyed or freed. `== nullptr` is the opposite.
  explicit operator bool() const { return _count.IsAlive(); }

  /// Throws `NullError` when empty or freed.
  T* operator->() const {
    if (!_count.HasObject()) [[unlikely]] {
      detail::ThrowNullHandle(TypeOf<T>(), _count.Get() != nullptr);
    }
    return _pointer;
  }
  T& operator*() const { return *operator->(); }

  /// Null when empty or freed. Never store it.
  T* Get() const { return _count.HasObject() ? _pointer : nullptr; }
  Object* GetObject() const { return _count.GetObject(); }
  detail::Control* GetControl() const { return _count.Get(); }

  /// Whether nothing was assigned; a handle of a destroyed object is false but not empty.
  bool IsEmpty() const { return !_count.Get(); }
  void Reset() { *this = nullptr; }

  /// The object's `InstanceId`, even after it is freed; 0 when empty.
  uint64_t InstanceId() const { return _count.Get() ? detail::DetailsOf(_count.Get()).id : 0; }

  /// The same object as any class or interface; empty if it is not one.
  template <class U>
  Handle<U, Owning> As() const {
    U* cast = ObjectCast<U>(GetObject());
    return {cast, cast ? GetControl() : nullptr};
  }

  /// As `As`, but an object of another type throws `CastError`. Empty stays empty.
  template <class U>
  Handle<U, Owning> Cast() const {
    auto cast = As<U>();
    if (cast.IsEmpty() && GetObject()) detail::ThrowBadCast(GetObject(), TypeOf<U>());
    return cast;
  }

  template <class U>
  bool Is() const {
    return ObjectCast<U>(GetObject()) != nullptr;
  }

  bool operator==(std::nullptr_t) const { return !_count.IsAlive(); }

  template <class U, bool OtherOwning>
  bool operator==(const Handle<U, OtherOwning>& other) const {
    return GetControl() == other.GetControl();
  }

  template <class U>
  bool operator==(U* pointer) const {
    return GetControl() == detail::ControlOf(pointer);
  }

  /// Order of creation, so that addresses never decide anything.
  template <class U, bool OtherOwning>
  std::strong_ordering operator<=>(const Handle<U, OtherOwning>& other) const {
    return InstanceId() <=> other.InstanceId();
  }

 private:
  T* _pointer = nullptr;
  detail::Count<Owning> _count;
};

/// Makes an object. Its `Inject` members stay empty until a container injects it; `Container::Create` does both.
template <class T, class... Args>
Shared<T> New(Args&&... args) {
  static_assert(std::is_base_of_v<Object, T>, "New makes classes derived from Object");
  detail::Construction construction;
  T* object = new T(std::forward<Args>(args)...);
  construction.Finish(*object, object, sizeof(T));
  return Shared<T>(object);
}

}  // namespace engine

template <class T, bool Owning>
struct std::hash<engine::Handle<T, Owning>> {
  size_t operator()(const engine::Handle<T, Owning>& handle) const noexcept { return handle.InstanceId(); }
};
