/*
 * Keeps what a collider is made of, its fields and its transform, and works out its shape in the
 * world from them. Switching one on gives it a slot in the physics world, held in `_body`; while
 * it has one, a change of size or centre only marks the slot, and the world measures it again
 * before its next query or step. `Measure`, which each kind of collider overrides, fits radius and
 * extents to the scale.
 */
#include "engine/physics/collider.h"

#include "engine/base/type_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"

namespace engine {

TORVANE_TYPE(SphereCollider);
TORVANE_TYPE(BoxCollider);
TORVANE_TYPE(CapsuleCollider);
TORVANE_TYPE(Rigidbody);
TORVANE_ENUM(CapsuleCollider::Axis, X, Y, Z);

// `typeid` gives the listener's own class, so one call speaks for all its instances.
void ITriggerListener::OnTriggerStay(Ref<Collider>) { PhysicsWorld::Get().NoteDeafToStays(typeid(*this)); }

Collider::~Collider() {
  // Silently, because the world would otherwise keep a reference to a dying collider among the
  // departed.
  if (_body != kNoBody && PhysicsWorld::Exists()) PhysicsWorld::Get().Remove(*this, ContactsEnd::Silently);
}

void Collider::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _isTrigger, _center);
  // Reading writes the fields past their setters.
  if (archive.IsReading()) MarkChanged();
}

void Collider::SetTrigger(bool isTrigger) {
  // `ForgetContacts` marks the collider changed as well.
  if (std::exchange(_isTrigger, isTrigger) != isTrigger && _body != kNoBody) PhysicsWorld::Get().ForgetContacts(*this);
}

void Collider::SetGroup(int group) {
  if (group < 0 || group >= kGroupCount) throw std::out_of_range(fmt::format("no collider group {}", group));
  if (std::exchange(_group, static_cast<uint8_t>(group)) != group) MarkChanged();
}

void Collider::SetCenter(Vector3 center) {
  _center = center;
  MarkChanged();
}

Vector3 Collider::WorldCenter(const Transform& transform, Vector3 center) {
  return center == Vector3::Zero ? transform.Position() : transform.TransformPoint(center);
}

PhysicsShape Collider::WorldShape() const {
  const Transform& transform = *GetTransform();
  PhysicsShape shape{.center = WorldCenter(transform, _center), .rotation = transform.Rotation()};
  Measure(shape, Vector3::Abs(transform.LossyScale()));
  return shape;
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Collider::OnDisable() {
  if (Transform* transform = GetTransform().Get()) {
    // Before `Remove`, which clears the slot that the note is known by.
    transform->DropMoveNote(&PhysicsWorld::NoteMove, _body);
    transform->Moved.UnsubscribeAll(this);
  }
  PhysicsWorld::Get().Remove(*this);
}

void Collider::MarkChanged() {
  if (_body != kNoBody) PhysicsWorld::Get().MarkChanged(*this);
}

void SphereCollider::Describe(Archive& archive) {
  Collider::Describe(archive);
  TORVANE_FIELDS(archive, _radius);
}

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  MarkChanged();
}

void SphereCollider::Measure(PhysicsShape& shape, Vector3 scale) const {
  // The largest axis counts, as a sphere stays round: radius 0.5 at scale (1, 3, 2) measures 1.5.
  shape.radius = std::abs(_radius) * std::max({scale.x, scale.y, scale.z});
}

void BoxCollider::Describe(Archive& archive) {
  Collider::Describe(archive);
  TORVANE_FIELDS(archive, _size);
}

void BoxCollider::SetSize(Vector3 size) {
  _size = size;
  MarkChanged();
}

void BoxCollider::Measure(PhysicsShape& shape, Vector3 scale) const {
  shape.extents = Vector3::Scale(Vector3::Abs(_size), scale) / 2;
}

void CapsuleCollider::Describe(Archive& archive) {
  Collider::Describe(archive);
  TORVANE_FIELDS(archive, _radius, _height, _direction);
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  MarkChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  MarkChanged();
}

void CapsuleCollider::Measure(PhysicsShape& shape, Vector3 scale) const {
  const int axis = static_cast<int>(_direction);
  shape.radius = std::abs(_radius) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  // Half the stretch between the caps' centres: height 2 and radius 0.5 leave 0.5. A capsule
  // shorter than its width becomes a sphere.
  shape.extents[axis] = std::max(_height * scale[axis] / 2 - shape.radius, 0.f);
}

void Rigidbody::RefreshColliders() {
  // The world searches upwards again from each collider, passing over rigidbodies that are
  // switched off.
  for (const Ref<Collider>& collider : GetComponentsInChildren<Collider>())
    PhysicsWorld::Get().RefreshRigidbody(*collider);
}

}  // namespace engine
