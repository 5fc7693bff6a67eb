#pragma once

#include <array>
#include <limits>
#include <memory>
#include <typeindex>

#include "engine/base/checked.h"
#include "engine/physics/box_tree.h"
#include "engine/physics/physics.h"

namespace engine {

enum class ContactPhase { Enter, Stay, Exit };
/// How the contacts of a collider that leaves the world end: a collider that is being freed ends them in silence.
enum class ContactsEnd { WithExits, Silently };

/// The enabled colliders, in a bounding-volume tree for each layer and group, so that a ray against the walls never
/// looks at five hundred shells. Only colliders that have changed are measured again. Internal to this folder.
class PhysicsWorld {
 public:
  /// Two colliders that overlap, the older first: where each is kept, and its id. A record holds no handle, so that a
  /// step sorts, keeps and compares a thousand of them without visiting a collider. The flag lies in a bit that the
  /// slots leave, so that a step writes and reads a quarter fewer lines of them.
  struct Contact {
    uint64_t firstId = 0, secondId = 0;
    uint32_t firstBody : 31 = 0;
    uint32_t secondBody : 31 = 0;
    bool trigger : 1 = false;

    auto Key() const { return std::tuple(firstId, secondId, trigger); }
    bool operator<(const Contact& other) const { return Key() < other.Key(); }
    bool operator==(const Contact& other) const { return Key() == other.Key(); }
  };
  static_assert(sizeof(Contact) == 24, "the flag shares the slots' last word");

  static PhysicsWorld& Get();
  static bool Exists();

  PhysicsWorld();
  ~PhysicsWorld();

  void Add(Collider& collider);
  void Remove(Collider& collider, ContactsEnd contactsEnd = ContactsEnd::WithExits);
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
  /// The first of `Cast`'s hits, found without looking beyond the nearest found so far.
  std::optional<RaycastHit> CastNearest(const Ray& ray, float radius, float maxDistance, QueryFilter filter);
  /// The last change to a tree of any of these layers, or to what its bodies hold, as every query sees them: while it
  /// stands, a query of these layers alone gives the same answer. The changes are counted across worlds, so that one
  /// world's stand for none of another's.
  uint64_t LastChangeOf(LayerMask layers);
  std::span<const Ref<Collider>> Overlap(const PhysicsShape& shape, QueryFilter filter);

  /// The listeners of that class are told no more stays, which they would only ignore.
  void NoteDeafToStays(std::type_index listenerClass);

  LayerMask TouchedBy(int layer) const { return At(_matrix, layer); }
  void SetLayersTouch(int first, int second, bool touch);

  /// Finds this step's contacts, and only then tells their listeners.
  void Step();

 private:
  /// What a step and a query read of each collider is kept here, so that they need not visit the collider itself, in
  /// two arrays by slot. A body is one cache line, which holds all that measuring again a collider that has only moved
  /// reads and writes, where it lies at the origin of its object, has no extents and keeps a scale of one, as a flying
  /// shell does, and what tells whether a body that a tree's walk reaches is near at all: most of the pairs of leaves
  /// that a step walks are turned away by it alone. Its shape is not kept whole: the few that need it, a pair that lies
  /// near and a query's candidates, take its rotation again from the transform, to the bit as its last measuring did,
  /// since any move since would have marked it stale.
  struct alignas(64) Body {
    Transform* transform = nullptr;  // the object's
    Bounds bounds;
    BoxTree::Box leafBox;  // its box in the tree, a copy
    float radius = 0;      // its shape's
    uint8_t layer = 0;
    uint8_t group = Collider::kNoGroup;
    bool trigger : 1 = false;
    bool reshaped : 1 = false;   // its collider has changed since it was last measured, not only its transform
    bool inTree : 1 = false;     // it has a leaf
    bool rigid : 1 = false;      // it had a rigidbody when last told, which its owner holds
    bool centered : 1 = false;   // the collider's centre is its object's origin
    bool round : 1 = false;      // its shape has no extents, so that its bounds follow from its centre and radius
    bool unitScale : 1 = false;  // it was measured at a scale of one
  };
  static_assert(sizeof(Body) == 64, "what a moved body's measuring reads lies in one cache line");
  /// The rest, read for the pairs that lie near and for the contacts, and to measure again a body that has changed,
  /// or that its details in its body cannot tell.
  struct alignas(64) BodyDetail {
    const SceneObject* object = nullptr;
    uint64_t id = 0;  // the collider's
    Vector3 center;   // the collider's, in its object's space
    Vector3 scale;    // the scale that its radius and extents were measured at
    Vector3 extents;  // its shape's
    /// Its shape's centre, as last measured, where the collider's centre is not its object's origin: worked out from
    /// the world matrix, which a near pair's test would otherwise multiply again.
    Vector3 worldCenter;
  };
  static_assert(sizeof(BodyDetail) == 64, "a cache line");
  /// The collider in a slot, and the rigidbody that it reports to, read for a contact that is told and a query's hits.
  struct alignas(32) BodyOwner {
    Collider* collider = nullptr;  // null in a free slot
    Ref<Rigidbody> rigidbody;
  };

  /// Which of an object's components hear of its triggers' contacts, found once: the rooms' crowds tell a few thousand
  /// stays a step, most of a character's dozen components are no listeners, and most listeners ignore stays. It holds
  /// while the object has the components that it had then, and until another listener's class is found to ignore
  /// stays. An object's version of its components is the count of all objects' changes at its own last one, so while
  /// that count stays where it was when this was last seen to hold, the object itself need not be read.
  struct TriggerListeners {
    static constexpr uint8_t kUnknown = std::numeric_limits<uint8_t>::max();  // too many: ask every component

    static TriggerListeners Of(const SceneObject& object, std::span<const std::type_index> deafToStays);
    bool StillFits(const SceneObject& object);

    const SceneObject* object = nullptr;
    uint64_t checked = 0;  // every object's changes of components when this was last seen to hold
    uint32_t count = 0;    // of its components
    uint8_t size = 0;
    std::array<uint8_t, 9> indexes{};  // in its components
    uint16_t hearsStays = 0;           // bit k: the listener at `indexes[k]` may
  };
  static_assert(sizeof(TriggerListeners) == 32, "two to a cache line");

  /// Bodies ahead of the walk that measures them whose transforms it asks the cache for.
  static constexpr size_t kTransformsAhead = 4;

  /// Has the moves of the collider's transform mark its slot.
  static void FollowMoves(Collider& collider, Transform& transform);
  /// Takes each collider's transform again if some object's has been replaced since (a `RectTransform` added to it):
  /// the old one is freed at the frame's end, and the moves are the new one's.
  void FollowReplacedTransforms();
  void LoadMatrix();
  /// Marks changed each collider whose object has moved to another layer, if any object's layer has changed.
  void MarkChangedLayers();
  void EraseForgotten();
  void EraseWithheld();
  void AskForTransform(int slot) const;
  void Refresh();
  /// Measures a stale body again and moves its leaf. Its steps are forced inline, with no copy out of line, for the
  /// sake of the crowded step that docs/build.md measures: called, they cost the crowded hall 1% more instructions.
  void Refresh(int index);
  /// Reads again what a changed collider tells of itself, and gives back its group.
  [[gnu::always_inline]] inline int TakeColliderChanges(int index, Body& body);
  /// The body's shape in the world, measured again from the collider only where it or its scale has changed.
  [[gnu::always_inline]] inline PhysicsShape MeasureShape(int index, Body& body, bool reshaped);
  /// Puts the body's leaf in the tree of its layer and group, or moves it there, and notes the layer as moved.
  [[gnu::always_inline]] inline void PlaceLeaf(int index, Body& body, Vector3 before, int group, bool reshaped);
  /// The body's shape in the world, as it was last measured.
  PhysicsShape ShapeOf(int slot) const;
  void RemoveLeaf(int slot);
  void NoteTreeChange(int layer);
  /// The tree of a layer's bodies of one group.
  BoxTree& Tree(int layer, int group) { return _trees[group * LayerMask::kLayerCount + layer]; }
  BoxTree& TreeOf(const Body& body) { return Tree(body.layer, body.group); }
  /// The slots' bit sets (moved, stale, deaf to stays) hold a slot a bit, this many to a word.
  static constexpr uint32_t kSlotsPerWord = 64;
  static uint64_t BitOf(int slot) { return uint64_t{1} << (static_cast<uint32_t>(slot) % kSlotsPerWord); }
  static uint64_t& WordOf(std::vector<uint64_t>& bits, int slot) {
    return bits[static_cast<uint32_t>(slot) / kSlotsPerWord];
  }
  bool HasMoved(int slot) const { return _moved[static_cast<uint32_t>(slot) / kSlotsPerWord] & BitOf(slot); }
  void MarkMoved(int slot) { WordOf(_moved, slot) |= BitOf(slot); }
  /// Reads the owner's rigidbody only if it had one.
  const Ref<Rigidbody>& RigidbodyOf(int slot) const;
  /// The slot of every body of the filter's layers whose leaf, and each node above it, `reaches`.
  template <class Reaches, class Visit>
  void Walk(QueryFilter filter, Reaches reaches, Visit visit);
  template <class Visit>
  void ForEachNear(const Bounds& bounds, QueryFilter filter, Visit visit);
  /// Into `_contacts`: those of `_before` whose two sides have not moved, and what the moved ones overlap.
  void FindContacts();
  /// Adds the contact of two bodies that one walk of the trees has found near each other, if they touch.
  void TestPair(int first, int second);
  Contact ContactOf(int one, int other, bool trigger) const;
  /// The collider of one side of a contact, also after it has left the world; empty once destroyed.
  Ref<Collider> ColliderOf(int slot, uint64_t id) const;
  /// The exits of the last step's contacts that this one lacks, then the enters and stays of this one's.
  void TellContacts();
  void Tell(const Contact& contact, bool fromFirst, ContactPhase phase);
  const TriggerListeners& TriggerListenersOf(int slot);
  /// Whether a stay of the collider in that slot would reach any listener.
  bool HearsStays(int slot, bool trigger);
  /// Whether a stay would surely reach no listener of the collider in that slot: a solid one, or one found deaf since.
  bool IsDeafToStays(int slot, bool trigger);
  /// `_deafToStaysBits`, cleared first if any object's components have changed since they were set.
  std::vector<uint64_t>& DeafToStaysBits();
  void TellTriggerListeners(int slot, const Ref<Collider>& other, ContactPhase phase);

  std::vector<Body> _bodies;
  std::vector<BodyDetail> _details;
  std::vector<BodyOwner> _owners;
  std::vector<TriggerListeners> _triggerListeners;  // by slot
  /// The classes of trigger listeners whose stays are the default, which does nothing.
  std::vector<std::type_index> _deafToStays;
  std::vector<int> _freeSlots;
  /// Bit k: the body in slot k is out of date, its shape, leaf and trigger to be measured again. A move sets its bits
  /// here and in `_moved` without reading the body, and they are measured in the order of their slots, so that two that
  /// share a cache line are measured together.
  std::vector<uint64_t> _stale;
  bool _anyStale = false;
  /// The stale slots that a refresh is measuring, in order.
  std::vector<int> _measuring;
  /// Bit k: the body in slot k has moved since the last step, cleared as a step has found its contacts. A bit to a
  /// body, so that telling which sides of a thousand contacts moved reads a few cache lines rather than a body each. A
  /// body that leaves the world counts as moved, so that a contact that a slot's next collider would take over is never
  /// kept.
  std::vector<uint64_t> _moved;
  /// Bit k: the collider in slot k was found to hear no stays while every object had the components that it has now
  /// (`_deafToStaysChanges`), and has neither left its slot nor changed its rigidbody since. Its side of a stay is
  /// then passed over without reading its records.
  std::vector<uint64_t> _deafToStaysBits;
  uint64_t _deafToStaysChanges = 0;
  /// By group, the layers of the bodies measured since the last step, which hold every moved body that has a leaf: a
  /// step need not read the moved bodies again to find them.
  using LayersByGroup = std::array<uint32_t, Collider::kGroupCount>;
  LayersByGroup _movedLayers{};
  /// A tree for each layer and group, so that a step never walks the pairs of one group, which cannot touch.
  std::array<BoxTree, LayerMask::kLayerCount * Collider::kGroupCount> _trees;
  /// By group, the layers whose trees hold a body.
  LayersByGroup _occupiedLayers{};
  std::array<uint32_t, LayerMask::kLayerCount> _matrix{};
  std::vector<Contact> _contacts;  // sorted
  std::vector<Contact> _before;    // the last step's
  /// The colliders whose contacts are to be forgotten once the step's have all been told, which handlers cannot
  /// change while they are told.
  std::vector<uint64_t> _forgotten;
  /// New contacts whose one side an earlier handler switched off before the other side was told: that side never
  /// hears of them, so they go once the step's have all been told, and no exit of theirs is told.
  std::vector<Contact> _withheld;
  bool _telling = false;
  /// Colliders that have left the world since the step before the last, and since the last, sorted by id: a contact
  /// that they were in still tells its exit. A step's telling may add to the second.
  std::vector<Ref<Collider>> _departedEarlier, _departed;
  uint64_t _layerChanges = 0;
  uint64_t _transformReplacements = 0;
  /// By layer, the count of all worlds' tree changes at its last (`LastChangeOf`).
  std::array<uint64_t, LayerMask::kLayerCount> _treeChanges{};

  std::vector<RaycastHit> _hits;
  std::vector<Ref<Collider>> _overlaps;
};

}  // namespace engine
