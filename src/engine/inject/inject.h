#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

class Container;

namespace detail {

/// An object as one of the types that it is bound under.
struct Resolved {
  template <class T>
  Shared<T> As() const {
    return {static_cast<T*>(pointer), object.GetControl()};
  }

  void* pointer = nullptr;
  Shared<Object> object;
  bool transient = false;
};

/// The untyped part of the `Inject` members.
class InjectSlot : public MemberSlot {
 public:
  /// Resolves the member for `asker`, the object that it belongs to.
  virtual void Fill(Container& container, const Object& asker) = 0;

  /// Whether the container that filled it has ended.
  bool IsStale() const { return !_container.IsEmpty() && !_container; }

 protected:
  explicit InjectSlot(const char* id) : _id(id) {}
  InjectSlot(const InjectSlot&) = default;
  InjectSlot& operator=(const InjectSlot&) = default;
  ~InjectSlot() = default;

  void Remember(Container& container);
  Resolved ResolveOne(TypeId type, const Object* asker, bool optional) const;
  std::vector<Resolved> ResolveAll(TypeId type) const;

 private:
  const char* _id;
  Ref<Object> _container;
  mutable Shared<Object> _transient;
};

}  // namespace detail

/// A dependency, filled in before `OnInjected`. It is a `Ref`, but owns a transient. `T` may be forward-declared. With
/// an id: `Inject<Camera> _camera{"UI"};`.
template <class T, bool Optional = false>
class Inject final : public Ref<T>, private detail::InjectSlot {
 public:
  Inject() : InjectSlot("") {}
  explicit Inject(const char* id) : InjectSlot(id) {}

 private:
  void Fill(Container& container, const Object& asker) override {
    Remember(container);
    Ref<T>::operator=(ResolveOne(TypeOf<T>(), &asker, Optional).template As<T>());
  }
};

/// Stays empty where nothing is bound.
template <class T>
using InjectOptional = Inject<T, true>;

/// Everything bound under a type, in binding order: the container's own, then its parents'.
template <class T>
class InjectAll final : public std::vector<Shared<T>>, private detail::InjectSlot {
 public:
  InjectAll() : InjectSlot("") {}
  explicit InjectAll(const char* id) : InjectSlot(id) {}

 private:
  void Fill(Container& container, const Object&) override {
    Remember(container);
    this->clear();
    for (const detail::Resolved& resolved : ResolveAll(TypeOf<T>())) this->push_back(resolved.As<T>());
  }
};

/// A dependency that is resolved at its first use, and again if that object has been destroyed since.
template <class T>
class InjectLazy final : private detail::InjectSlot {
 public:
  InjectLazy() : InjectSlot("") {}
  explicit InjectLazy(const char* id) : InjectSlot(id) {}

  const Ref<T>& Value() const {
    if (!_value && !IsStale()) _value = ResolveOne(TypeOf<T>(), _asker.Get(), false).template As<T>();
    return _value;
  }
  T* operator->() const { return Value().operator->(); }
  T& operator*() const { return *Value(); }

 private:
  void Fill(Container& container, const Object& asker) override {
    Remember(container);
    _asker = &asker;
    _value = nullptr;
  }

  Ref<const Object> _asker;
  mutable Ref<T> _value;
};

}  // namespace engine
