#include "engine/base/object.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/base/errors.h"
#include "engine/base/ref.h"
#include "engine/base/type_registry.h"

namespace engine {
namespace {

struct Heap {
  std::vector<detail::Count<false>> unowned;
  std::vector<detail::MemberSlot*> slotsUnderConstruction;
  int constructionDepth = 0;
  int liveCount = 0;
  uint64_t lastId = 0;
  detail::Control* firstLive = nullptr;
};

// Never destroyed: handles in statics may be released after any other static has gone.
Heap& TheHeap() {
  static Heap& heap = *new Heap;
  return heap;
}

void StopObserving(detail::Control* control) {
  if (control && --control->observers == 0) detail::OnLastObserverGone(control);
}

}  // namespace

namespace detail {

void OnLastOwnerGone(Control* control) noexcept {
  if (!control->object) {
    if (control->observers == 0) delete control;
  } else if (control->onHeap && !control->queuedForFree) {
    control->queuedForFree = true;
    TheHeap().unowned.emplace_back(control);
  }
}

void OnLastObserverGone(Control* control) noexcept {
  if (control->owners == 0) delete control;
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
  object._control->onHeap = true;
  const auto& slots = TheHeap().slotsUnderConstruction;
  for (size_t i = slots.size(); i > _firstSlot; --i) {
    MemberSlot* slot = slots[i - 1];
    const bool isMember = reinterpret_cast<uintptr_t>(slot) - reinterpret_cast<uintptr_t>(start) < size;
    if (isMember) slot->nextSlot = std::exchange(object._slots, slot);
  }
}

}  // namespace detail

Object::Object() : _control(new detail::Control{.object = this, .id = ++TheHeap().lastId}) {
  Heap& heap = TheHeap();
  ++heap.liveCount;
  _control->nextLive = std::exchange(heap.firstLive, _control);
  if (_control->nextLive) _control->nextLive->previousLive = _control;
}

Object::~Object() {
  Heap& heap = TheHeap();
  --heap.liveCount;
  (_control->previousLive ? _control->previousLive->nextLive : heap.firstLive) = _control->nextLive;
  if (_control->nextLive) _control->nextLive->previousLive = _control->previousLive;
  _control->object = nullptr;
  _control->alive = false;
  StopObserving(_scope);
  StopObserving(_control);
}

std::string Object::TypeName() const {
  const TypeInfo* type = TypeRegistry::Of(*this);
  return type ? type->name : ShortTypeName(typeid(*this));
}

void Object::MarkDestroyed() { _control->alive = false; }

void Object::SetLifetimeScope(const Object* other) {
  for (const Object* link = other; link; link = link->_scope ? link->_scope->object : nullptr) {
    if (link == this) throw std::logic_error(TypeName() + " cannot be inside its own scope");
  }
  if (other) ++other->_control->observers;
  StopObserving(std::exchange(_scope, other ? other->_control : nullptr));
}

bool Object::HasLifetimeEnded() const {
  for (const detail::Control* link = _control; link; link = link->object->_scope) {
    if (!link->alive) return true;
  }
  return false;
}

int Object::LiveCount() { return TheHeap().liveCount; }

std::vector<std::pair<std::string, int>> Object::CountByType() {
  std::map<std::string, int> counts;
  for (const detail::Control* control = TheHeap().firstLive; control; control = control->nextLive) {
    ++counts[control->object->TypeName()];
  }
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
      control->queuedForFree = false;
      continue;
    }
    control->alive = false;
    delete control->object;
  }
}

}  // namespace engine
