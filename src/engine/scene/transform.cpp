/*
 * Keeps an object's pose and its place in the tree. The local values are the source; world values
 * are worked out by `RefreshWorld` and hold until `MarkWorldStale` spreads down the tree. `MoveTo`
 * checks a move, `Relink` carries it out, and flags and callbacks follow. Whatever changes
 * `_children` must then call `SyncFirstChildren`, because the marking finds the first few children
 * through a small table and not through the list.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "engine/base/checked.h"
#include "engine/base/type_registry.h"
#include "engine/scene/component_loop.h"
#include "engine/scene/scene.h"
#include "engine/serial/archive.h"

namespace engine {
namespace {

/// The local scale that gives `world` under a parent's; where the parent is flat, what it was.
Vector3 ScaleUnder(Vector3 parent, Vector3 world, Vector3 local) {
  for (int axis = 0; axis < 3; ++axis) {
    // Each axis goes by itself: a world scale of 6 under a parent's 2 gives a local 3.
    if (parent[axis] != 0) local[axis] = world[axis] / parent[axis];
  }
  return local;
}

}  // namespace

TORVANE_TYPE(Transform);

void Transform::Describe(Archive& archive) {
  archive.Field("position", _localPosition);
  archive.Field("rotation", _localRotation);
  archive.Field("scale", _localScale);
  // Reading fills the fields directly, past the setters that would have marked the pose stale.
  if (archive.IsReading()) MarkWorldStale();
}

void Transform::SetLocalPosition(Vector3 position) {
  _localPosition = position;
  MarkWorldStale();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  // The turns of `Rotate` and `SetRotation` end here, so rounding in repeated products cannot pull
  // the length away from 1.
  _localRotation = rotation.Normalized();
  MarkWorldStale();
}

void Transform::SetLocalScale(Vector3 scale) {
  _localScale = scale;
  MarkWorldStale();
}

void Transform::SetPosition(Vector3 position) {
  PlaceLocally(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
  // World rotation is the parent's times the local one, so the parent's inverse goes on the left.
  SetLocalRotation(_parent ? Quaternion::Inverse(_parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void Transform::Translate(Vector3 offset, Space space) {
  // A root's world position is its local one, to the bit: a crowded step moves thousands of shells, and none of them
  // need read its world pose for that.
  if (space == Space::World && !_hasParent) return PlaceLocally(_localPosition + offset);
  SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerAngles, Space space) {
  const Quaternion turn = Quaternion::Euler(eulerAngles);
  // Multiplied on the right, the turn is about the object's own axes; on the left, about the
  // world's.
  space == Space::Self ? SetLocalRotation(_localRotation * turn) : SetRotation(turn * Rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space space) {
  const Quaternion turn = Quaternion::AngleAxis(angle, axis);
  space == Space::Self ? SetLocalRotation(_localRotation * turn) : SetRotation(turn * Rotation());
}

void Transform::LookAt(Vector3 point, Vector3 up) {
  // A point at the object's own position gives no direction, so the rotation stays.
  if (point != Position()) SetRotation(Quaternion::LookRotation(point - Position(), up));
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
  // Most parents of moving things are plain folders.
  const Matrix4& world = LocalToWorldMatrix();
  return world.IsTranslation() ? vector : world.Inverse().MultiplyVector(vector);
}

void Transform::RefreshWorld() const {
  if (const Transform* parent = _parent.Get()) {
    const Transform& above = parent->World();
    _worldMatrix = above._worldMatrix.TimesTRS(_localPosition, _localRotation, _localScale);
    _worldRotation = above._worldRotation * _localRotation;
    _worldScale = Vector3::Scale(above._worldScale, _localScale);
    for (size_t i = 0; i < kFirstChildren; ++i) {
      // Tells the parent that this child holds a fresh pose again; for i = 2 it sets the bit worth
      // 4. Without it the parent's next move would pass this child by, and its old pose would
      // still count as fresh.
      if (parent->_firstChildren[i] == this) parent->_freshFirstChildren |= 1u << i;
    }
  } else {
    _worldMatrix = Matrix4::TRS(_localPosition, _localRotation, _localScale);
    _worldRotation = _localRotation;
    _worldScale = _localScale;
  }
  _worldStale = false;
  _movedSinceRead = false;
}

// Climbs only to the nearest ancestor with a fresh pose, and stores nothing: flags stay as they
// are, so this does not count as a read that lets the next move be announced.
Matrix4 Transform::UnkeptLocalToWorldMatrix() const {
  if (!_worldStale) return _worldMatrix;
  if (const Transform* parent = _parent.Get())
    return parent->UnkeptLocalToWorldMatrix().TimesTRS(_localPosition, _localRotation, _localScale);
  return Matrix4::TRS(_localPosition, _localRotation, _localScale);
}

void Transform::MarkWorldStale() {
  // A stale transform's descendants are stale already.
  if (!std::exchange(_worldStale, true)) {
    // Each round visits the lowest set bit and clears it: 0b101 visits child 0, then child 2.
    // Children without a bit are stale already.
    for (unsigned fresh = std::exchange(_freshFirstChildren, 0); fresh != 0; fresh &= fresh - 1) {
      _firstChildren[std::countr_zero(fresh)]->MarkWorldStale();
    }
    if (_moreChildren) {
      // Children beyond the table have no bits, so each of them is visited.
      for (size_t i = kFirstChildren; i < _children.size(); ++i) _children[i]->GetTransform()->MarkWorldStale();
    }
  }
  // After one announcement further moves are silent until the pose is read, so a listener that
  // wants to hear of the next one has to read it.
  if (std::exchange(_movedSinceRead, true)) return;
  if (_moveNote) _moveNote(_moveNoteNumber);
  Moved.Raise();
}

bool Transform::TakeMoveNote(MoveNote note, int number) {
  // There is room for one note, and none while `Moved` has listeners. The caller must heed the
  // answer, as a refused note is never called.
  if (_moveNote || Moved.HasListeners()) return false;
  _moveNote = note;
  _moveNoteNumber = number;
  return true;
}

void Transform::DropMoveNote(MoveNote note, int number) {
  // Both must match, so a caller whose note was refused does not drop another's.
  if (_moveNote == note && _moveNoteNumber == number) _moveNote = nullptr;
}

void Transform::SyncFirstChildren() {
  for (size_t i = 0; i < kFirstChildren; ++i) {
    _firstChildren[i] = i < _children.size() ? _children[i]->GetTransform().Get() : nullptr;
  }
  // Sets a bit for every child in the table, so two children give 0b11. Some may be stale, but a
  // needless visit ends early, while a missing bit would leave an outdated pose.
  _freshFirstChildren = (1u << std::min(_children.size(), kFirstChildren)) - 1;
  _moreChildren = _children.size() > kFirstChildren;
  _childless = _children.empty();
}

void Transform::SiblingsChanged() const {
  if (Transform* parent = _parent.Get()) parent->SyncFirstChildren();
}

Ref<Transform> Transform::Root() const { return _parent ? _parent->Root() : GetTransform(); }

bool Transform::IsChildOf(const Ref<Transform>& ancestor) const {
  // A transform counts as its own child here, which also lets `MoveTo` refuse an object as its own
  // parent.
  return ancestor == this || (_parent && _parent->IsChildOf(ancestor));
}

void Transform::SetParent(const Ref<Transform>& parent, bool worldPositionStays) {
  // With no parent given, the object becomes a root of the scene it is in.
  MoveTo(parent, GetSceneObject()->GetScene(), worldPositionStays);
}

void Transform::MoveTo(Ref<Transform> parent, Ref<Scene> scene, bool worldPositionStays) {
  SceneObject& object = *GetSceneObject();
  if (object._doomed || (parent == _parent && (parent || scene == object._scene))) return;
  // A handle that is not empty but tests false had a parent that is now destroyed: the object
  // shares its fate instead of becoming a root.
  if (!parent && !parent.IsEmpty()) return Destroy(&object);
  if (parent && parent->IsChildOf(this)) throw std::logic_error("'" + Path() + "' cannot be put inside itself");

  Relink(parent, scene, worldPositionStays);
  // The flags are derived from the new parent or scene, so this must follow the linking; the
  // components hear of the move last, with both settled.
  object.RefreshActive();
  AnnounceParentChanged();
}

void Transform::Relink(const Ref<Transform>& parent, const Ref<Scene>& scene, bool worldPositionStays) {
  struct {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  } before;
  if (worldPositionStays) before = {Position(), Rotation(), LossyScale()};
  // Keeps the object owned while it is in neither list.
  const Shared<SceneObject> object = GetSceneObject();
  Unlink();
  LinkParent(parent);
  // A parent's scene wins over the one passed in, even if it is empty, as under a prefab.
  object->SetSceneOfTree(parent ? parent->GetSceneObject()->_scene : scene);
  if (auto* siblings = Siblings(false)) {
    _siblingHint = siblings->size();
    siblings->push_back(object);
  }
  SiblingsChanged();
  MarkWorldStale();
  if (parent) parent->OnChildrenChanged();
  OnParentChanged();
  if (!worldPositionStays) return;
  SetPositionAndRotation(before.position, before.rotation);
  SetLocalScale(parent ? ScaleUnder(parent->LossyScale(), before.scale, _localScale) : before.scale);
}

void Transform::Unlink() {
  if (auto* siblings = Siblings(false)) {
    if (const size_t place = PlaceAmong(*siblings); place < siblings->size()) {
      // Roots leave a gap. A child list free to change its order fills the place with its last
      // child: [A, B, C, D] without B becomes [A, D, C]. `_parent` itself is not cleared here.
      if (_parent.IsEmpty()) {
        GetSceneObject()->GetScene()->LeaveRoots(place);
      } else if (!_parent->_keepsChildOrder && place + 1 < siblings->size()) {
        (*siblings)[place] = std::move(siblings->back());
        siblings->pop_back();
        (*siblings)[place]->GetTransform()->_siblingHint = place;
      } else {
        RemoveAt(*siblings, place);
      }
    }
    SiblingsChanged();
  }
  if (_parent) _parent->OnChildrenChanged();
}

size_t Transform::PlaceAmong(const std::vector<Shared<SceneObject>>& siblings) const {
  const SceneObject* self = GetSceneObject().Get();
  // Removals in front of an object only move it forward, so the search runs back from the hint
  // first and then tries the rest. A hint of 5 in a list of 4 starts at place 3. The list's size
  // means not found.
  const size_t hint = std::min(_siblingHint + 1, siblings.size());
  for (size_t i = hint; i-- > 0;) {
    if (siblings[i].Get() == self) return i;
  }
  for (size_t i = hint; i < siblings.size(); ++i) {
    if (siblings[i].Get() == self) return i;
  }
  return siblings.size();
}

std::vector<Shared<SceneObject>>* Transform::Siblings(bool closeGaps) const {
  // Null for a destroyed parent, and below for a root in no scene. Only with the gaps closed is a
  // place also an index among live siblings; linking and unlinking do without that.
  if (!_parent.IsEmpty()) return _parent.Get() ? &_parent->_children : nullptr;
  Scene* scene = GetSceneObject()->GetScene().Get();
  if (scene && closeGaps && scene->_gaps > 0) scene->CloseGaps();
  return scene ? &scene->_roots : nullptr;
}

void Transform::AnnounceParentChanged() {
  if (!GetSceneObject()->ActiveInHierarchy()) return;
  for (const Ref<Component>& component : GetComponentsInChildren<Component>()) {
    // The list was gathered before the first callback, and a callback may destroy a component
    // further on, hence the test of each handle.
    if (component && component->_awake) ComponentLoop::Call(*component, &Component::OnTransformParentChanged);
  }
}

Ref<Transform> Transform::GetChild(int index) const { return At(_children, index)->GetTransform(); }

std::vector<Ref<Transform>> Transform::Children() const {
  std::vector<Ref<Transform>> children;
  children.reserve(_children.size());
  for (const Shared<SceneObject>& child : _children) children.push_back(child->GetTransform());
  return children;
}

Ref<Transform> Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  for (const Shared<SceneObject>& child : _children) {
    if (child->name != path.substr(0, slash)) continue;
    if (slash == std::string_view::npos) return child->GetTransform();
    // Siblings may share a name: for "a/b", an "a" without a "b" does not end the search.
    if (Ref<Transform> found = child->GetTransform()->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Ref<Transform> Transform::FindDescendant(std::string_view name) const {
  std::vector<const Transform*> queue = {this};
  // Goes level by level, so the match nearest to this transform wins. The queue grows during the
  // loop, which is why it is read by index.
  for (size_t i = 0; i < queue.size(); ++i) {
    for (const Shared<SceneObject>& child : queue[i]->_children) {
      if (child->name == name) return child->GetTransform();
      queue.push_back(child->GetTransform().Get());
    }
  }
  return nullptr;
}

std::string Transform::Path() const { return _parent.Get() ? _parent->Path() + '/' + Name() : Name(); }

int Transform::SiblingIndex() const {
  const auto* siblings = Siblings();
  if (!siblings) return 0;
  const size_t place = PlaceAmong(*siblings);
  // -1 means the list no longer holds the object, as after its destruction.
  return place < siblings->size() ? static_cast<int>(place) : -1;
}

void Transform::SetSiblingIndex(int index) {
  auto* siblings = Siblings();
  const int from = SiblingIndex();
  if (!siblings || from < 0) return;
  // Too large an index means the last place: among 4 siblings INT_MAX becomes 3, which
  // `SetAsLastSibling` relies on.
  index = std::clamp(index, 0, Count(*siblings) - 1);
  if (index == from) return;

  const Shared<SceneObject> object = GetSceneObject();
  RemoveAt(*siblings, from);
  // The index counts places after the removal: moving A to 2 in [A, B, C, D] gives [B, C, A, D].
  siblings->insert(siblings->begin() + index, object);
  _siblingHint = static_cast<size_t>(index);
  SiblingsChanged();
  if (_parent) _parent->OnChildrenChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(INT_MAX); }

}  // namespace engine
