/*
 * Turns bindings into injected objects and runs their lifecycle. `Resolve` finds a contract by
 * type and id, here or in a parent, and `Provide` makes the object, keeps it and passes it to
 * `InjectInto`, whose slots can ask `Resolve` in turn. `Start` makes the eager objects and enrols
 * them, `ContainerTicks` then calls them through the started containers, and `Dispose` takes it
 * all down in reverse. Since any of these steps may run service code that binds, unbinds or
 * starts, lists are copied or walked by index where that can happen.
 */
#include "engine/inject/container.h"

#include <unordered_map>

#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/base/per_app.h"
#include "engine/base/scope_guard.h"
#include "engine/inject/container_ticks.h"
#include "engine/scene/scene_lifecycle.h"

namespace engine {

using detail::Binding;
using detail::InjectSlot;
using detail::ObjectAccess;
using detail::Resolved;

namespace {

// Each contract carries its own cast, since an interface may sit at another address than the
// `Object` within the same instance. Sharing the binding keeps it alive in the copies that
// `Matches` returns, even after it is unbound.
struct Contract {
  std::shared_ptr<Binding> binding;
  Binding::Cast cast;
};

/// The services of a container that implement one lifecycle interface.
template <class T>
struct Callees {
  void Offer(const Shared<Object>& object) {
    if (const Ref<T> callee = object.As<T>()) list.push_back(callee);
  }

  void Call(void (T::*method)()) {
    // The size is read anew each time because a callee may add to this list or empty it. The
    // reference is copied for the same reason.
    for (size_t i = 0; i < list.size(); ++i) {
      const Ref<T> callee = list[i];
      try {
        if (callee) (*callee.*method)();
      } catch (...) {
        // One failing service is logged and the others still get their call.
        LogException(callee.GetObject()->TypeName());
      }
    }
  }

  std::vector<Ref<T>> list;
};

struct Containers {
  Shared<Container> root;
  std::vector<Ref<Container>> started;
};

PerApp<Containers> containers;

// Returns a copy, because a tick may start another container.
std::vector<Ref<Container>> StartedContainers() {
  std::erase(containers->started, nullptr);
  return containers->started;
}

std::string Wanted(TypeId type, std::string_view id, const Object* asker) {
  std::string text(type->Name());
  if (!id.empty()) text += fmt::format(" with id '{}'", id);
  if (asker) text += fmt::format(", asked for by {}", asker->TypeName());
  return text;
}

template <class F>
void ForEachSlot(const Object& object, F visit) {
  for (auto* slot = ObjectAccess::Slots(object); slot; slot = slot->nextSlot) visit(static_cast<InjectSlot&>(*slot));
}

}  // namespace

struct Container::State {
  /// A copy, since making an object may bind or unbind.
  std::vector<Contract> Matches(TypeId type, std::string_view id) const {
    std::vector<Contract> matches;
    if (const auto* all = TryGet(contracts, type)) {
      std::ranges::copy_if(*all, std::back_inserter(matches), [&](const Contract& c) { return c.binding->id == id; });
    }
    return matches;
  }

  // The caller must hold its own share of the binding, as the erasures below drop the ones kept
  // here. The instance is copied first, so it outlives them and can still be compared.
  void Forget(Binding& binding) {
    const Shared<Object> instance = binding.instance;
    if (binding.lifetime == Binding::Lifetime::Single) singles.erase(binding.type);
    for (auto& [type, list] : contracts)
      std::erase_if(list, [&](const Contract& c) { return c.binding.get() == &binding; });
    std::erase_if(bindings, [&](const auto& other) { return other.get() == &binding; });
    std::erase(enrolled, instance);
    std::erase(tickables.list, instance);
    std::erase(fixedTickables.list, instance);
    std::erase(lateTickables.list, instance);
  }

  std::vector<std::shared_ptr<Binding>> bindings;
  std::unordered_map<TypeId, std::vector<Contract>> contracts;
  // The one object that all `Single` bindings of a class share.
  std::unordered_map<TypeId, Shared<Object>> singles;
  std::vector<Ref<Container>> children;
  /// The objects whose lifecycle has begun.
  std::vector<Ref<Object>> enrolled;
  Callees<ITickable> tickables;
  Callees<IFixedTickable> fixedTickables;
  Callees<ILateTickable> lateTickables;
  // Stays true when `Dispose` resets everything else, so a second call returns at once.
  bool disposing = false;
};

// The parent is the scope of the child and lists it, so that disposing the parent reaches it. Dead
// entries are swept out on the way.
Container::Container(Ref<Container> parent) : _parent(std::move(parent)), _state(std::make_unique<State>()) {
  if (!_parent) return;
  SetLifetimeScope(_parent.Get());
  std::erase(_parent->_state->children, nullptr);
  _parent->_state->children.emplace_back(this);
}

// Defined here because `State` is incomplete in the header.
Container::~Container() = default;

Ref<Container> Container::Root() {
  if (containers->root.IsEmpty()) {
    containers->root = New<Container>();
    containers->root->Start();
  }
  return containers->root;
}

// The reference stays good for the `Binder` while more bindings are added: each one is allocated
// by itself, and only the pointers move.
Binding& Container::AddBinding(TypeId type, Binding::Cast cast, std::function<Shared<Object>(Container&)> make) {
  Binding& binding = *_state->bindings.emplace_back(std::make_shared<Binding>());
  binding.type = type;
  binding.make = std::move(make);
  AddContract(binding, type, cast);
  return binding;
}

void Container::AddContract(Binding& binding, TypeId type, Binding::Cast cast) {
  const auto isIt = [&](const std::shared_ptr<Binding>& other) { return other.get() == &binding; };
  auto& contracts = _state->contracts[type];
  // A type already listed is left alone, so `Bind<T>().As<T>()` does not make the binding
  // ambiguous with itself.
  if (std::ranges::any_of(contracts, isIt, &Contract::binding)) return;
  // Searched from the back, where the newest binding is. The binding must belong to this
  // container, as the result is not checked.
  contracts.push_back({*std::find_if(_state->bindings.rbegin(), _state->bindings.rend(), isIt), cast});
}

// After `Bind<SoundService>().As<ISoundService>()`, unbinding `ISoundService` removes only that
// contract, while unbinding `SoundService` removes the binding under both types.
void Container::Unbind(TypeId type, std::string_view id) {
  for (const Contract& contract : _state->Matches(type, id)) {
    if (contract.binding->type == type) _state->Forget(*contract.binding);
  }
  std::erase_if(_state->contracts[type], [&](const Contract& contract) { return contract.binding->id == id; });
}

bool Container::HasBinding(TypeId type, std::string_view id) const {
  return !_state->Matches(type, id).empty() || (_parent && _parent->HasBinding(type, id));
}

Resolved Container::Resolve(TypeId type, std::string_view id, const Object* asker, bool optional) {
  if (type == TypeOf<Container>() && id.empty()) return {this, this};

  const std::vector<Contract> matches = _state->Matches(type, id);
  // A parent is asked only when nothing matches here, so a child's binding hides its parents'.
  // `optional` excuses a missing binding, not an ambiguous one.
  if (matches.empty()) {
    if (_parent) return _parent->Resolve(type, id, asker, optional);
    if (optional) return {};
    throw InjectError("Nothing is bound as " + Wanted(type, id, asker));
  }

  const Binding& first = *matches.front().binding;
  // Plain bindings of one class lead to the same object through `singles`, so several of them are
  // no ambiguity.
  const auto isTheSameSingle = [&](const Contract& other) {
    return other.binding->lifetime == Binding::Lifetime::Single && other.binding->type == first.type;
  };
  if (matches.size() > 1 && !std::ranges::all_of(matches, isTheSameSingle)) {
    throw InjectError("More than one binding answers for " + Wanted(type, id, asker));
  }
  Shared<Object> object = Provide(*matches.front().binding);
  return {matches.front().cast(object.Get()), object, first.lifetime == Binding::Lifetime::Transient};
}

// Goes from this container outwards and hides nothing. Each object is provided by the container
// that holds its binding, so it is injected from there and not from the one that was asked.
std::vector<Resolved> Container::ResolveAll(TypeId type, std::string_view id) {
  std::vector<Resolved> all;
  for (Ref<Container> container = this; container; container = container->_parent) {
    for (const Contract& contract : container->_state->Matches(type, id)) {
      const Shared<Object> object = container->Provide(*contract.binding);
      if (!object.IsEmpty()) all.push_back({contract.cast(object.Get()), object});
    }
  }
  return all;
}

Shared<Object> Container::Provide(Binding& binding) {
  const bool single = binding.lifetime == Binding::Lifetime::Single;
  // Another `Single` binding of the class may have made the object already.
  if (single && binding.instance.IsEmpty()) binding.instance = _state->singles[binding.type];
  if (!binding.instance.IsEmpty()) return binding.instance;

  // Reached again only if the object is not kept yet: while `make` runs, or for a transient, which
  // is never kept. The guard comes after the throw, so the inner call that fails does not clear
  // the outer one's flag.
  if (std::exchange(binding.making, true))
    throw InjectError(fmt::format("Making {} needs itself", binding.type->Name()));
  const ScopeGuard made([&] { binding.making = false; });
  const auto keep = [&](const Shared<Object>& object) {
    if (binding.lifetime != Binding::Lifetime::Transient) binding.instance = object;
    if (single) _state->singles[binding.type] = object;
  };

  // Kept before it is injected, so that a cycle finds it; dropped if that fails, so that nobody gets half an object.
  Shared<Object> object = binding.make(*this);
  keep(object);
  ScopeGuard drop([&] { keep(nullptr); });
  if (object) InjectInto(object);
  drop.Dismiss();
  return object;
}

void Container::InjectInto(const Ref<Object>& object) {
  Object& target = *object;
  if (object.Is<Container>()) return;
  // An object keeps a scope that is still alive, so resolving a given instance does not take it
  // from its owner. Scene members are left out altogether.
  if (!object.Is<SceneMember>() && (!ObjectAccess::HasScope(target) || target.HasLifetimeEnded())) {
    target.SetLifetimeScope(this);
  }

  bool& injected = ObjectAccess::Injected(target);
  // One stale slot is enough to have the whole object filled again.
  ForEachSlot(target, [&](InjectSlot& slot) { injected = injected && !slot.IsStale(); });
  // Set before the slots are filled, so a cycle that comes back to this object stops here. A
  // failure clears it and allows another try.
  if (std::exchange(injected, true)) return;

  ScopeGuard failed([&] { injected = false; });
  ForEachSlot(target, [&](InjectSlot& slot) { slot.Fill(*this, target); });
  failed.Dismiss();
  target.OnInjected();
}

void Container::InjectTree(const Ref<SceneObject>& root) {
  // Children first: start-up work mostly reaches downwards.
  for (const Ref<Transform>& child : root->GetTransform()->Children()) {
    if (child) InjectTree(child->GetSceneObject());
  }
  const std::span<const Shared<Component>> components = root->Components();
  // Copied, as `OnInjected` may add or remove components.
  for (const Shared<Component>& component : std::vector(components.begin(), components.end())) {
    if (component) InjectInto(component);
  }
}

void Container::Attach(const Ref<SceneObject>& target, const Shared<Object>& object) {
  const Shared<Component> component = object.Cast<Component>();
  // The order matters: the component is filled while asleep, so its waking code finds its members
  // ready.
  SceneLifecycle::AttachAsleep(*target, component);
  InjectInto(component);
  SceneLifecycle::Wake(*component);
}

void Container::ResolveRoots() {
  // Making an object may bind more, and those are reached by this same loop. The copied pointer
  // keeps the binding alive if it is unbound meanwhile.
  for (size_t i = 0; i < _state->bindings.size(); ++i) {
    const std::shared_ptr<Binding> binding = _state->bindings[i];
    if (binding->lifetime == Binding::Lifetime::Transient) continue;
    if (binding->nonLazy || binding->hasLifecycle) Provide(*binding);
  }
}

void Container::Start() {
  if (IsDestroyed()) return;
  // All eager objects exist before the first `Initialize` runs.
  ResolveRoots();
  if (!Contains(containers->started, this)) containers->started.emplace_back(this);

  Callees<IInitializable> initializables;
  for (const auto& binding : _state->bindings) {
    const Shared<Object>& object = binding->instance;
    // Skips what an earlier `Start` enrolled, and an object shared by two `Single` bindings the
    // second time it turns up.
    if (!binding->hasLifecycle || !object || Contains(_state->enrolled, object)) continue;
    _state->enrolled.emplace_back(object);
    initializables.Offer(object);
    _state->tickables.Offer(object);
    _state->fixedTickables.Offer(object);
    _state->lateTickables.Offer(object);
  }
  // Called last, when every list is complete, and in the order of binding.
  initializables.Call(&IInitializable::Initialize);
}

void Container::Dispose() {
  if (std::exchange(_state->disposing, true)) return;
  // Children end before the services they may still use. Each is taken off the list first, the
  // newest one leading.
  while (!_state->children.empty()) {
    const Ref<Container> child = _state->children.back();
    _state->children.pop_back();
    if (child) child->Dispose();
  }

  // A scene object that was bound may have gone just before its container, and is still disposed.
  const std::vector<Ref<Object>> enrolled = _state->enrolled;
  // Backwards, so what was enrolled last is disposed first. The copy stays whole if a service
  // unbinds something.
  for (auto object = enrolled.rbegin(); object != enrolled.rend(); ++object) {
    if (IDisposable* disposable = object->As<IDisposable>().Get()) Guarded([&] { disposable->Dispose(); }, "Dispose");
  }

  MarkDestroyed();
  for (const auto& binding : _state->bindings) {
    // Instances and method results were not made by this container, so they are only released.
    if (binding->madeHere && binding->instance) binding->instance->MarkDestroyed();
  }
  detail::TaskState::CancelOrphans();
  *_state = {.disposing = true};
}

// A container disposed earlier in the pass has empty lists and is passed over without effect.
void ContainerTicks::Tick() {
  for (const Ref<Container>& container : StartedContainers()) container->_state->tickables.Call(&ITickable::Tick);
}

void ContainerTicks::FixedTick() {
  for (const Ref<Container>& container : StartedContainers()) {
    container->_state->fixedTickables.Call(&IFixedTickable::FixedTick);
  }
}

void ContainerTicks::LateTick() {
  for (const Ref<Container>& container : StartedContainers()) {
    container->_state->lateTickables.Call(&ILateTickable::LateTick);
  }
}

void InjectSlot::Remember(Container& container) { _container = &container; }

Resolved InjectSlot::ResolveOne(TypeId type, const Object* asker, bool optional) const {
  // Happens when the holder was made with plain `New` and its member is used before any injection.
  if (_container.IsEmpty()) throw InjectError("No container has injected the holder of " + Wanted(type, _id, asker));
  Resolved resolved = static_cast<Container&>(*_container).Resolve(type, _id, asker, optional);
  // No binding keeps a transient object, so the slot itself does. Any other result clears what was
  // held before.
  _transient = resolved.transient ? resolved.object : nullptr;
  return resolved;
}

std::vector<Resolved> InjectSlot::ResolveAll(TypeId type) const {
  return static_cast<Container&>(*_container).ResolveAll(type, _id);
}

}  // namespace engine
