#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/maths/matrix.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;

enum class Space { Self, World };

/// An object's pose and its place in the tree. The world pose is cached, and worked out again only after a change.
///
/// A crowded step moves thousands of transforms, so each begins on a cache line of its own, and what a move reads
/// and writes lies on three of them (see the fields).
class alignas(64) Transform : public Component {
 public:
  Transform() = default;

  /// Stores the local `position`, `rotation` and `scale`.
  void Describe(Archive& archive) override;

  Vector3 LocalPosition() const { return _localPosition; }
  Quaternion LocalRotation() const { return _localRotation; }
  Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
  Vector3 LocalScale() const { return _localScale; }
  /// Every other way of moving the object ends here.
  virtual void SetLocalPosition(Vector3 position);
  void SetLocalRotation(Quaternion rotation);
  void SetLocalEulerAngles(Vector3 angles) { SetLocalRotation(Quaternion::Euler(angles)); }
  void SetLocalScale(Vector3 scale);

  /// A root's world position, rotation and scale are its local ones, to the bit, and are read as such: a crowded step
  /// moves thousands of shells and measures their colliders, and works out the world matrix of none of them.
  Vector3 Position() const {
    if (!_hasParent) return ReadAsRoot()._localPosition;
    const Vector4& column = LocalToWorldMatrix().columns[3];
    return {column.x, column.y, column.z};
  }
  Quaternion Rotation() const { return _hasParent ? World()._worldRotation : ReadAsRoot()._localRotation; }
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  /// The product of the scales down to here; exact unless a rotated child has an unevenly scaled parent.
  Vector3 LossyScale() const { return _hasParent ? World()._worldScale : ReadAsRoot()._localScale; }
  void SetPosition(Vector3 position);
  void SetRotation(Quaternion rotation);
  void SetEulerAngles(Vector3 angles) { SetRotation(Quaternion::Euler(angles)); }
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);

  Vector3 Forward() const { return Rotation() * Vector3::Forward; }
  Vector3 Right() const { return Rotation() * Vector3::Right; }
  Vector3 Up() const { return Rotation() * Vector3::Up; }
  void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }

  /// A root in world space reads none of its world pose.
  void Translate(Vector3 offset, Space space = Space::Self);
  void Rotate(Vector3 eulerAngles, Space space = Space::Self);
  void Rotate(Vector3 axis, float angle, Space space = Space::Self);
  /// Does nothing for its own position.
  void LookAt(Vector3 point, Vector3 up = Vector3::Up);

  const Matrix4& LocalToWorldMatrix() const { return World()._worldMatrix; }
  /// The same to the bit, worked out from the nearest ancestor whose world pose is known and kept nowhere: for a reader
  /// that asks in every frame of a part of something that moves in every frame, which nothing else reads, and which
  /// the next move then need not mark out of date again.
  Matrix4 UnkeptLocalToWorldMatrix() const;
  Matrix4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(Vector3 point) const { return LocalToWorldMatrix().MultiplyPoint(point); }
  Vector3 TransformVector(Vector3 vector) const { return LocalToWorldMatrix().MultiplyVector(vector); }
  Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
  Vector3 InverseTransformPoint(Vector3 point) const { return InverseTransformVector(point - Position()); }
  Vector3 InverseTransformVector(Vector3 vector) const;
  Vector3 InverseTransformDirection(Vector3 direction) const { return Quaternion::Inverse(Rotation()) * direction; }

  // `Moved` is declared among the fields below, for its place beside what a mark reads.

  /// For the engine's own systems, which hear of thousands of moves a step: called with its number whenever `Moved` is
  /// raised, just before its listeners, without the event's list and closure to read.
  using MoveNote = void (*)(int number);
  /// Keeps one note. False if it keeps one already, or if `Moved` has a listener, which heard first and must go on
  /// doing so: then listen to `Moved` instead.
  bool TakeMoveNote(MoveNote note, int number);
  /// Ends the note taken with these, if it is this transform's.
  void DropMoveNote(MoveNote note, int number);

  const Ref<Transform>& Parent() const { return _parent; }
  Ref<Transform> Root() const;
  /// Null makes it a root of its scene. A destroyed parent takes it along; one inside this object throws.
  void SetParent(const Ref<Transform>& parent, bool worldPositionStays = true);
  /// True for itself, too.
  bool IsChildOf(const Ref<Transform>& ancestor) const;

  /// A destroyed child leaves at once.
  int ChildCount() const { return static_cast<int>(_children.size()); }
  /// Throws `RangeError`.
  Ref<Transform> GetChild(int index) const;
  /// A snapshot, safe to walk while destroying or reparenting.
  std::vector<Ref<Transform>> Children() const;
  /// The live list, for walks that change nothing.
  const std::vector<Shared<SceneObject>>& ChildObjects() const { return _children; }

  /// A child by name, or a descendant by a path such as "body/title". Empty if there is none.
  Ref<Transform> Find(std::string_view path) const;
  /// The nearest descendant of that name, at any depth.
  Ref<Transform> FindDescendant(std::string_view name) const;
  /// The names from the root down to here, with slashes between.
  std::string Path() const;

  /// False for a holder whose children nobody counts or walks in order, such as a pool's: a child that leaves it then
  /// gives its place to the last one, where otherwise every child behind it moves up.
  void SetKeepsChildOrder(bool keeps) { _keepsChildOrder = keeps; }

  int SiblingIndex() const;
  /// Clamped to the list.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 protected:
  /// For a derived transform that overrides `SetLocalPosition`, which then the moves that would pass over it call.
  struct OverridesSetLocalPosition {};
  explicit Transform(OverridesSetLocalPosition) : _overridesSetLocalPosition(true) {}

  /// For derived transforms; these are called in sleeping trees, too.
  virtual void OnParentChanged() {}
  /// A child was added, removed or reordered.
  virtual void OnChildrenChanged() {}
  /// `ActiveInHierarchy` has changed. It must not change the tree.
  virtual void OnActiveChanged() {}

 private:
  friend class Scene;
  friend class SceneLifecycle;
  friend class SceneObject;

  /// Itself, with its world pose worked out.
  const Transform& World() const {
    if (_worldStale) RefreshWorld();
    return *this;
  }
  void RefreshWorld() const;
  /// Itself, for a read of a root's world pose from its local one, which counts as a read all the same.
  const Transform& ReadAsRoot() const {
    _movedSinceRead = false;
    return *this;
  }
  void MarkWorldStale();
  /// `SetLocalPosition`, through the class only where a derived one overrides it: a call through the class reads the
  /// object's first cache line, which a moving thing's step otherwise leaves alone.
  void PlaceLocally(Vector3 position) {
    if (_overridesSetLocalPosition) return SetLocalPosition(position);
    Transform::SetLocalPosition(position);
  }
  void LinkParent(const Ref<Transform>& parent) {
    _parent = parent;
    _hasParent = !parent.IsEmpty();
  }

  /// The list that holds it. A scene's roots may have gaps where others have left, unless `closeGaps`.
  std::vector<Shared<SceneObject>>* Siblings(bool closeGaps = true) const;
  /// Where its object lies among `siblings`, searched for from where it was put: only siblings that leave from in
  /// front of it move it, backwards, and only a reorder forwards. `siblings.size()` if it is not there.
  size_t PlaceAmong(const std::vector<Shared<SceneObject>>& siblings) const;
  /// After a change to the list that holds this transform.
  void SiblingsChanged() const;
  /// After any change to `_children`, or to a child's transform.
  void SyncFirstChildren();
  void Unlink();
  /// Changes the tree, and calls no component but the transforms.
  void Relink(const Ref<Transform>& parent, const Ref<Scene>& scene, bool worldPositionStays);
  void MoveTo(Ref<Transform> parent, Ref<Scene> scene, bool worldPositionStays);
  void AnnounceParentChanged();

  static constexpr size_t kFirstChildren = 4;

  // Whether `_children` is empty, kept where the fields of its component lie, in the line that every switch of its
  // object on or off reads: a leaf's switch reads neither its parent's line nor its children's.
  bool _childless = true;

  // A move writes the local pose and marks the transform and its tree below stale; working the world pose out again
  // reads the flag, the parent and the local pose, and writes the world pose. A crowded step moves thousands of
  // shells, which are roots and have their poses read as their local ones, and turns thousands of bones whose world
  // poses it never reads. So the fields fill the object's lines of 64 bytes after its bases' 120 bytes: what a mark of
  // a stale transform reads, with the whole local pose; the parent, what a mark of a fresh one reads of its children,
  // and the world rotation and scale; the world matrix; and the children, which a mark reads only where one of the
  // first four has read its pose since the last mark, or there are more than four. Moving a root and reading its pose
  // touches one line, as turning a bone does, and a moved child whose pose is then worked out again three.
 public:
  /// Raised when the world pose goes out of date, here or above: once, until it is next read. A listener only notes
  /// this, and neither reads a pose nor changes the tree.
  alignas(64) Event<> Moved;

 private:
  MoveNote _moveNote = nullptr;
  Vector3 _localPosition;
  Quaternion _localRotation;
  int _moveNoteNumber = 0;
  mutable bool _worldStale = true;  // if so, then so is every descendant
  bool _hasParent = false;          // `_parent` is not empty, for a move that need not read it
  const bool _overridesSetLocalPosition = false;
  // `Moved` has been raised since the world pose was last read. Apart from `_worldStale` for a root, whose pose is
  // read without working it out.
  mutable bool _movedSinceRead = true;
  Vector3 _localScale = Vector3::One;

  alignas(64) Ref<Transform> _parent;
  // Bit i: the first child i may have read its pose since the last mark. A mark passes over the others, which are
  // stale already: in a step that draws nothing, most of a moving thing's children are never read.
  mutable uint8_t _freshFirstChildren = 0;
  bool _moreChildren = false;  // than `_firstChildren` holds
  bool _keepsChildOrder = true;
  mutable Quaternion _worldRotation;
  mutable Vector3 _worldScale;

  alignas(64) mutable Matrix4 _worldMatrix;

  std::array<Transform*, kFirstChildren> _firstChildren{};  // of `_children`; its objects own them
  std::vector<Shared<SceneObject>> _children;
  /// Its place among its siblings when it was put there. A pool's root holds thousands of copies, and a copy taken
  /// from deep among them would otherwise be searched for past all those put after it.
  size_t _siblingHint = 0;
};

}  // namespace engine
