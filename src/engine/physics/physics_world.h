#pragma once

#include <array>
#include <limits>
#include <memory>
#include <typeindex>

#include "engine/physics/physics.h"

struct btDbvt;
struct btDbvtNode;

namespace engine {

/// The enabled colliders, in one of Bullet's bounding-volume trees per layer, so that a ray against the walls never
/// looks at five hundred shells. Only colliders that have changed are measured again. Internal to this folder.
enum class ContactPhase { Enter, Stay, Exit };

class PhysicsWorld {
 public:
  /// Two colliders that overlap, the older first: where each is kept, and its id. A record holds no handle, so that a
  /// step sorts, keeps and compares a thousand of them without visiting a collider.
  struct Contact {
    uint64_t firstId = 0, secondId = 0;
    int firstBody = 0, secondBody = 0;
    bool trigger = false;

    auto Key() const { return std::tuple(firstId, secondId, trigger); }
    bool operator<(const Contact& other) const { return Key() < other.Key(); }
    bool operator==(const Contact& other) const { return Key() == other.Key(); }
  };

  static PhysicsWorld& Get();
  static bool Exists();

  PhysicsWorld();
  ~PhysicsWorld();

  void Add(Collider& collider);
  /// `tellsExits` unless the collider is being freed: its contacts then end in silence.
  void Remove(Collider& collider, bool tellsExits = true);
  /// The collider itself has changed: it is read again when it is next measured.
  void MarkChanged(const Collider& collider);
  /// Only its transform has.
  void MarkChanged(int slot);
  /// The same, as a transform's note of its moves.
  static void NoteMove(int slot) { Get().MarkChanged(slot); }
  void RefreshRigidbody(const Collider& collider);
  void ForgetContacts(const Collider& collider);

  /// The results of both last until the next query.
  std::span<const RaycastHit> Cast(const Ray& ray, float radius, float maxDistance, QueryFilter filter);
  std::span<const Ref<Collider>> Overlap(const PhysicsShape& shape, QueryFilter filter);

  /// The listeners of that class are told no more stays, which they would only ignore.
  void NoteDeafToStays(std::type_index listenerClass);

  LayerMask TouchedBy(int layer) const { return _matrix.at(layer); }
  void SetLayersTouch(int first, int second, bool touch);

  /// Finds this step's contacts, and only then tells their listeners.
  void Step();

 private:
  /// What a step and a query read of each collider is kept here, so that they need not visit the collider itself, in
  /// two arrays by slot. This one holds what tells whether a body that a tree's walk reaches is near at all, two to a
  /// cache line: most of the pairs of leaves that a step walks are turned away by it alone.
  struct alignas(32) Body {
    Bounds bounds;
    uint8_t layer = 0;
    bool trigger = false;
    bool stale = false;     // its shape, leaf and trigger are out of date
    bool reshaped = false;  // and its collider has changed since it was last measured, not only its transform
    bool moved = false;     // since the last step
    bool inTree = false;    // it has a leaf
  };
  static_assert(sizeof(Body) == 32, "a field more would put one body to a cache line");
  /// The rest, read for the pairs that lie near and for the contacts, and to measure a body again. A collider that
  /// has only moved is measured from its transform and what is kept here of it, without reading the collider.
  struct alignas(64) BodyDetail {
    PhysicsShape shape;
    Vector3 center;  // the collider's, in its object's space
    const SceneObject* object = nullptr;
    Vector3 scale;                   // the scale that its radius and extents were measured at
    Transform* transform = nullptr;  // the object's
    btDbvtNode* leaf = nullptr;
    uint64_t id = 0;               // the collider's
    Collider* collider = nullptr;  // null in a free slot
    Ref<Rigidbody> rigidbody;
  };
  static_assert(sizeof(BodyDetail) == 128, "what a refresh and a pair's test read lies in two cache lines");

  /// Which of an object's components hear of its triggers' contacts, found once: the rooms' crowds tell a few thousand
  /// stays a step, most of a character's dozen components are no listeners, and most listeners ignore stays. It holds
  /// while the object has the components that it had then, which the count and the newest of them tell, since
  /// components are only appended and removed, and until another listener's class is found to ignore stays.
  struct TriggerListeners {
    static constexpr uint8_t kUnknown = std::numeric_limits<uint8_t>::max();  // too many: ask every component

    static TriggerListeners Of(const SceneObject& object, std::span<const std::type_index> deafToStays);
    bool StillFits(const SceneObject& object) const;

    const SceneObject* object = nullptr;
    uint64_t version = 0;  // of its components
    uint32_t count = 0;    // of its components
    uint8_t size = 0;
    std::array<uint8_t, 9> indexes{};  // in its components
    uint16_t hearsStays = 0;           // bit k: the listener at `indexes[k]` may
  };
  static_assert(sizeof(TriggerListeners) == 32, "two to a cache line");

  void LoadMatrix();
  void EraseForgotten();
  void Refresh();
  void Refresh(int index);
  void RemoveLeaf(int slot);
  /// The slot of every body of the filter's layers whose leaf, and each node above it, `reaches`.
  template <class Reaches, class Visit>
  void Walk(QueryFilter filter, Reaches reaches, Visit visit);
  template <class Visit>
  void ForEachNear(const Bounds& bounds, QueryFilter filter, Visit visit);
  /// The slots of every two leaves whose boxes overlap, one of each tree, or of one tree when both are the same, each
  /// pair once.
  template <class Visit>
  void WalkPairs(const btDbvtNode* first, const btDbvtNode* second, Visit visit);
  /// Into `_contacts`: those of `_before` whose two sides have not moved, and what the moved ones overlap.
  void FindContacts();
  /// Adds the contact of two bodies that one walk of the trees has found near each other, if they touch.
  void TestPair(int first, int second);
  Contact ContactOf(int one, int other, bool trigger) const;
  /// The collider of one side of a contact, also after it has left the world; empty once destroyed.
  Ref<Collider> ColliderOf(int body, uint64_t id) const;
  void Tell(const Contact& contact, bool fromFirst, ContactPhase phase);
  const TriggerListeners& TriggerListenersOf(int slot);
  /// Whether a stay of the collider in that slot would reach any listener.
  bool HearsStays(int slot, bool trigger);
  void TellTriggerListeners(int slot, const Ref<Collider>& other, ContactPhase phase);

  std::vector<Body> _bodies;
  std::vector<BodyDetail> _details;
  std::vector<TriggerListeners> _triggerListeners;  // by slot
  /// The classes of trigger listeners whose stays are the default, which does nothing.
  std::vector<std::type_index> _deafToStays;
  std::vector<int> _freeSlots;
  std::vector<int> _stale;
  /// The slots of the bodies that have moved since the last step, so that a step need not read every body of the
  /// scenery to find them.
  std::vector<int> _moved;
  std::array<std::unique_ptr<btDbvt>, LayerMask::kLayerCount> _trees;
  uint32_t _occupiedLayers = 0;
  std::array<uint32_t, LayerMask::kLayerCount> _matrix{};
  std::vector<Contact> _contacts;  // sorted
  std::vector<Contact> _before;    // the last step's
  /// The colliders whose contacts are to be forgotten once the step's have all been told, which handlers cannot
  /// change while they are told.
  std::vector<uint64_t> _forgotten;
  bool _telling = false;
  /// Colliders that have left the world since the step before the last, and since the last, sorted by id: a contact
  /// that they were in still tells its exit. A step's telling may add to the second.
  std::vector<Ref<Collider>> _departedEarlier, _departed;
  uint64_t _layerChanges = 0;

  std::vector<const btDbvtNode*> _stack;
  std::vector<std::pair<const btDbvtNode*, const btDbvtNode*>> _pairStack;
  std::vector<RaycastHit> _hits;
  std::vector<Ref<Collider>> _overlaps;
};

}  // namespace engine
