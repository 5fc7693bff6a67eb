#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Archive;
class Object;

namespace detail {

/// The part of an object that its handles share, and that stays until the last of them has gone. Copying a handle
/// counts in it, so it holds only that and the object's address, in 16 bytes, four to a cache line; the rest lies in
/// its `ControlDetails`, at the same place past the controls of its block (object.cpp). Whether its object is alive
/// and whether it is held (not freed yet), which every handle asks on every use, lie in a byte of the states at its
/// block's end: a step asks that of thousands of objects, whose controls lie a line apart or more, and their states
/// fit in some hundreds of lines that the step keeps in the cache.
struct Control {
  /// The object has a lifetime scope, in its details.
  static constexpr uintptr_t kScoped = 1;
  /// Someone waits to hear when this lifetime ends, or its scope changes: its details say who (`HasEndedWatching`).
  static constexpr uintptr_t kWatched = 2;
  static constexpr uintptr_t kFlags = kScoped | kWatched;

  /// The object's address, with `kScoped` and `kWatched`; 0 once freed.
  uintptr_t objectAndFlags = 0;
  uint32_t owners = 0;
  uint32_t observers = 1;  // the object itself is one

  Object* GetObject() const { return reinterpret_cast<Object*>(objectAndFlags & ~kFlags); }
  /// Whether it is not freed yet.
  bool HasObject() const;
  bool IsAlive() const;
  bool IsScoped() const { return (objectAndFlags & kScoped) != 0; }
};

/// What the handles of a control seldom read.
struct ControlDetails {
  uint64_t id : 59 = 0;
  uint64_t onHeap : 1 = false;
  uint64_t queuedForFree : 1 = false;
  /// A bit for each `LifetimeWatch` that has read this lifetime, once `kWatched` is set.
  uint64_t watches : 3 = 0;
  /// The control of the object's lifetime scope, which this one observes while its object lives, so that asking
  /// whether a lifetime has ended walks controls and reads no object.
  Control* scope = nullptr;
};

/// A block of the pool, aligned to its size: its controls, then their details in the same order, then their states.
inline constexpr size_t kControlBlockBytes = size_t{64} << 10;
inline constexpr size_t kControlsPerBlock =
    kControlBlockBytes / (sizeof(Control) + sizeof(ControlDetails) + 1) / 64 * 64;
inline constexpr size_t kControlStatesAt = kControlsPerBlock * (sizeof(Control) + sizeof(ControlDetails));

inline ControlDetails& DetailsOf(const Control* control) {
  return *reinterpret_cast<ControlDetails*>(reinterpret_cast<uintptr_t>(control) + kControlsPerBlock * sizeof(Control));
}

/// Whether a control's object is alive and held, in a byte of its block's states, 64 to a line.
inline constexpr uint8_t kStateAlive = 1;
inline constexpr uint8_t kStateHeld = 2;
inline uint8_t& StateOf(const Control* control) {
  const auto address = reinterpret_cast<uintptr_t>(control);
  const uintptr_t block = address & ~(kControlBlockBytes - 1);
  return *reinterpret_cast<uint8_t*>(block + kControlStatesAt + (address - block) / sizeof(Control));
}

inline bool Control::HasObject() const { return (StateOf(this) & kStateHeld) != 0; }
inline bool Control::IsAlive() const { return (StateOf(this) & kStateAlive) != 0; }

/// Those who ask often whether hundreds of lifetimes have ended, most of which last, each apart, so that the ends of
/// what one of them reads do not stir the others. `Instances` is the asset library's, over the copies that it made.
enum class LifetimeWatch : uint8_t { Tasks, Tweens, Instances };
inline constexpr size_t kLifetimeWatches = 3;

/// Whether the lifetime of the object whose control this is, or one of its scopes, has ended, as
/// `Object::HasLifetimeEnded` answers. It marks the controls that it reads as watched by `watch`: the answer then
/// stands for as long as `WatchedLifetimeChanges(watch)` reads the same.
bool HasEndedWatching(Control* control, LifetimeWatch watch);
/// Marks this control alone as watched by `watch`, leaving its scopes unread: the end of its own lifetime, which its
/// handles' test tells, then moves `WatchedLifetimeChanges(watch)`.
void WatchOwnLifetime(Control* control, LifetimeWatch watch);
/// Counts the ends of lifetimes watched by each `LifetimeWatch`, and the changes of their scopes.
inline uint64_t watchedLifetimeChanges[kLifetimeWatches] = {};
inline uint64_t WatchedLifetimeChanges(LifetimeWatch watch) {
  return watchedLifetimeChanges[static_cast<size_t>(watch)];
}

void OnLastOwnerGone(Control* control) noexcept;
void OnLastObserverGone(Control* control) noexcept;

/// Base of the `Inject` members: each links itself to the object that `New` is constructing around it.
class MemberSlot {
 public:
  MemberSlot* nextSlot = nullptr;

 protected:
  MemberSlot();
  MemberSlot(const MemberSlot&) : MemberSlot() {}
  MemberSlot& operator=(const MemberSlot&) { return *this; }
  ~MemberSlot() = default;
};

/// Brackets the constructor call of `New`.
class Construction {
 public:
  Construction();
  Construction(const Construction&) = delete;
  ~Construction();

  void Finish(Object& object, const void* start, size_t size);

 private:
  size_t _firstSlot;
};

struct ObjectAccess;

}  // namespace detail

/// Anything with identity. Make one with `New<T>()`, own it with `Shared`, observe it with `Ref` (ref.h). Objects and
/// their handles belong to the main thread.
class Object {
 public:
  Object();
  /// A copy is a new identity: it has no owners, listeners or scope.
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  /// Lists the stored fields.
  virtual void Describe(Archive&) {}

  /// Runs once, when a container has filled the `Inject` members. Start-up work goes here.
  virtual void OnInjected() {}

  /// Unique, and growing in order of creation.
  uint64_t InstanceId() const { return detail::DetailsOf(_control).id; }

  /// The name of the most derived class, without namespaces.
  std::string TypeName() const;

  bool IsDestroyed() const { return !_control->IsAlive(); }

  /// Ends the object's life: handles test false, and its subscriptions, actions and tasks stop. It stays readable while
  /// it is owned. Scene objects and components go through `Destroy` instead.
  void MarkDestroyed();

  /// Has this object's tasks cancelled when `other` (a `Scope`, or anything else) is destroyed or its own scope ends.
  /// A container does this for whatever it injects.
  void SetLifetimeScope(const Object* other);

  /// Whether the object, or something up its chain of scopes, is destroyed.
  bool HasLifetimeEnded() const;

  /// How many objects exist.
  static int LiveCount();

  /// How many objects of each most derived class exist, the most numerous first (ties by name). For finding what
  /// stays alive when it should not; it walks every object.
  static std::vector<std::pair<std::string, int>> CountByType();

  /// Frees the objects whose last `Shared` has gone. The application calls this at the end of each frame.
  static void FreeUnowned();

 private:
  friend class detail::Construction;
  friend struct detail::ObjectAccess;

  // Kept to 32 bytes, so that a scene member's handles of its object and transform share its first cache line.
  detail::Control* _control;
  detail::MemberSlot* _slots = nullptr;
  bool _injected = false;
};

namespace detail {

/// The engine's way to an object's bookkeeping.
struct ObjectAccess {
  static Control* ControlOf(const Object& object) { return object._control; }
  static MemberSlot* Slots(const Object& object) { return object._slots; }
  static bool HasScope(const Object& object) { return DetailsOf(object._control).scope != nullptr; }
  static bool& Injected(Object& object) { return object._injected; }
};

}  // namespace detail
}  // namespace engine
