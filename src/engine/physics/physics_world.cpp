#include "engine/physics/physics_world.h"

#include <bit>

#include "engine/app/frame.h"
#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/base/per_app.h"
#include "engine/base/scope_guard.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform_replacements.h"
#include "engine/serial/archive.h"

namespace engine {
namespace {

constexpr std::string_view kSettingsKey = "engine/physics";
/// A leaf is this much larger than its collider all round, for the small turns of a walk. More would make the pairs
/// of leaves that overlap, which a step walks, many more than the contacts.
constexpr float kLeafMargin = 0.05f;
/// And it reaches ahead of a moving body by its last so many moves, up to the longest lead, so that most moves leave
/// the tree alone: a shell that flies at an even pace is put back every few steps, and its leaf reaches out to fewer
/// others than one as long on every side would.
constexpr float kLeafLeadMoves = 10;
constexpr float kLongestLeafLead = 1;
constexpr float kFarthestCast = 1e5f;
/// A cast looks into the boxes that it passes this much beyond its radius, so that a hit on a box's face is not lost to
/// rounding.
constexpr float kCastSlack = 0.01f;
/// A step mends each tree by a pass for every so many bodies. In the crowded hall, these passes spare the walk of its
/// trees twice the instructions that they take, for as many misses; twice as many cost more misses than they spare.
constexpr int kBodiesPerMendingPass = 50;
/// Every world's changes to its trees, so that the count at one's last change is never another's.
uint64_t treeChanges = 0;

PerApp<PhysicsWorld> world;

const Ref<Rigidbody> kNoRigidbody;

BoxTree::Box BoxOf(const Bounds& bounds) { return {bounds.Min(), bounds.Max()}; }

/// How far along the ray a box grown by `margin` is entered, if before `reach`; infinity otherwise. Inlined, as the
/// compiler would not, and so are the casts' closures that call it: a cast calls it for both boxes of every node that
/// it reaches.
[[gnu::always_inline]] inline float EnterAlong(const Ray& ray, float margin, float reach, const BoxTree::Box& box) {
  float enter = 0, leave = reach;
  for (int axis = 0; axis < 3; ++axis) {
    const float start = ray.origin[axis], low = box.min[axis] - margin, high = box.max[axis] + margin;
    if (ray.direction[axis] == 0) {
      if (start < low || start > high) return Infinity;
      continue;
    }
    float near = (low - start) / ray.direction[axis], far = (high - start) / ray.direction[axis];
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
    if (enter > leave) return Infinity;
  }
  return enter;
}

/// The order of a cast's hits.
std::pair<float, uint64_t> NearestFirst(const RaycastHit& hit) { return {hit.distance, hit.collider.InstanceId()}; }

/// `Bounds::Intersects`, to the bit, where a step's walk can inline it for each of the thousands of pairs it reaches.
bool Intersect(const Bounds& a, const Bounds& b) {
  const auto gap = [&](int axis) {
    const float apart = a.center[axis] - b.center[axis];
    return std::max(apart, -apart) - a.extents[axis] - b.extents[axis];
  };
  return gap(0) <= 0 && gap(1) <= 0 && gap(2) <= 0;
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

using Contacts = std::vector<PhysicsWorld::Contact>;

/// Whether a sorted list holds a contact, asked of contacts in their order: the cursor only moves on.
bool Holds(const Contacts& sorted, Contacts::const_iterator& cursor, const PhysicsWorld::Contact& contact) {
  while (cursor != sorted.end() && *cursor < contact) ++cursor;
  return cursor != sorted.end() && *cursor == contact;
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
  _matrix.fill(LayerMask::Everything());
  Guarded([this] { LoadMatrix(); });
}

PhysicsWorld::~PhysicsWorld() {
  for (size_t slot = 0; slot < _owners.size(); ++slot) {
    Collider* collider = _owners[slot].collider;
    if (!collider) continue;
    // Its moves name a slot of this world.
    _bodies[slot].transform->DropMoveNote(&NoteMove, collider->_body);
    _bodies[slot].transform->Moved.UnsubscribeAll(collider);
    collider->_body = Collider::kNoBody;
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
  // Both are checked before either row changes, so that a bad layer leaves the matrix as it was.
  uint32_t &firstRow = At(_matrix, first), &secondRow = At(_matrix, second);
  for (const auto& [row, column] : {std::pair(&firstRow, second), std::pair(&secondRow, first)}) {
    const uint32_t bit = uint32_t{1} << column;
    *row = touch ? *row | bit : *row & ~bit;
  }
  std::ranges::fill(_moved, ~uint64_t{0});
  _movedLayers.fill(~uint32_t{0});
}

void PhysicsWorld::Add(Collider& collider) {
  if (_freeSlots.empty()) {
    _freeSlots.push_back(static_cast<int>(_bodies.size()));
    _bodies.emplace_back();
    _moved.resize((_bodies.size() + kSlotsPerWord - 1) / kSlotsPerWord);
    _stale.resize(_moved.size());
    _deafToStaysBits.resize(_moved.size());
    _details.emplace_back();
    _owners.emplace_back();
  }
  collider._body = _freeSlots.back();
  _freeSlots.pop_back();
  BodyDetail& detail = _details[collider._body];
  Body& body = _bodies[collider._body];
  _owners[collider._body].collider = &collider;
  detail.object = collider.GetSceneObject().Get();
  body.transform = collider.GetTransform().Get();
  detail.id = collider.InstanceId();
  FollowMoves(collider, *body.transform);
  RefreshRigidbody(collider);
}

void PhysicsWorld::FollowMoves(Collider& collider, Transform& transform) {
  // The slot stays this collider's until it is switched off, so a move need not read the collider to find its body:
  // a crowded step moves thousands of them. A transform keeps one such note where its event would read two more
  // blocks.
  if (!transform.TakeMoveNote(&NoteMove, collider._body)) {
    transform.Moved.Subscribe(&collider, [body = collider._body] { Get().MarkChanged(body); });
  }
}

void PhysicsWorld::FollowReplacedTransforms() {
  if (std::exchange(_transformReplacements, TransformReplacements()) == TransformReplacements()) return;
  for (size_t slot = 0; slot < _owners.size(); ++slot) {
    Collider* collider = _owners[slot].collider;
    Transform* transform = collider ? collider->GetTransform().Get() : nullptr;
    if (!transform || transform == _bodies[slot].transform) continue;
    _bodies[slot].transform = transform;
    FollowMoves(*collider, *transform);
    MarkChanged(static_cast<int>(slot));
  }
}

void PhysicsWorld::Remove(Collider& collider, ContactsEnd contactsEnd) {
  if (collider._body == Collider::kNoBody) return;
  RemoveLeaf(collider._body);
  _bodies[collider._body] = {};
  MarkMoved(collider._body);
  WordOf(_stale, collider._body) &= ~BitOf(collider._body);
  WordOf(_deafToStaysBits, collider._body) &= ~BitOf(collider._body);
  _details[collider._body] = {};
  _owners[collider._body] = {};
  _freeSlots.push_back(std::exchange(collider._body, Collider::kNoBody));
  if (contactsEnd == ContactsEnd::WithExits) _departed.emplace_back(&collider);
}

void PhysicsWorld::RemoveLeaf(int slot) {
  Body& body = _bodies[slot];
  if (!body.inTree) return;
  body.inTree = false;
  NoteTreeChange(body.layer);
  BoxTree& tree = TreeOf(body);
  tree.Remove(slot);
  if (tree.Empty()) _occupiedLayers[body.group] &= ~(uint32_t{1} << body.layer);
}

void PhysicsWorld::MarkChanged(const Collider& collider) {
  _bodies[collider._body].reshaped = true;
  MarkChanged(collider._body);
}

void PhysicsWorld::MarkChanged(int slot) {
  MarkMoved(slot);
  WordOf(_stale, slot) |= BitOf(slot);
  _anyStale = true;
}

void PhysicsWorld::RefreshRigidbody(const Collider& collider) {
  if (collider._body == Collider::kNoBody) return;
  Ref<Rigidbody>& rigidbody = _owners[collider._body].rigidbody;
  // One that is switched off, or going, makes no body: its own `OnDisable` asks this of its colliders.
  rigidbody = {};
  for (const Ref<Rigidbody>& above : collider.GetComponentsInParent<Rigidbody>()) {
    if (!above->IsActiveAndEnabled()) continue;
    rigidbody = above;
    break;
  }
  _bodies[collider._body].rigid = static_cast<bool>(rigidbody);
  // A rigidbody on another object hears all that its colliders are told.
  WordOf(_deafToStaysBits, collider._body) &= ~BitOf(collider._body);
  MarkChanged(collider);
}

const Ref<Rigidbody>& PhysicsWorld::RigidbodyOf(int slot) const {
  // A rigidbody once empty stays so: most bodies have none, and need not read their owner to tell.
  return _bodies[slot].rigid ? _owners[slot].rigidbody : kNoRigidbody;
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

void PhysicsWorld::EraseWithheld() {
  if (_withheld.empty()) return;
  std::erase_if(_contacts, [this](const Contact& contact) { return Contains(_withheld, contact); });
  _withheld.clear();
}

void PhysicsWorld::Refresh() {
  FollowReplacedTransforms();
  if (!std::exchange(_anyStale, false)) return;
  // Measuring a body changes no bits, so the slots are gathered first. The bodies' records lie in the order of their
  // slots, which the cache reads ahead by itself, but their transforms lie scattered: each is asked for a few bodies
  // before it is read.
  _measuring.clear();
  for (size_t word = 0; word < _stale.size(); ++word) {
    for (uint64_t bits = std::exchange(_stale[word], 0); bits != 0; bits &= bits - 1) {
      _measuring.push_back(static_cast<int>(word * kSlotsPerWord) + std::countr_zero(bits));
    }
  }
  const size_t count = _measuring.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kTransformsAhead < count) AskForTransform(_measuring[i + kTransformsAhead]);
    Refresh(_measuring[i]);
  }
}

void PhysicsWorld::AskForTransform(int slot) const {
  const Transform* transform = _bodies[slot].transform;
  if (!transform) return;
  // Measuring a moved root reads the line that begins at `Moved`, its local pose. A child's world pose is worked out on
  // the next two, but most of the moved are flying shells, which are roots.
  __builtin_prefetch(&transform->Moved, 1);
}

namespace {

/// Whether each of a shape's extents is nought, to the bit: then its bounds leave its rotation out.
bool NoExtents(Vector3 extents) {
  return std::bit_cast<uint32_t>(extents.x) == 0 && std::bit_cast<uint32_t>(extents.y) == 0 &&
         std::bit_cast<uint32_t>(extents.z) == 0;
}

}  // namespace

void PhysicsWorld::Refresh(int index) {
  Body& body = _bodies[index];
  const bool reshaped = body.reshaped;
  body.reshaped = false;
  const int group = reshaped ? TakeColliderChanges(index, body) : int{body.group};
  const PhysicsShape shape = MeasureShape(index, body, reshaped);
  const Vector3 before = body.bounds.center;
  // A round body's bounds are its sphere's, as the shape would tell them, without a call: most of the moved bodies are
  // flying shells.
  body.bounds = body.round ? Bounds(shape.center, Vector3::One * (2 * shape.radius)) : shape.GetBounds();
  PlaceLeaf(index, body, before, group, reshaped);
}

int PhysicsWorld::TakeColliderChanges(int index, Body& body) {
  const Collider& collider = *_owners[index].collider;
  BodyDetail& detail = _details[index];
  detail.center = collider.Center();
  body.centered = detail.center == Vector3::Zero;
  body.trigger = collider.IsTrigger();
  return collider.Group();
}

PhysicsShape PhysicsWorld::MeasureShape(int index, Body& body, bool reshaped) {
  // As the collider's own `WorldShape`, which would read the collider: most bodies keep their scale as they move, and
  // most of those that move are shells, whose bodies tell all that this reads of them.
  const Transform& transform = *body.transform;
  // A centre at the origin is the position, as `Collider::WorldCenter` has it, which a root reads without its matrix.
  PhysicsShape shape;
  if (body.centered) {
    shape.center = transform.Position();
  } else {
    BodyDetail& detail = _details[index];
    shape.center = detail.worldCenter = Collider::WorldCenter(transform, detail.center);
  }
  const Vector3 scale = Vector3::Abs(transform.LossyScale());
  const bool unitScale = scale.x == 1 && scale.y == 1 && scale.z == 1;
  const auto rescaled = [&] {
    if (body.unitScale) return !unitScale;
    const Vector3 measured = _details[index].scale;
    return scale.x != measured.x || scale.y != measured.y || scale.z != measured.z;
  };
  if (reshaped || rescaled()) {
    BodyDetail& detail = _details[index];
    _owners[index].collider->Measure(shape, scale);
    detail.scale = scale;
    detail.extents = shape.extents;
    body.radius = shape.radius;
    body.round = NoExtents(shape.extents);
    body.unitScale = unitScale;
  } else {
    shape.radius = body.radius;
    if (!body.round) shape.extents = _details[index].extents;
  }
  if (!body.round) shape.rotation = transform.Rotation();
  return shape;
}

void PhysicsWorld::PlaceLeaf(int index, Body& body, Vector3 before, int group, bool reshaped) {
  // The object lies elsewhere in memory, and its layer seldom changes: a step marks changed every collider whose
  // object's layer differs, so until another layer changes, only a changed collider need read it.
  const bool layerMayDiffer = reshaped || SceneObject::LayerChanges() != _layerChanges;
  const int layer =
      layerMayDiffer ? std::clamp(_details[index].object->Layer(), 0, LayerMask::kLayerCount - 1) : int{body.layer};
  // One collider at no real position would spoil the bounds of the whole tree.
  const bool isFinite = std::isfinite((body.bounds.center + body.bounds.extents).SqrMagnitude());
  if (layer != body.layer || group != body.group || !isFinite) RemoveLeaf(index);
  body.layer = static_cast<uint8_t>(layer);
  body.group = static_cast<uint8_t>(group);
  BoxTree& tree = TreeOf(body);

  const BoxTree::Box box = BoxOf(body.bounds);
  if (body.inTree) {
    // As the tree itself would tell, but from the copy of its box that the body keeps: most moves stay inside it, and
    // need not read the tree.
    const auto lead = [&] {
      const Vector3 moves = (body.bounds.center - before) * kLeafLeadMoves;
      return Vector3::Min(Vector3::Max(moves, -Vector3::One * kLongestLeafLead), Vector3::One * kLongestLeafLead);
    };
    if (!body.leafBox.Contains(box) && tree.Update(index, box, kLeafMargin, lead())) {
      body.leafBox = tree.BoxOf(index);
    }
  } else if (isFinite) {
    tree.Insert(index, box);
    body.leafBox = box;
    body.inTree = true;
    _occupiedLayers[group] |= uint32_t{1} << layer;
  }
  if (!body.inTree) return;
  _movedLayers[group] |= uint32_t{1} << layer;
  NoteTreeChange(layer);
}

PhysicsShape PhysicsWorld::ShapeOf(int slot) const {
  const Body& body = _bodies[slot];
  const Transform& transform = *body.transform;
  PhysicsShape shape{.center = body.centered ? transform.Position() : _details[slot].worldCenter,
                     .rotation = transform.Rotation(),
                     .radius = body.radius};
  if (!body.round) shape.extents = _details[slot].extents;
  return shape;
}

void PhysicsWorld::NoteTreeChange(int layer) { _treeChanges[layer] = ++treeChanges; }

uint64_t PhysicsWorld::LastChangeOf(LayerMask layers) {
  Refresh();
  uint64_t last = 0;
  for (uint32_t bits = layers.value; bits != 0; bits &= bits - 1) {
    last = std::max(last, _treeChanges[std::countr_zero(bits)]);
  }
  return last;
}

template <class Reaches, class Visit>
void PhysicsWorld::Walk(QueryFilter filter, Reaches reaches, Visit visit) {
  for (int group = 0; group < Collider::kGroupCount; ++group) {
    for (uint32_t layers = filter.layers & _occupiedLayers[group]; layers != 0; layers &= layers - 1) {
      Tree(std::countr_zero(layers), group).Walk(reaches, [&](int slot) {
        if (filter.triggers == QueryTriggers::Collide || !_bodies[slot].trigger) visit(slot);
      });
    }
  }
}

template <class Visit>
void PhysicsWorld::ForEachNear(const Bounds& bounds, QueryFilter filter, Visit visit) {
  const BoxTree::Box near = BoxOf(bounds);
  Walk(
      filter, [&](const BoxTree::Box& box) { return box.Overlaps(near); },
      [&](int slot) {
        if (_bodies[slot].bounds.Intersects(bounds)) visit(slot);
      });
}

std::span<const RaycastHit> PhysicsWorld::Cast(const Ray& ray, float radius, float maxDistance, QueryFilter filter) {
  Refresh();
  _hits.clear();
  if (ray.direction == Vector3::Zero || !(maxDistance > 0)) return {};

  // A long cast across the room would find everything in the box round it: only the boxes it passes through count.
  const float reach = std::min(maxDistance, kFarthestCast), margin = radius + kCastSlack;
  Walk(
      filter,
      [&](const BoxTree::Box& box)
          __attribute__((always_inline)) { return EnterAlong(ray, margin, reach, box) <= reach; },
      [&](int slot) {
        if (const auto hit = ShapeOf(slot).Cast(ray, radius, maxDistance)) {
          _hits.push_back({_owners[slot].collider, hit->point, hit->normal, hit->distance});
        }
      });
  std::ranges::sort(_hits, {}, NearestFirst);
  return _hits;
}

std::optional<RaycastHit> PhysicsWorld::CastNearest(const Ray& ray, float radius, float maxDistance,
                                                    QueryFilter filter) {
  Refresh();
  if (ray.direction == Vector3::Zero || !(maxDistance > 0)) return std::nullopt;

  // A hit lies inside its box, grown by the margin, so no box entered beyond the nearest hit so far can hold a nearer
  // one; one entered exactly there can hold one as near, which the collider's id may put first.
  float bound = std::min(maxDistance, kFarthestCast);
  const float margin = radius + kCastSlack;
  std::optional<RaycastHit> nearest;
  const auto visit = [&](int slot) {
    if (filter.triggers != QueryTriggers::Collide && _bodies[slot].trigger) return;
    const auto hit = ShapeOf(slot).Cast(ray, radius, maxDistance);
    if (!hit) return;
    RaycastHit found{_owners[slot].collider, hit->point, hit->normal, hit->distance};
    if (nearest && NearestFirst(*nearest) <= NearestFirst(found)) return;
    nearest = std::move(found);
    bound = std::min(bound, nearest->distance);
  };
  for (int group = 0; group < Collider::kGroupCount; ++group) {
    for (uint32_t layers = filter.layers & _occupiedLayers[group]; layers != 0; layers &= layers - 1) {
      Tree(std::countr_zero(layers), group)
          .WalkNearest([&](const BoxTree::Box& box)
                           __attribute__((always_inline)) { return EnterAlong(ray, margin, bound, box); },
                       bound, visit);
    }
  }
  return nearest;
}

std::span<const Ref<Collider>> PhysicsWorld::Overlap(const PhysicsShape& shape, QueryFilter filter) {
  Refresh();
  _overlaps.clear();
  ForEachNear(shape.GetBounds(), filter, [&](int slot) {
    if (ShapeOf(slot).Overlaps(shape)) _overlaps.emplace_back(_owners[slot].collider);
  });
  std::ranges::sort(_overlaps, {}, [&](const Ref<Collider>& collider) {
    return std::pair((ShapeOf(collider->_body).center - shape.center).SqrMagnitude(), collider.InstanceId());
  });
  return _overlaps;
}

PhysicsWorld::Contact PhysicsWorld::ContactOf(int one, int other, bool trigger) const {
  const uint64_t oneId = _details[one].id, otherId = _details[other].id;
  const auto oneSlot = static_cast<uint32_t>(one), otherSlot = static_cast<uint32_t>(other);
  if (otherId < oneId) return {otherId, oneId, otherSlot, oneSlot, trigger};
  return {oneId, otherId, oneSlot, otherSlot, trigger};
}

void PhysicsWorld::FindContacts() {
  // A slot that another collider has taken since has moved, as its last one left.
  _contacts.clear();
  for (const Contact& contact : _before) {
    if (!HasMoved(contact.firstBody) && !HasMoved(contact.secondBody)) _contacts.push_back(contact);
  }
  const auto kept = static_cast<std::ptrdiff_t>(_contacts.size());

  const LayersByGroup movedLayers = std::exchange(_movedLayers, {});
  // Each two trees whose layers touch are walked once, and only if something in either has moved, but never two of one
  // group other than none, whose bodies do not touch.
  for (int group = 0; group < Collider::kGroupCount; ++group) {
    for (uint32_t layers = _occupiedLayers[group]; layers != 0; layers &= layers - 1) {
      const int layer = std::countr_zero(layers);
      const bool moved = (movedLayers[group] >> layer) & 1;
      for (int otherGroup = group == Collider::kNoGroup ? group : group + 1; otherGroup < Collider::kGroupCount;
           ++otherGroup) {
        uint32_t touched = _occupiedLayers[otherGroup] & _matrix[layer];
        if (otherGroup == group) touched &= ~((uint32_t{1} << layer) - 1);
        for (uint32_t others = touched; others != 0; others &= others - 1) {
          const int otherLayer = std::countr_zero(others);
          if (!moved && !((movedLayers[otherGroup] >> otherLayer) & 1)) continue;
          BoxTree::WalkPairs(Tree(layer, group), Tree(otherLayer, otherGroup),
                             [this](int first, int second) { TestPair(first, second); });
        }
      }
    }
  }
  std::ranges::fill(_moved, 0);
  // Those kept are in order already, and no pair is both kept and found again.
  std::sort(_contacts.begin() + kept, _contacts.end());
  std::inplace_merge(_contacts.begin(), _contacts.begin() + kept, _contacts.end());
}

void PhysicsWorld::TestPair(int first, int second) {
  // Their contact, if they have one, is kept from the last step.
  const bool firstMoved = HasMoved(first), secondMoved = HasMoved(second);
  if (!firstMoved && !secondMoved) return;
  // The tests differ in their last bits with the order of their sides: as a query from it would, the one that moved
  // tests the other, or of two that moved, the one in the earlier slot.
  const bool firstTests = firstMoved && (!secondMoved || first < second);
  const int slot = firstTests ? first : second, otherSlot = firstTests ? second : first;
  const Body &body = _bodies[slot], &other = _bodies[otherSlot];
  if (!Intersect(other.bounds, body.bounds)) return;
  const bool trigger = body.trigger || other.trigger;
  if (body.rigid || other.rigid) {
    const Ref<Rigidbody>&rigidbody = RigidbodyOf(slot), &otherRigidbody = RigidbodyOf(otherSlot);
    if (!trigger && !rigidbody && !otherRigidbody) return;
    if (rigidbody && rigidbody == otherRigidbody) return;
  } else if (!trigger) {
    return;
  }
  if (_details[slot].object == _details[otherSlot].object || !ShapeOf(slot).Overlaps(ShapeOf(otherSlot))) return;
  _contacts.push_back(ContactOf(slot, otherSlot, trigger));
}

Ref<Collider> PhysicsWorld::ColliderOf(int slot, uint64_t id) const {
  if (_details[slot].id == id) return _owners[slot].collider;
  const auto earlier = std::ranges::lower_bound(_departedEarlier, id, {}, &Ref<Collider>::InstanceId);
  if (earlier != _departedEarlier.end() && earlier->InstanceId() == id) return *earlier;
  for (const Ref<Collider>& departed : _departed) {
    if (departed.InstanceId() == id) return departed;
  }
  return {};
}

bool PhysicsWorld::TriggerListeners::StillFits(const SceneObject& of) {
  if (object != &of) return false;
  const uint64_t changes = SceneObject::ComponentsChanges();
  if (checked == changes) return true;
  // A change since it was last seen to hold has given the object a newer version than that.
  if (of.ComponentsVersion() > checked) return false;
  checked = changes;
  return true;
}

PhysicsWorld::TriggerListeners PhysicsWorld::TriggerListeners::Of(const SceneObject& object,
                                                                  std::span<const std::type_index> deafToStays) {
  const std::span<const Shared<Component>> components = object.Components();
  TriggerListeners found{&object, SceneObject::ComponentsChanges(), static_cast<uint32_t>(components.size())};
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

std::vector<uint64_t>& PhysicsWorld::DeafToStaysBits() {
  // A listener added or removed anywhere may be one that hears.
  if (std::exchange(_deafToStaysChanges, SceneObject::ComponentsChanges()) != SceneObject::ComponentsChanges()) {
    std::ranges::fill(_deafToStaysBits, 0);
  }
  return _deafToStaysBits;
}

bool PhysicsWorld::IsDeafToStays(int slot, bool trigger) {
  // Solid contacts have no stay.
  if (!trigger) return true;
  return WordOf(DeafToStaysBits(), slot) & BitOf(slot);
}

bool PhysicsWorld::HearsStays(int slot, bool trigger) {
  // Solid contacts have no stay.
  if (!trigger) return false;
  const TriggerListeners& listeners = TriggerListenersOf(slot);
  if (listeners.size == TriggerListeners::kUnknown || listeners.hearsStays != 0) return true;
  const Ref<Rigidbody>& rigidbody = RigidbodyOf(slot);
  return rigidbody && rigidbody->GetSceneObject() != _details[slot].object;
}

void PhysicsWorld::TellTriggerListeners(int slot, const Ref<Collider>& other, ContactPhase phase) {
  const SceneObject& object = *_details[slot].object;
  const TriggerListeners& known = TriggerListenersOf(slot);
  if (known.size == TriggerListeners::kUnknown) return TellListeners(object, other, true, phase);

  // A copy: handlers may add colliders, and so move the records.
  const TriggerListeners listeners = known;
  const uint16_t told = phase == ContactPhase::Stay ? listeners.hearsStays : std::numeric_limits<uint16_t>::max();
  for (uint8_t k = 0; k < listeners.size && object.ActiveInHierarchy(); ++k) {
    // Read afresh each time: a handler that adds components may move the list.
    if ((told >> k) & 1) TellComponent(*object.Components()[listeners.indexes[k]].Get(), other, true, phase);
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
  // Most stays would reach nobody: then the other side need not be looked up, and the next step need not look again.
  if (phase == ContactPhase::Stay && !HearsStays(slot, contact.trigger)) {
    if (contact.trigger) WordOf(DeafToStaysBits(), slot) |= BitOf(slot);
    return;
  }
  const Ref<Collider> other = ColliderOf(otherSlot, otherId);
  if (!other) return;
  if (phase != ContactPhase::Exit && other->_body == Collider::kNoBody) {
    if (phase == ContactPhase::Enter) _withheld.push_back(contact);
    return;
  }

  // Handlers may add colliders, and so move the bodies.
  const SceneObject& object = *_details[slot].object;
  const Ref<Rigidbody> rigidbody = RigidbodyOf(slot);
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
  MarkChangedLayers();
  Refresh();
  // Only the trees that hold a body, as their bits tell: the hundred and more trees lie a line apart or more, and most
  // are empty.
  for (int group = 0; group < Collider::kGroupCount; ++group) {
    for (uint32_t layers = _occupiedLayers[group]; layers != 0; layers &= layers - 1) {
      BoxTree& tree = Tree(std::countr_zero(layers), group);
      if (!tree.Empty()) tree.Mend(1 + tree.Size() / kBodiesPerMendingPass);
    }
  }

  std::swap(_before, _contacts);
  std::swap(_departedEarlier, _departed);
  _departed.clear();
  std::ranges::sort(_departedEarlier, {}, &Ref<Collider>::InstanceId);
  FindContacts();
  TellContacts();
  _departedEarlier.clear();
}

void PhysicsWorld::MarkChangedLayers() {
  // A layer changes seldom, and most colliders never move: only a change anywhere sends this round them all.
  if (std::exchange(_layerChanges, SceneObject::LayerChanges()) == SceneObject::LayerChanges()) return;
  for (size_t slot = 0; slot < _bodies.size(); ++slot) {
    Collider* collider = _owners[slot].collider;
    if (collider && _details[slot].object->Layer() != _bodies[slot].layer) MarkChanged(*collider);
  }
}

void PhysicsWorld::TellContacts() {
  _telling = true;
  const ScopeGuard told([this] {
    _telling = false;
    EraseForgotten();
    EraseWithheld();
  });

  const auto tellBoth = [this](const Contact& contact, ContactPhase phase) {
    Tell(contact, true, phase);
    Tell(contact, false, phase);
  };
  // Both lists are sorted: one walk through each finds what the other lacks.
  auto now = _contacts.cbegin();
  for (const Contact& contact : _before) {
    if (!Holds(_contacts, now, contact)) tellBoth(contact, ContactPhase::Exit);
  }
  auto before = _before.cbegin();
  for (const Contact& contact : _contacts) {
    if (!Holds(_before, before, contact)) {
      tellBoth(contact, ContactPhase::Enter);
      continue;
    }
    // Each side's bit tells whether its stays reach nobody, which in a crowded room is nearly every stay, without a
    // look at the side's records, which a contact kept from the last step would otherwise read for nothing else.
    for (const bool fromFirst : {true, false}) {
      if (!IsDeafToStays(fromFirst ? contact.firstBody : contact.secondBody, contact.trigger))
        Tell(contact, fromFirst, ContactPhase::Stay);
    }
  }
}

}  // namespace engine
