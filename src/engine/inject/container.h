#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/inject/inject.h"
#include "engine/inject/lifecycle.h"
#include "engine/scene/instantiate.h"

namespace engine {

/// A binding is missing or ambiguous.
class InjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

/// One way to get an object, and the types that it answers for.
struct Binding {
  enum class Lifetime { Single, Cached, Transient };
  using Cast = void* (*)(Object*);

  TypeId type = nullptr;
  std::string id;
  Lifetime lifetime = Lifetime::Cached;
  bool nonLazy = false;
  bool hasLifecycle = false;
  bool madeHere = false;  // so it is destroyed with the container
  bool making = false;
  std::function<Shared<Object>(Container&)> make;
  Shared<Object> instance;
};

template <class T>
void* CastTo(Object* object) {
  return ObjectCast<T>(object);
}

}  // namespace detail

template <class T>
class Binder;

/// Makes and owns services, and fills `Inject` members from its own bindings, then from its parents'. It is the scope
/// of whatever it injects, components aside. `Inject<Container>` gives the container that injected the asker.
class Container : public Object {
 public:
  explicit Container(Ref<Container> parent = nullptr);
  ~Container() override;

  /// The application's outermost container. It is started from the beginning.
  static Ref<Container> Root();

  const Ref<Container>& Parent() const { return _parent; }

  /// One object of the class, made on first use: `Bind<SoundService>().As<ISoundService>().NonLazy()`. Arguments go to
  /// its constructor, and make the object this binding's own.
  template <class T, class... Args>
  Binder<T> Bind(Args... args) {
    detail::Binding& binding = AddBinding<T>([args...](Container&) -> Shared<Object> { return New<T>(args...); });
    binding.madeHere = true;
    if (sizeof...(Args) == 0) binding.lifetime = detail::Binding::Lifetime::Single;
    return {*this, binding};
  }

  /// An object that exists already. It is injected when first resolved, and left alive when the container ends.
  template <class T, bool Owning>
  Binder<T> BindInstance(const Handle<T, Owning>& instance) {
    return BindMethod<T>([instance = Shared<T>(instance)](Container&) { return instance; });
  }

  /// An object that a function of `Container&` makes or finds.
  template <class T, class F>
  Binder<T> BindMethod(F method) {
    return {*this, AddBinding<T>([method](Container& container) -> Shared<Object> { return method(container); })};
  }

  /// Removes this container's bindings under that type and id.
  template <class T>
  void Unbind(std::string_view id = {}) {
    Unbind(TypeOf<T>(), id);
  }

  template <class T>
  bool HasBinding(std::string_view id = {}) const {
    return HasBinding(TypeOf<T>(), id);
  }

  /// Throws `InjectError` unless the nearest container that binds the type does so exactly once.
  template <class T>
  Shared<T> Resolve(std::string_view id = {}) {
    return Resolve(TypeOf<T>(), id, nullptr, false).template As<T>();
  }

  /// Empty where nothing is bound.
  template <class T>
  Shared<T> TryResolve(std::string_view id = {}) {
    return Resolve(TypeOf<T>(), id, nullptr, true).template As<T>();
  }

  template <class T>
  std::vector<Shared<T>> ResolveAll(std::string_view id = {}) {
    std::vector<Shared<T>> all;
    for (const detail::Resolved& resolved : ResolveAll(TypeOf<T>(), id)) all.push_back(resolved.As<T>());
    return all;
  }

  /// `New`, then `InjectInto`. The caller owns the result.
  template <class T, class... Args>
  Shared<T> Create(Args&&... args) {
    Shared<T> object = New<T>(std::forward<Args>(args)...);
    InjectInto(object);
    return object;
  }

  /// Fills the `Inject` members, then calls `OnInjected`. A second time does nothing, unless the container of the first
  /// has ended.
  void InjectInto(const Ref<Object>& object);
  /// Injects every component of an object and its descendants, inactive ones too.
  void InjectTree(const Ref<SceneObject>& root);

  /// As the free `Instantiate`, with the copy injected before it wakes.
  template <class T, bool Owning>
  Ref<T> Instantiate(const Handle<T, Owning>& original, const Ref<Transform>& parent = nullptr,
                     bool worldPositionStays = false) {
    return detail::Instantiate(original, {parent, worldPositionStays, nullptr, nullptr, this}).template As<T>();
  }
  template <class T, bool Owning>
  Ref<T> Instantiate(const Handle<T, Owning>& original, const Vector3& position, const Quaternion& rotation,
                     const Ref<Transform>& parent = nullptr) {
    return detail::Instantiate(original, {parent, false, &position, &rotation, this}).template As<T>();
  }

  /// Adds a component that is injected before it wakes.
  template <class T, class... Args>
  Ref<T> AddComponent(const Ref<SceneObject>& target, Args&&... args) {
    const Shared<T> component = New<T>(std::forward<Args>(args)...);
    Attach(target, component);
    return component;
  }

  /// Makes the non-lazy objects, and those with a lifecycle interface.
  void ResolveRoots();
  /// `ResolveRoots`, then initialises and begins to tick. Call it again to take in bindings added since.
  void Start();
  /// Ends the child containers, disposes, cancels the tasks in this scope and destroys the objects that it made.
  void Dispose();

 private:
  template <class T>
  friend class Binder;
  friend class detail::InjectSlot;
  friend struct ContainerTicks;
  struct State;

  template <class T>
  detail::Binding& AddBinding(std::function<Shared<Object>(Container&)> make) {
    detail::Binding& binding = AddBinding(TypeOf<T>(), &detail::CastTo<T>, std::move(make));
    binding.hasLifecycle = std::is_base_of_v<IInitializable, T> || std::is_base_of_v<ITickable, T> ||
                           std::is_base_of_v<IFixedTickable, T> || std::is_base_of_v<ILateTickable, T> ||
                           std::is_base_of_v<IDisposable, T>;
    return binding;
  }
  detail::Binding& AddBinding(TypeId type, detail::Binding::Cast cast, std::function<Shared<Object>(Container&)> make);
  void AddContract(detail::Binding& binding, TypeId type, detail::Binding::Cast cast);
  void Unbind(TypeId type, std::string_view id);
  bool HasBinding(TypeId type, std::string_view id) const;
  detail::Resolved Resolve(TypeId type, std::string_view id, const Object* asker, bool optional);
  std::vector<detail::Resolved> ResolveAll(TypeId type, std::string_view id);
  Shared<Object> Provide(detail::Binding& binding);
  void Attach(const Ref<SceneObject>& target, const Shared<Object>& component);

  Ref<Container> _parent;
  std::unique_ptr<State> _state;
};

/// Refines the binding that was just made.
template <class T>
class Binder {
 public:
  Binder(Container& container, detail::Binding& binding) : _container(container), _binding(binding) {}

  /// The same object also answers for these bases or interfaces.
  template <class... Contracts>
  Binder& As() {
    static_assert((std::is_base_of_v<Contracts, T> && ...));
    (_container.AddContract(_binding, TypeOf<Contracts>(), &detail::CastTo<Contracts>), ...);
    return *this;
  }

  /// Only those who name the id get it. The object is this binding's own.
  Binder& WithId(std::string id) {
    _binding.id = std::move(id);
    return _binding.lifetime == detail::Binding::Lifetime::Single ? AsCached() : *this;
  }

  /// An object of this binding's own, where two plain `Bind<T>()` would share one.
  Binder& AsCached() {
    _binding.lifetime = detail::Binding::Lifetime::Cached;
    return *this;
  }

  /// A new object for each who asks, owned by the asker.
  Binder& AsTransient() {
    _binding.lifetime = detail::Binding::Lifetime::Transient;
    return *this;
  }

  /// Made when the container starts, whether or not anything needs it.
  Binder& NonLazy() {
    _binding.nonLazy = true;
    return *this;
  }

 private:
  Container& _container;
  detail::Binding& _binding;
};

}  // namespace engine
