#pragma once

#include "engine/physics/shape.h"
#include "engine/scene/component.h"

namespace engine {

class Collider;

/// Implement this on a component to hear of the overlaps of its object's colliders, when either side is a trigger.
/// The calls come once per fixed step, after everything has moved, so a handler may change or end the whole scene.
class ITriggerListener {
 public:
  virtual ~ITriggerListener() = default;
  virtual void OnTriggerEnter(Ref<Collider> other) {}
  /// Its own body only notes that the listener's class hears no stays, which the world then stops telling it: an
  /// override never calls it.
  virtual void OnTriggerStay(Ref<Collider> other);
  /// Also when the other is switched off, but not when it is destroyed.
  virtual void OnTriggerExit(Ref<Collider> other) {}
};

/// The same for two solid colliders, at least one of them under a `Rigidbody`. Nothing is pushed.
class ICollisionListener {
 public:
  virtual ~ICollisionListener() = default;
  virtual void OnCollisionEnter(Ref<Collider> other) {}
  virtual void OnCollisionExit(Ref<Collider> other) {}
};

/// A volume that follows its transform, on its object's layer. It exists for queries and contacts while enabled.
class Collider : public Component {
 public:
  /// Colliders of one group other than `kNoGroup` report no contacts with each other, whatever their layers: a side's
  /// characters and the shells that spare them, whose contacts no listener heeds. Queries disregard groups.
  static constexpr int kNoGroup = 0;
  static constexpr int kGroupCount = 4;

  ~Collider() override;
  void Describe(Archive& archive) override;

  bool IsTrigger() const { return _isTrigger; }
  /// A change forgets the present contacts, so that each is entered anew.
  void SetTrigger(bool isTrigger);
  Vector3 Center() const { return _center; }
  void SetCenter(Vector3 center);
  int Group() const { return _group; }
  /// Counts from the next fixed step, as a layer's change does: contacts that the new group rules out end then.
  void SetGroup(int group);

  PhysicsShape WorldShape() const;
  /// Where a shape of that centre lies in the world. One at its object's origin reads only the position, which a root
  /// keeps without working out its world matrix: the crowded step measures thousands of flying shells.
  static Vector3 WorldCenter(const Transform& transform, Vector3 center);
  Bounds GetBounds() const { return WorldShape().GetBounds(); }
  Vector3 ClosestPoint(Vector3 point) const { return WorldShape().ClosestPoint(point); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

  /// Gives the shape its extents and radius, at a positive scale.
  virtual void Measure(PhysicsShape& shape, Vector3 scale) const = 0;
  void MarkChanged();

 private:
  friend class PhysicsWorld;
  static constexpr int kNoBody = -1;

  bool _isTrigger = false;
  uint8_t _group = kNoGroup;
  Vector3 _center;
  int _body = kNoBody;
};

class SphereCollider : public Collider {
 public:
  void Describe(Archive& archive) override;

  float Radius() const { return _radius; }
  void SetRadius(float radius);

 private:
  void Measure(PhysicsShape& shape, Vector3 scale) const override;

  float _radius = 0.5f;
};

class BoxCollider : public Collider {
 public:
  void Describe(Archive& archive) override;

  Vector3 Size() const { return _size; }
  void SetSize(Vector3 size);

 private:
  void Measure(PhysicsShape& shape, Vector3 scale) const override;

  Vector3 _size = Vector3::One;
};

class CapsuleCollider : public Collider {
 public:
  enum class Axis { X, Y, Z };

  void Describe(Archive& archive) override;

  float Radius() const { return _radius; }
  void SetRadius(float radius);
  /// From tip to tip.
  float Height() const { return _height; }
  void SetHeight(float height);

 private:
  void Measure(PhysicsShape& shape, Vector3 scale) const override;

  float _radius = 0.5f;
  float _height = 2;
  Axis _direction = Axis::Y;
};

/// Makes the colliders on and below its object one body: their contacts are reported to this object as well, and solid
/// ones report collisions. Nothing is simulated.
class Rigidbody : public Component {
 protected:
  void OnEnable() override { RefreshColliders(); }
  void OnDisable() override { RefreshColliders(); }

 private:
  void RefreshColliders();
};

}  // namespace engine
