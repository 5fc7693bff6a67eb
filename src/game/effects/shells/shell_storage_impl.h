#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/maths.h"
#include "game/core/helpers/min_max_float.h"
#include "game/effects/shells/bullet_data.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace torvane {

class BaseGameObjectController;
class ShellView;

/// The state of one flying shell. A kind of shell that needs more derives its own.
///
/// A crowded room moves two thousand of them a step, so what each step reads and writes of one (its view and the
/// view's transform, its speed, range, direction and the head of its bullet) fills a cache line of its own, after the
/// fields that only its firing and its hits need.
class ShellElement : public Object {
 public:
  bool CanBounce() const { return BulletData.BouncingCount > 0 && BulletData.BouncingAndRicochetCount > 0; }

  /// Where the caster stood when it was fired, at the shell's height.
  Vector3 ShellOwnerPosition;
  Vector3 StartPosition;

 private:
  friend class ShellTable;

  /// Set by the table that holds the shell: the view that it flies as, and the view's transform, which a shell never
  /// replaces, to be used only while the view tests true.
  alignas(64) Ref<ShellView> _view;
  engine::Transform* _transform = nullptr;

 public:
  /// The distance that it may still fly.
  float ShellRangeCounter = 0;
  float ShellSpeed = 0;
  Vector3 MoveDirection;
  torvane::BulletData BulletData;
  float MaxShellRange = 0;
  Ref<BaseGameObjectController> Owner;
  std::string ShellViewName;
};

/// What the shells of one volley have in common.
class ShellConfigParams : public Object {
 public:
  int ShellQuantity = 0;
  std::string ShellName;
  float ShellDegrees = 0;
  float ShellSpeed = 0;
  float ShellRange = 0;
  float MaxShellRange = 100;
  /// Each shell's range differs by a draw from this.
  std::optional<MinMaxFloat> RangeOffset;
};

/// The shells of a volley by their views, walked in the order of firing.
///
/// Every step walks all of them, so they lie packed in arrays rather than in nodes of their own: one of the elements,
/// which a walk reads, and beside it one of the handles that own them, which it does not. Each element keeps its view
/// and the view's transform on the line of its flight, so that a step reads, for each shell, a slot of the array and
/// that line, and neither the element's control nor the view. Slots stay where they are while anything walks, so the
/// table may be changed in any way during a walk: the walk skips what has been removed, does not visit what was added
/// after it began, and the entry in hand stays readable until the walk ends. A lookup goes through an index by the
/// view's handle, which nothing walks. A shell's element flies as that one shell: a table that holds it under another
/// view takes it over.
class ShellTable {
 public:
  /// The view of a shell that a table holds.
  static const Ref<ShellView>& ViewOf(const ShellElement& element) { return element._view; }
  /// The view's transform, to be used only while the view tests true.
  static engine::Transform* TransformOf(const ShellElement& element) { return element._transform; }

  /// What a walk gives: the view and its element, as a map's entry would.
  using Entry = std::pair<const Ref<ShellView>&, const Shared<ShellElement>&>;

  class Iterator {
   public:
    Iterator() = default;
    Iterator(const Iterator& other) : Iterator(other._table, other._position, other._limit) { _shell = other._shell; }
    Iterator& operator=(Iterator other) noexcept {
      std::swap(_table, other._table);
      std::swap(_shell, other._shell);
      std::swap(_position, other._position);
      std::swap(_limit, other._limit);
      return *this;
    }
    ~Iterator() {
      if (_table) _table->EndWalk();
    }

    Entry operator*() const { return {ViewOf(*_shell), _table->ElementAt(_position)}; }
    /// The element in hand, which stays readable until the walk ends.
    ShellElement& Current() const { return *_shell; }
    Iterator& operator++() {
      Seek(_position + 1);
      return *this;
    }
    /// Against `end()` only.
    bool operator==(const Iterator& other) const { return AtEnd() == other.AtEnd(); }
    /// Asks the cache for what the walk's step will read of the shells a few slots on, which lie scattered: the flight
    /// line of the farther, and, once that line has come, the view's transform of the nearer. The view's control is
    /// not asked for: the step tests the view by its state, beside the control's block.
    void AskAhead() const;

   private:
    friend class ShellTable;

    Iterator(const ShellTable* table, size_t position, size_t limit)
        : _table(table), _position(position), _limit(limit) {
      if (_table) ++_table->_walks;
    }
    bool AtEnd() const { return !_table || _position >= _limit; }
    void Seek(size_t position) {
      for (; position < _limit; ++position) {
        if (ShellElement* shell = _table->ShellAt(position)) {
          _shell = shell;
          break;
        }
      }
      _position = position;
    }

    const ShellTable* _table = nullptr;
    /// At `_position`.
    ShellElement* _shell = nullptr;
    size_t _position = 0;
    size_t _limit = 0;
  };

  ShellTable() = default;
  ShellTable(const ShellTable& other) { Append(other); }
  ShellTable& operator=(const ShellTable& other) {
    if (this != &other) {
      Clear();
      Append(other);
    }
    return *this;
  }

  size_t size() const { return _live; }
  bool empty() const { return _live == 0; }
  Iterator begin() const;
  Iterator end() const { return {}; }

  bool contains(const Ref<ShellView>& view) const { return Find(view) != nullptr; }
  /// The live element of the view, or null.
  ShellElement* Find(const Ref<ShellView>& view) const;
  /// Throws std::out_of_range when the view is not in the table.
  const Shared<ShellElement>& at(const Ref<ShellView>& view) const;

  /// Adds or replaces; a replaced element keeps its place in the order.
  void insert_or_assign(const Ref<ShellView>& view, Shared<ShellElement> element);
  /// Answers whether the view was there.
  bool erase(const Ref<ShellView>& view);

 private:
  /// Removed shells among the live ones that may stay before the array is packed.
  static constexpr size_t kSlack = 8;
  /// Shells a block. Blocks never move, so that adding a shell during a walk leaves the others where they are; a
  /// volley of up to that many needs no list of blocks.
  static constexpr size_t kBlockBits = 4;
  static constexpr size_t kBlock = size_t{1} << kBlockBits;
  struct alignas(64) Block {
    /// Of `elements`; null once removed.
    std::array<ShellElement*, kBlock> shells{};
    std::array<Shared<ShellElement>, kBlock> elements;
  };

  Block& BlockAt(size_t position) const { return position < kBlock ? *_first : *_more[(position >> kBlockBits) - 1]; }
  ShellElement*& ShellAt(size_t position) const { return BlockAt(position).shells[position & (kBlock - 1)]; }
  Shared<ShellElement>& ElementAt(size_t position) const { return BlockAt(position).elements[position & (kBlock - 1)]; }
  std::optional<size_t> PositionOf(const Ref<ShellView>& view) const;
  void EndWalk() const;
  /// Once nobody walks: passes over the removed shells in front of the first live one from then on, and packs the
  /// array once the removed outnumber the live, with enough of them among the live ones or in front.
  void Compact();
  void Clear();
  void Append(const ShellTable& other);

  // What a step reads, followed by the volley's own lists (`ShellStorageImpl`).
  std::unique_ptr<Block> _first;
  std::vector<std::unique_ptr<Block>> _more;
  /// Slots in use, live or removed, and where the first live one may be.
  size_t _count = 0;
  size_t _start = 0;
  size_t _live = 0;
  mutable int _walks = 0;
  /// Shells removed during a walk, whose handles are still held.
  mutable int _held = 0;
  /// By the view's control, whose address names one view while its element's handle holds it. Never walked, so it lies
  /// on the heap, out of the lines that a step reads; made with the first shell.
  std::unique_ptr<std::unordered_map<const void*, size_t>> _index;
};

/// The shells of one volley. Each is new until its first step, then flies, and is queued a step before it is removed.
class ShellStorageImpl {
 public:
  using Table = ShellTable;

  /// A shell's touch of a collider, kept for a later step.
  struct Contact {
    Ref<Collider> other;
    Ref<ShellView> shellView;
  };

  /// In the order of firing. Shells may be added and removed while it is walked.
  const Table& Shells() const { return _shells; }
  /// The element of a shell that is neither queued nor removed, or null.
  ShellElement* FindLive(const Ref<ShellView>& shellView) const;
  bool IsShellExist(const Ref<ShellView>& shellView) const { return FindLive(shellView) != nullptr; }
  bool IsShellCheckedOnCreate(const Ref<ShellView>& shellView) const;

  void AddShell(const Ref<ShellView>& shellView, Shared<ShellElement> shellElement);
  /// Postpones the contact of a shell that is still new, and answers whether it was.
  bool IsStartHit(const Ref<ShellView>& shellView, const Ref<Collider>& other);
  /// Takes out the postponed contacts whose shells are new no longer, latest first.
  std::vector<Contact> TakeDueHits();
  void AddToRemoveShell(const Ref<ShellView>& shellView) { ToDelete.push_back(shellView); }
  void RemoveShell(const Ref<ShellView>& shellView) { _shells.erase(shellView); }

 private:
  // Before the lists, which every step reads too, and with them 144 bytes in a row.
  Table _shells;

 public:
  std::vector<Ref<ShellView>> ToDelete;
  std::vector<Ref<ShellView>> NewShells;
  std::vector<Contact> PostponedHitSomeone;
};

}  // namespace torvane
