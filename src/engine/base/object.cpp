#include "engine/base/object.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <new>
#include <vector>

#include "engine/base/errors.h"
#include "engine/base/object_cast.h"
#include "engine/base/ref.h"
#include "engine/base/type_registry.h"

namespace engine {
namespace {

static_assert(sizeof(detail::Control) == 16, "four controls to a cache line");
static_assert(sizeof(detail::ControlDetails) == sizeof(detail::Control), "details in step with their controls");
static_assert(sizeof(Object) == 32, "a scene member's handles on its first line");
static_assert(alignof(Object) > detail::Control::kFlags, "an object's address leaves the flags' bits free");
static_assert(detail::kControlStatesAt + detail::kControlsPerBlock <= detail::kControlBlockBytes, "a block holds all");

/// Where the controls live. A step reads thousands of handles, each through its control, so the controls are packed
/// in blocks of their own instead of lying wherever the general heap finds room among the objects, strings and vectors
/// made beside them, and their details lie apart from them, after them in the block: the same handles then touch far
/// fewer cache lines. What every use of a handle asks, whether its object is alive and held, lies in the states at the
/// block's end, a byte a control, which the step's checks keep in the cache. A freed slot is the next one used. Like
/// the objects and handles, it belongs to the main thread: what reaches other threads captures plain values only.
class ControlPool {
 public:
  detail::Control* Make(Object* object, uint64_t id) {
    detail::Control* slot = nullptr;
    if (!_free.empty()) {
      slot = _free.back();
      _free.pop_back();
    } else {
      if (_blocks.empty() || _usedInLast == kBlockSlots) AddBlock();
      slot = _blocks.back() + _usedInLast++;
    }
    new (&detail::DetailsOf(slot)) detail::ControlDetails{.id = id};
    detail::StateOf(slot) = detail::kStateAlive | detail::kStateHeld;
    return new (slot) detail::Control{.objectAndFlags = reinterpret_cast<uintptr_t>(object)};
  }

  void Free(detail::Control* control) {
    *control = detail::Control{.observers = 0};  // so that `ForEachObject` passes it
    detail::DetailsOf(control) = {};
    detail::StateOf(control) = 0;
    _free.push_back(control);
  }

  /// Every object that has not been freed, in no particular order.
  template <class F>
  void ForEachObject(F visit) const {
    for (size_t block = 0; block < _blocks.size(); ++block) {
      const size_t used = block + 1 == _blocks.size() ? _usedInLast : kBlockSlots;
      for (size_t slot = 0; slot < used; ++slot) {
        if (const Object* object = _blocks[block][slot].GetObject()) visit(*object);
      }
    }
  }

 private:
  static constexpr size_t kBlockSlots = detail::kControlsPerBlock;
  // Aligned to its size, so that a control finds its state from its own address.
  static constexpr std::align_val_t kBlockAlignment{detail::kControlBlockBytes};

  void AddBlock() {
    auto* memory = static_cast<char*>(::operator new(detail::kControlBlockBytes, kBlockAlignment));
    std::fill_n(memory + detail::kControlStatesAt, kBlockSlots, char{0});
    _blocks.push_back(reinterpret_cast<detail::Control*>(memory));
    _usedInLast = 0;
  }

  std::vector<detail::Control*> _blocks;  // never given back: the free slots are used again
  size_t _usedInLast = 0;
  std::vector<detail::Control*> _free;
};

struct Heap {
  std::vector<detail::Count<false>> unowned;
  std::vector<detail::MemberSlot*> slotsUnderConstruction;
  int constructionDepth = 0;
  int liveCount = 0;
  uint64_t lastId = 0;
  ControlPool controls;
};

// Never destroyed: handles in statics may be released after any other static has gone.
Heap& TheHeap() {
  static Heap& heap = *new Heap;
  return heap;
}

/// Before a change to whether the lifetime has ended, or to its scope.
void TellIfWatched(const detail::Control* control) {
  if (!(control->objectAndFlags & detail::Control::kWatched)) return;
  const unsigned watches = detail::DetailsOf(control).watches;
  for (size_t watch = 0; watch < detail::kLifetimeWatches; ++watch) {
    if (watches & (1u << watch)) ++detail::watchedLifetimeChanges[watch];
  }
}

void StopObserving(detail::Control* control) {
  if (control && --control->observers == 0) detail::OnLastObserverGone(control);
}

/// Static initialisation runs on the thread that starts the program.
[[maybe_unused]] const bool castsRememberedHere = (detail::castsRemembered = true);

}  // namespace

namespace detail {

bool HasEndedWatching(Control* control, LifetimeWatch watch) {
  const auto bit = static_cast<unsigned>(1u << static_cast<unsigned>(watch));
  for (Control* link = control; link; link = DetailsOf(link).scope) {
    if (!link->IsAlive()) return true;
    if (!(link->objectAndFlags & Control::kWatched) || !(DetailsOf(link).watches & bit)) {
      link->objectAndFlags |= Control::kWatched;
      DetailsOf(link).watches |= bit;
    }
    if (!link->IsScoped()) return false;
  }
  return false;
}

void WatchOwnLifetime(Control* control, LifetimeWatch watch) {
  control->objectAndFlags |= Control::kWatched;
  DetailsOf(control).watches |= 1u << static_cast<unsigned>(watch);
}

void OnLastOwnerGone(Control* control) noexcept {
  ControlDetails& details = DetailsOf(control);
  if (!control->HasObject()) {
    if (control->observers == 0) TheHeap().controls.Free(control);
  } else if (details.onHeap && !details.queuedForFree) {
    details.queuedForFree = true;
    TheHeap().unowned.emplace_back(control);
  }
}

void OnLastObserverGone(Control* control) noexcept {
  if (control->owners == 0) TheHeap().controls.Free(control);
}

void ThrowNullHandle(TypeId type, bool freed) {
  throw NullError(fmt::format("Read through {} handle of {}", freed ? "a freed" : "an empty", type->Name()));
}

void ThrowBadCast(const Object* object, TypeId wanted) {
  throw CastError(fmt::format("{} is not a {}", object ? object->TypeName() : "The value", wanted->Name()));
}

MemberSlot::MemberSlot() {
  Heap& heap = TheHeap();
  if (heap.constructionDepth > 0) heap.slotsUnderConstruction.push_back(this);
}

Construction::Construction() : _firstSlot(TheHeap().slotsUnderConstruction.size()) { ++TheHeap().constructionDepth; }

Construction::~Construction() {
  Heap& heap = TheHeap();
  heap.slotsUnderConstruction.resize(_firstSlot);
  --heap.constructionDepth;
}

void Construction::Finish(Object& object, const void* start, size_t size) {
  DetailsOf(object._control).onHeap = true;
  const auto& slots = TheHeap().slotsUnderConstruction;
  for (size_t i = slots.size(); i > _firstSlot; --i) {
    MemberSlot* slot = slots[i - 1];
    const bool isMember = reinterpret_cast<uintptr_t>(slot) - reinterpret_cast<uintptr_t>(start) < size;
    if (isMember) slot->nextSlot = std::exchange(object._slots, slot);
  }
}

}  // namespace detail

Object::Object() : _control(TheHeap().controls.Make(this, ++TheHeap().lastId)) { ++TheHeap().liveCount; }

Object::~Object() {
  --TheHeap().liveCount;
  if (_control->IsAlive()) TellIfWatched(_control);
  _control->objectAndFlags = 0;
  detail::StateOf(_control) = 0;
  StopObserving(std::exchange(detail::DetailsOf(_control).scope, nullptr));
  StopObserving(_control);
}

std::string Object::TypeName() const {
  const TypeInfo* type = TypeRegistry::Of(*this);
  return type ? type->name : ShortTypeName(typeid(*this));
}

void Object::MarkDestroyed() {
  if (_control->IsAlive()) TellIfWatched(_control);
  detail::StateOf(_control) &= ~detail::kStateAlive;
}

void Object::SetLifetimeScope(const Object* other) {
  for (const detail::Control* link = other ? other->_control : nullptr; link; link = detail::DetailsOf(link).scope) {
    if (link == _control) throw std::logic_error(TypeName() + " cannot be inside its own scope");
  }
  TellIfWatched(_control);
  if (other) ++other->_control->observers;
  StopObserving(std::exchange(detail::DetailsOf(_control).scope, other ? other->_control : nullptr));
  uintptr_t& flags = _control->objectAndFlags;
  flags = other ? flags | detail::Control::kScoped : flags & ~detail::Control::kScoped;
}

bool Object::HasLifetimeEnded() const {
  // Most objects have no scope: their details stay unread.
  for (const detail::Control* link = _control;; link = detail::DetailsOf(link).scope) {
    if (!link->IsAlive()) return true;
    if (!link->IsScoped()) return false;
  }
}

int Object::LiveCount() { return TheHeap().liveCount; }

std::vector<std::pair<std::string, int>> Object::CountByType() {
  std::map<std::string, int> counts;
  TheHeap().controls.ForEachObject([&](const Object& object) { ++counts[object.TypeName()]; });
  std::vector<std::pair<std::string, int>> sorted(counts.begin(), counts.end());
  std::ranges::stable_sort(sorted, std::greater{}, &std::pair<std::string, int>::second);
  return sorted;
}

void Object::FreeUnowned() {
  auto& unowned = TheHeap().unowned;
  while (!unowned.empty()) {
    const detail::Count<false> entry = std::move(unowned.back());
    unowned.pop_back();
    detail::Control* control = entry.Get();
    if (control->owners > 0) {
      detail::DetailsOf(control).queuedForFree = false;
      continue;
    }
    if (control->IsAlive()) TellIfWatched(control);
    detail::StateOf(control) &= ~detail::kStateAlive;
    delete control->GetObject();
  }
}

}  // namespace engine
