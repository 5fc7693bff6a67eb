#include "engine/physics/physics_world.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <LinearMath/btAlignedAllocator.h>
#include <sys/mman.h>

#include <bit>
#include <cstdlib>
#include <mutex>

#include "engine/app/frame.h"
#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/base/log.h"
#include "engine/base/per_app.h"
#include "engine/base/scope_guard.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"

namespace engine {
namespace {

constexpr std::string_view kSettingsKey = "engine/physics";
/// A leaf is this much larger than its collider, so that most moves leave the tree alone: a shell is put back every
/// few steps. More would make the pairs of leaves that overlap, which a step walks, many more than the contacts.
constexpr float kLeafMargin = 0.25f;
constexpr float kFarthestCast = 1e5f;
constexpr int kLeavesPerMendingPass = 100;

PerApp<PhysicsWorld> world;

/// Bullet makes each node of its trees on the heap, where the nodes of a room's thousands of shells land among
/// everything else that the room makes, most of them across two cache lines: a step's walks of the trees then read
/// nearly twice the lines that they need. So every block of a node's size that Bullet asks for comes from here instead,
/// one to a cache line and side by side; the rest from the heap. It serves the whole process, as Bullet's allocator
/// does, and never gives its memory back.
class NodePool {
 public:
  static void* Allocate(size_t size, int alignment) {
    if (size == sizeof(btDbvtNode) && static_cast<size_t>(alignment) <= kSlotSize) {
      if (void* slot = Instance().Take()) return slot;
    }
    const size_t align = std::max(static_cast<size_t>(alignment), alignof(std::max_align_t));
    return std::aligned_alloc(align, (size + align - 1) / align * align);
  }

  static void Free(void* block) {
    if (!block) return;
    if (!Instance().Give(block)) std::free(block);
  }

 private:
  static constexpr size_t kSlotSize = 64;
  static constexpr size_t kReserved = size_t{64} << 20;  // address space only, until used: a million nodes
  static_assert(sizeof(btDbvtNode) <= kSlotSize);

  struct FreeSlot {
    FreeSlot* next;
  };

  static NodePool& Instance() {
    static NodePool pool;
    return pool;
  }

  NodePool() {
    void* reserved =
        mmap(nullptr, kReserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved == MAP_FAILED) return;
    _begin = _next = static_cast<std::byte*>(reserved);
    _end = _begin + kReserved;
  }

  void* Take() {
    const std::lock_guard lock(_mutex);
    if (FreeSlot* slot = _free) {
      _free = slot->next;
      return slot;
    }
    if (_next == _end) return nullptr;
    return std::exchange(_next, _next + kSlotSize);
  }

  bool Give(void* block) {
    const auto* at = static_cast<std::byte*>(block);
    if (at < _begin || at >= _end) return false;
    const std::lock_guard lock(_mutex);
    _free = new (block) FreeSlot{_free};
    return true;
  }

  std::mutex _mutex;
  std::byte *_begin = nullptr, *_next = nullptr, *_end = nullptr;
  FreeSlot* _free = nullptr;
};

// Before anything of Bullet's is made: a block must go back to the allocator that made it.
[[maybe_unused]] const bool poolInstalled =
    (btAlignedAllocSetCustomAligned(&NodePool::Allocate, &NodePool::Free), true);

btDbvtVolume VolumeOf(const Bounds& bounds) {
  const Vector3 min = bounds.Min(), max = bounds.Max();
  return btDbvtVolume::FromMM({min.x, min.y, min.z}, {max.x, max.y, max.z});
}

void TellComponent(Component& component, const Ref<Collider>& other, bool trigger, ContactPhase phase) {
  if (component.IsDestroyed() || !component.IsActiveAndEnabled()) return;
  Guarded([&] {
    if (auto* listener = trigger ? ObjectCast<ITriggerListener>(&component) : nullptr) {
      if (phase == ContactPhase::Enter) listener->OnTriggerEnter(other);
      if (phase == ContactPhase::Stay) listener->OnTriggerStay(other);
      if (phase == ContactPhase::Exit) listener->OnTriggerExit(other);
    } else if (auto* listener = trigger ? nullptr : ObjectCast<ICollisionListener>(&component)) {
      if (phase == ContactPhase::Enter) listener->OnCollisionEnter(other);
      if (phase == ContactPhase::Exit) listener->OnCollisionExit(other);
    }
  });
}

/// Tells the object's components from `first` on.
void TellListeners(const SceneObject& object, const Ref<Collider>& other, bool trigger, ContactPhase phase,
                   size_t first = 1) {
  // Solid contacts have no stay.
  if (!trigger && phase == ContactPhase::Stay) return;
  // By index: a handler may add components.
  for (size_t i = first; i < object.Components().size() && object.ActiveInHierarchy(); ++i) {
    TellComponent(*object.Components()[i].Get(), other, trigger, phase);
  }
}

void StepPhysics() {
  if (PhysicsWorld* physics = world.Peek()) physics->Step();
}

TORVANE_FRAME_STEP(FramePhase::Physics, 0, StepPhysics);
TORVANE_RAW_CONTENT(kSettingsKey);
TORVANE_CONTENT_CHECK([](ContentCheck&) { PhysicsWorld::Get(); });

}  // namespace

PhysicsWorld& PhysicsWorld::Get() { return *world; }

bool PhysicsWorld::Exists() { return world.Peek() != nullptr; }

PhysicsWorld::PhysicsWorld() {
  for (auto& tree : _trees) {
    tree = std::make_unique<btDbvt>();
    // A leaf that has outgrown its box is put back from a node near where it was rather than from the root: most have
    // moved only a little, and the passes of each step keep the tree in shape.
    tree->m_lkhd = 1;
  }
  _matrix.fill(LayerMask::Everything());
  Guarded([this] { LoadMatrix(); });
}

PhysicsWorld::~PhysicsWorld() {
  for (const BodyDetail& detail : _details) {
    if (!detail.collider) continue;
    // Its moves name a slot of this world.
    detail.transform->DropMoveNote(&NoteMove, detail.collider->_body);
    detail.transform->Moved.UnsubscribeAll(detail.collider);
    detail.collider->_body = Collider::kNoBody;
  }
}

void PhysicsWorld::LoadMatrix() {
  if (!Content::Has(kSettingsKey)) return;
  const YamlNode settings = Content::Definition(kSettingsKey);
  settings.AllowOnly({"touchOnly"});

  std::array<uint32_t, LayerMask::kLayerCount> allowed = _matrix;
  for (const auto& [name, others] : settings.At("touchOnly").Entries()) {
    // The game names the layers; a program without the game has none of them.
    const int layer = LayerMask::NameToLayer(name);
    if (layer >= 0) allowed[layer] = others.As<LayerMask>();
  }
  for (int first = 0; first < LayerMask::kLayerCount; ++first) {
    for (int second = 0; second < LayerMask::kLayerCount; ++second) {
      if (!LayerMask(allowed[first]).Contains(second)) SetLayersTouch(first, second, false);
    }
  }
}

void PhysicsWorld::SetLayersTouch(int first, int second, bool touch) {
  for (const auto& [row, column] : {std::pair(first, second), std::pair(second, first)}) {
    const uint32_t bit = uint32_t{1} << (column % LayerMask::kLayerCount);
    _matrix.at(row) = touch ? _matrix.at(row) | bit : _matrix.at(row) & ~bit;
  }
  for (size_t slot = 0; slot < _bodies.size(); ++slot) {
    if (!std::exchange(_bodies[slot].moved, true)) _moved.push_back(static_cast<int>(slot));
  }
}

void PhysicsWorld::Add(Collider& collider) {
  if (_freeSlots.empty()) {
    _freeSlots.push_back(static_cast<int>(_bodies.size()));
    _bodies.emplace_back();
    _details.emplace_back();
  }
  collider._body = _freeSlots.back();
  _freeSlots.pop_back();
  BodyDetail& detail = _details[collider._body];
  detail.collider = &collider;
  detail.object = collider.GetSceneObject().Get();
  detail.transform = collider.GetTransform().Get();
  detail.id = collider.InstanceId();
  RefreshRigidbody(collider);
}

void PhysicsWorld::Remove(Collider& collider, bool tellsExits) {
  if (collider._body == Collider::kNoBody) return;
  RemoveLeaf(collider._body);
  // A slot is listed among the moved ones once, also when it is taken again before the step.
  _bodies[collider._body] = {.moved = _bodies[collider._body].moved};
  _details[collider._body] = {};
  _freeSlots.push_back(std::exchange(collider._body, Collider::kNoBody));
  if (tellsExits) _departed.emplace_back(&collider);
}

void PhysicsWorld::RemoveLeaf(int slot) {
  Body& body = _bodies[slot];
  if (!body.inTree) return;
  body.inTree = false;
  _trees[body.layer]->remove(std::exchange(_details[slot].leaf, nullptr));
  if (_trees[body.layer]->empty()) _occupiedLayers &= ~(uint32_t{1} << body.layer);
}

void PhysicsWorld::MarkChanged(const Collider& collider) {
  _bodies[collider._body].reshaped = true;
  MarkChanged(collider._body);
}

void PhysicsWorld::MarkChanged(int slot) {
  Body& body = _bodies[slot];
  if (!std::exchange(body.moved, true)) _moved.push_back(slot);
  if (!std::exchange(body.stale, true)) _stale.push_back(slot);
}

void PhysicsWorld::RefreshRigidbody(const Collider& collider) {
  if (collider._body == Collider::kNoBody) return;
  _details[collider._body].rigidbody = collider.GetComponentInParent<Rigidbody>();
  MarkChanged(collider);
}

void PhysicsWorld::ForgetContacts(const Collider& collider) {
  _forgotten.push_back(collider.InstanceId());
  // While a step tells them, they go only once all are told.
  if (!_telling) EraseForgotten();
  MarkChanged(collider);
}

void PhysicsWorld::EraseForgotten() {
  if (_forgotten.empty()) return;
  std::erase_if(_contacts, [this](const Contact& contact) {
    return std::ranges::find_if(_forgotten, [&](uint64_t id) {
             return contact.firstId == id || contact.secondId == id;
           }) != _forgotten.end();
  });
  _forgotten.clear();
}

void PhysicsWorld::Refresh() {
  for (const int index : _stale) {
    if (_bodies[index].stale) Refresh(index);
  }
  _stale.clear();
}

void PhysicsWorld::Refresh(int index) {
  Body& body = _bodies[index];
  BodyDetail& detail = _details[index];
  body.stale = false;
  const bool reshaped = std::exchange(body.reshaped, false);
  if (reshaped) {
    detail.center = detail.collider->Center();
    body.trigger = detail.collider->IsTrigger();
  }
  // As the collider's own `WorldShape`, which would read the collider: most bodies keep their scale as they move.
  const Transform& transform = *detail.transform;
  detail.shape.center = transform.TransformPoint(detail.center);
  detail.shape.rotation = transform.Rotation();
  const Vector3 scale = Vector3::Abs(transform.LossyScale());
  if (reshaped || scale.x != detail.scale.x || scale.y != detail.scale.y || scale.z != detail.scale.z) {
    detail.shape.extents = Vector3::Zero;
    detail.shape.radius = 0;
    detail.collider->Measure(detail.shape, scale);
    detail.scale = scale;
  }
  body.bounds = detail.shape.GetBounds();
  const int layer = std::clamp(detail.object->Layer(), 0, LayerMask::kLayerCount - 1);
  // One collider at no real position would spoil the bounds of the whole tree.
  const bool isFinite = std::isfinite((body.bounds.center + body.bounds.extents).SqrMagnitude());
  if (layer != body.layer || !isFinite) RemoveLeaf(index);
  body.layer = static_cast<uint8_t>(layer);

  btDbvtVolume volume = VolumeOf(body.bounds);
  if (body.inTree) {
    _trees[layer]->update(detail.leaf, volume, kLeafMargin);
  } else if (isFinite) {
    detail.leaf = _trees[layer]->insert(volume, nullptr);
    detail.leaf->dataAsInt = index;
    body.inTree = true;
    _occupiedLayers |= uint32_t{1} << layer;
  }
}

template <class Reaches, class Visit>
void PhysicsWorld::Walk(QueryFilter filter, Reaches reaches, Visit visit) {
  for (uint32_t layers = filter.layers & _occupiedLayers; layers != 0; layers &= layers - 1) {
    _stack.push_back(_trees[std::countr_zero(layers)]->m_root);
  }
  while (!_stack.empty()) {
    const btDbvtNode* node = _stack.back();
    _stack.pop_back();
    if (!reaches(node->volume)) continue;
    if (node->isinternal()) {
      _stack.push_back(node->childs[0]);
      _stack.push_back(node->childs[1]);
      continue;
    }
    if (filter.triggers == QueryTriggers::Collide || !_bodies[node->dataAsInt].trigger) visit(node->dataAsInt);
  }
}

template <class Visit>
void PhysicsWorld::ForEachNear(const Bounds& bounds, QueryFilter filter, Visit visit) {
  const btDbvtVolume volume = VolumeOf(bounds);
  Walk(
      filter, [&](const btDbvtVolume& node) { return Intersect(node, volume); },
      [&](int slot) {
        if (_bodies[slot].bounds.Intersects(bounds)) visit(slot);
      });
}

std::span<const RaycastHit> PhysicsWorld::Cast(const Ray& ray, float radius, float maxDistance, QueryFilter filter) {
  Refresh();
  _hits.clear();
  if (ray.direction == Vector3::Zero || !(maxDistance > 0)) return {};

  // A long cast across the room would find everything in the box round it: only the boxes it passes through count.
  const Vector3 origin = ray.origin, direction = ray.direction;
  const float reach = std::min(maxDistance, kFarthestCast), margin = radius + 0.01f;
  const auto passesThrough = [&](const btDbvtVolume& volume) {
    float enter = 0, leave = reach;
    for (int axis = 0; axis < 3; ++axis) {
      const float start = origin[axis], low = volume.Mins()[axis] - margin, high = volume.Maxs()[axis] + margin;
      if (direction[axis] == 0) {
        if (start < low || start > high) return false;
        continue;
      }
      float near = (low - start) / direction[axis], far = (high - start) / direction[axis];
      if (near > far) std::swap(near, far);
      enter = std::max(enter, near);
      leave = std::min(leave, far);
      if (enter > leave) return false;
    }
    return true;
  };
  Walk(filter, passesThrough, [&](int slot) {
    if (const auto hit = _details[slot].shape.Cast(ray, radius, maxDistance)) {
      _hits.push_back({_details[slot].collider, hit->point, hit->normal, hit->distance});
    }
  });
  std::ranges::sort(_hits, {},
                    [](const RaycastHit& hit) { return std::pair(hit.distance, hit.collider.InstanceId()); });
  return _hits;
}

std::span<const Ref<Collider>> PhysicsWorld::Overlap(const PhysicsShape& shape, QueryFilter filter) {
  Refresh();
  _overlaps.clear();
  ForEachNear(shape.GetBounds(), filter, [&](int slot) {
    if (_details[slot].shape.Overlaps(shape)) _overlaps.emplace_back(_details[slot].collider);
  });
  std::ranges::sort(_overlaps, {}, [&](const Ref<Collider>& collider) {
    return std::pair((_details[collider->_body].shape.center - shape.center).SqrMagnitude(), collider.InstanceId());
  });
  return _overlaps;
}

PhysicsWorld::Contact PhysicsWorld::ContactOf(int one, int other, bool trigger) const {
  const uint64_t oneId = _details[one].id, otherId = _details[other].id;
  if (otherId < oneId) return {otherId, oneId, other, one, trigger};
  return {oneId, otherId, one, other, trigger};
}

template <class Visit>
void PhysicsWorld::WalkPairs(const btDbvtNode* first, const btDbvtNode* second, Visit visit) {
  // Only pairs whose boxes overlap go on the stack, and the pairs of one node with itself.
  const auto push = [this](const btDbvtNode* one, const btDbvtNode* other) {
    if (one == other || Intersect(one->volume, other->volume)) _pairStack.emplace_back(one, other);
  };
  push(first, second);
  while (!_pairStack.empty()) {
    const auto [one, other] = _pairStack.back();
    _pairStack.pop_back();
    // Within one tree, a node's pairs are those within each child and those across the two.
    if (one == other) {
      if (one->isleaf()) continue;
      for (const btDbvtNode* child : one->childs) _pairStack.emplace_back(child, child);
      push(one->childs[0], one->childs[1]);
    } else if (one->isinternal() && other->isinternal()) {
      for (const btDbvtNode* oneChild : one->childs) {
        for (const btDbvtNode* otherChild : other->childs) push(oneChild, otherChild);
      }
    } else if (one->isinternal()) {
      for (const btDbvtNode* child : one->childs) push(child, other);
    } else if (other->isinternal()) {
      for (const btDbvtNode* child : other->childs) push(one, child);
    } else {
      visit(one->dataAsInt, other->dataAsInt);
    }
  }
}

void PhysicsWorld::FindContacts() {
  const auto isAtRest = [this](int slot, uint64_t id) { return !_bodies[slot].moved && _details[slot].id == id; };
  _contacts.clear();
  for (const Contact& contact : _before) {
    if (isAtRest(contact.firstBody, contact.firstId) && isAtRest(contact.secondBody, contact.secondId)) {
      _contacts.push_back(contact);
    }
  }
  const auto kept = static_cast<std::ptrdiff_t>(_contacts.size());

  uint32_t movedLayers = 0;
  for (const int slot : _moved) {
    const Body& body = _bodies[slot];
    if (body.moved && body.inTree) movedLayers |= uint32_t{1} << body.layer;
  }
  // Each two layers that touch are walked once, and only if something in them has moved.
  for (uint32_t layers = _occupiedLayers; layers != 0; layers &= layers - 1) {
    const int layer = std::countr_zero(layers);
    const uint32_t touched = _occupiedLayers & _matrix[layer] & ~((uint32_t{1} << layer) - 1);
    for (uint32_t others = touched; others != 0; others &= others - 1) {
      const int otherLayer = std::countr_zero(others);
      if (!(((movedLayers >> layer) | (movedLayers >> otherLayer)) & 1)) continue;
      WalkPairs(_trees[layer]->m_root, _trees[otherLayer]->m_root,
                [this](int first, int second) { TestPair(first, second); });
    }
  }
  for (const int slot : _moved) _bodies[slot].moved = false;
  _moved.clear();
  // Those kept are in order already, and no pair is both kept and found again.
  std::sort(_contacts.begin() + kept, _contacts.end());
  std::inplace_merge(_contacts.begin(), _contacts.begin() + kept, _contacts.end());
}

void PhysicsWorld::TestPair(int first, int second) {
  // Their contact, if they have one, is kept from the last step.
  const Body &one = _bodies[first], &two = _bodies[second];
  if (!one.moved && !two.moved) return;
  // The tests differ in their last bits with the order of their sides: as a query from it would, the one that moved
  // tests the other, or of two that moved, the one in the earlier slot.
  const bool firstTests = one.moved && (!two.moved || first < second);
  const int slot = firstTests ? first : second, otherSlot = firstTests ? second : first;
  const Body &body = firstTests ? one : two, &other = firstTests ? two : one;
  if (!other.bounds.Intersects(body.bounds)) return;
  const bool trigger = body.trigger || other.trigger;
  const BodyDetail &detail = _details[slot], &otherDetail = _details[otherSlot];
  if (!trigger && !detail.rigidbody && !otherDetail.rigidbody) return;
  if (detail.rigidbody && detail.rigidbody == otherDetail.rigidbody) return;
  if (detail.object == otherDetail.object || !detail.shape.Overlaps(otherDetail.shape)) return;
  _contacts.push_back(ContactOf(slot, otherSlot, trigger));
}

Ref<Collider> PhysicsWorld::ColliderOf(int slot, uint64_t id) const {
  if (_details[slot].id == id) return _details[slot].collider;
  const auto earlier = std::ranges::lower_bound(_departedEarlier, id, {}, &Ref<Collider>::InstanceId);
  if (earlier != _departedEarlier.end() && earlier->InstanceId() == id) return *earlier;
  for (const Ref<Collider>& departed : _departed) {
    if (departed.InstanceId() == id) return departed;
  }
  return {};
}

bool PhysicsWorld::TriggerListeners::StillFits(const SceneObject& of) const {
  return object == &of && version == of.ComponentsVersion();
}

PhysicsWorld::TriggerListeners PhysicsWorld::TriggerListeners::Of(const SceneObject& object,
                                                                  std::span<const std::type_index> deafToStays) {
  const std::vector<Shared<Component>>& components = object.Components();
  TriggerListeners found{&object, object.ComponentsVersion(), static_cast<uint32_t>(components.size())};
  for (size_t i = 1; i < components.size(); ++i) {
    const ITriggerListener* listener = ObjectCast<ITriggerListener>(components[i].Get());
    if (!listener) continue;
    if (found.size == found.indexes.size() || i > std::numeric_limits<uint8_t>::max()) {
      found.size = kUnknown;
      break;
    }
    if (std::ranges::find(deafToStays, std::type_index(typeid(*listener))) == deafToStays.end()) {
      found.hearsStays |= uint16_t{1} << found.size;
    }
    found.indexes[found.size++] = static_cast<uint8_t>(i);
  }
  return found;
}

void PhysicsWorld::NoteDeafToStays(std::type_index listenerClass) {
  if (std::ranges::find(_deafToStays, listenerClass) != _deafToStays.end()) return;
  _deafToStays.push_back(listenerClass);
  // Found again as they are next told; this happens once for each such class.
  std::ranges::fill(_triggerListeners, TriggerListeners{});
}

const PhysicsWorld::TriggerListeners& PhysicsWorld::TriggerListenersOf(int slot) {
  const SceneObject& object = *_details[slot].object;
  if (_triggerListeners.size() < _bodies.size()) _triggerListeners.resize(_bodies.size());
  TriggerListeners& known = _triggerListeners[slot];
  if (!known.StillFits(object)) known = TriggerListeners::Of(object, _deafToStays);
  return known;
}

bool PhysicsWorld::HearsStays(int slot, bool trigger) {
  // Solid contacts have no stay.
  if (!trigger) return false;
  const TriggerListeners& listeners = TriggerListenersOf(slot);
  if (listeners.size == TriggerListeners::kUnknown || listeners.hearsStays != 0) return true;
  const Ref<Rigidbody>& rigidbody = _details[slot].rigidbody;
  return rigidbody && rigidbody->GetSceneObject() != _details[slot].object;
}

void PhysicsWorld::TellTriggerListeners(int slot, const Ref<Collider>& other, ContactPhase phase) {
  const SceneObject& object = *_details[slot].object;
  const TriggerListeners& known = TriggerListenersOf(slot);
  if (known.size == TriggerListeners::kUnknown) return TellListeners(object, other, true, phase);

  // A copy: handlers may add colliders, and so move the records.
  const TriggerListeners listeners = known;
  const std::vector<Shared<Component>>& components = object.Components();
  const uint16_t told = phase == ContactPhase::Stay ? listeners.hearsStays : std::numeric_limits<uint16_t>::max();
  for (uint8_t k = 0; k < listeners.size && object.ActiveInHierarchy(); ++k) {
    if ((told >> k) & 1) TellComponent(*components[listeners.indexes[k]].Get(), other, true, phase);
  }
  // And those that the handlers have added.
  TellListeners(object, other, true, phase, listeners.count);
}

void PhysicsWorld::Tell(const Contact& contact, bool fromFirst, ContactPhase phase) {
  const auto [selfSlot, selfId] =
      fromFirst ? std::pair(contact.firstBody, contact.firstId) : std::pair(contact.secondBody, contact.secondId);
  const auto [otherSlot, otherId] =
      fromFirst ? std::pair(contact.secondBody, contact.secondId) : std::pair(contact.firstBody, contact.firstId);
  // An earlier handler may have switched off either side, or even switched one on again elsewhere.
  int slot = selfSlot;
  if (_details[slot].id != selfId) {
    const Ref<Collider> self = ColliderOf(selfSlot, selfId);
    if (!self || self->_body == Collider::kNoBody) return;
    slot = self->_body;
  }
  // Most stays would reach nobody: then the other side need not be looked up.
  if (phase == ContactPhase::Stay && !HearsStays(slot, contact.trigger)) return;
  const Ref<Collider> other = ColliderOf(otherSlot, otherId);
  if (!other) return;
  if (phase != ContactPhase::Exit && other->_body == Collider::kNoBody) return;

  // Handlers may add colliders, and so move the bodies.
  const SceneObject& object = *_details[slot].object;
  const Ref<Rigidbody> rigidbody = _details[slot].rigidbody;
  if (contact.trigger) {
    TellTriggerListeners(slot, other, phase);
  } else {
    TellListeners(object, other, contact.trigger, phase);
  }
  if (rigidbody && rigidbody->GetSceneObject() != &object) {
    TellListeners(*rigidbody->GetSceneObject(), other, contact.trigger, phase);
  }
}

void PhysicsWorld::Step() {
  // A layer changes seldom, and most colliders never move: only a change anywhere sends this round them all.
  if (std::exchange(_layerChanges, SceneObject::LayerChanges()) != SceneObject::LayerChanges()) {
    for (size_t slot = 0; slot < _bodies.size(); ++slot) {
      const BodyDetail& detail = _details[slot];
      if (detail.collider && detail.object->Layer() != _bodies[slot].layer) MarkChanged(*detail.collider);
    }
  }
  Refresh();
  // Leaves that move are put back where they fit then, and the tree grows lopsided: a few passes a step mend it.
  for (const std::unique_ptr<btDbvt>& tree : _trees) {
    if (!tree->empty()) tree->optimizeIncremental(1 + tree->m_leaves / kLeavesPerMendingPass);
  }

  std::swap(_before, _contacts);
  std::swap(_departedEarlier, _departed);
  _departed.clear();
  std::ranges::sort(_departedEarlier, {}, &Ref<Collider>::InstanceId);
  FindContacts();
  _telling = true;
  const ScopeGuard told([this] {
    _telling = false;
    EraseForgotten();
  });

  const auto tellBoth = [this](const Contact& contact, ContactPhase phase) {
    Tell(contact, true, phase);
    Tell(contact, false, phase);
  };
  // Both lists are sorted: one walk through each finds what the other lacks.
  auto next = _contacts.begin();
  for (const Contact& contact : _before) {
    while (next != _contacts.end() && *next < contact) ++next;
    if (next == _contacts.end() || !(*next == contact)) tellBoth(contact, ContactPhase::Exit);
  }
  auto last = _before.begin();
  for (const Contact& contact : _contacts) {
    while (last != _before.end() && *last < contact) ++last;
    tellBoth(contact, last != _before.end() && *last == contact ? ContactPhase::Stay : ContactPhase::Enter);
  }
  _departedEarlier.clear();
}

}  // namespace engine
