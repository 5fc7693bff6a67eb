#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::detail {

/// How a key is passed to a lookup: text as a view, so that asking never allocates.
template <class Key>
using LookupKey = std::conditional_t<std::same_as<Key, std::string>, std::string_view, const Key&>;

/// The hash table under OrderedMap and OrderedSet. `KeyOf` reads the key of an `Entry`.
///
/// Entries are nodes listed in insertion order. Removing one only marks it; while any iterator exists the list keeps
/// its positions and the removed nodes stay alive, which is what makes a walk safe against every change.
template <class Key, class Entry, class KeyOf>
class OrderedTable {
  struct Node {
    template <class... Args>
    explicit Node(size_t hash, Args&&... args) : entry(std::forward<Args>(args)...), hash(hash) {}

    Entry entry;
    size_t hash;
    Node* nextInBucket = nullptr;
    size_t position = 0;
  };

  /// On the heap, so that a walk outlives even the table's destruction.
  struct Storage {
    std::vector<std::unique_ptr<Node>> order;  // null where an entry was removed
    std::vector<Node*> buckets;
    std::vector<std::unique_ptr<Node>> removed;
    size_t count = 0;
    int iterators = 0;
    bool orphaned = false;
  };

 public:
  template <class Value>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::remove_const_t<Value>;
    using difference_type = std::ptrdiff_t;
    using pointer = Value*;
    using reference = Value&;

    Iterator() = default;
    Iterator(const Iterator& other) : Iterator(other._storage, other._node, other._position, other._limit) {}
    template <class Other>
      requires(std::same_as<const Other, Value> && !std::same_as<Other, Value>)
    Iterator(const Iterator<Other>& other) : Iterator(other._storage, other._node, other._position, other._limit) {}
    Iterator& operator=(Iterator other) noexcept {
      std::swap(_storage, other._storage);
      _node = other._node;
      _position = other._position;
      _limit = other._limit;
      return *this;
    }
    ~Iterator() {
      if (!_storage || --_storage->iterators > 0) return;
      if (_storage->orphaned) {
        delete _storage;
      } else if (!_storage->removed.empty()) {
        // Moved out first: an entry's destructor may use the table again.
        const auto removed = std::exchange(_storage->removed, {});
      }
    }

    reference operator*() const { return _node->entry; }
    pointer operator->() const { return &_node->entry; }
    Iterator& operator++() {
      SeekFrom(_position + 1);
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return _node == other._node; }

   private:
    friend class OrderedTable;
    template <class>
    friend class Iterator;

    Iterator(Storage* storage, Node* node, size_t position, size_t limit)
        : _storage(storage), _node(node), _position(position), _limit(limit) {
      if (_storage) ++_storage->iterators;
    }

    void SeekFrom(size_t position) {
      while (position < _limit && !_storage->order[position]) ++position;
      _position = position;
      _node = position < _limit ? _storage->order[position].get() : nullptr;
    }

    Storage* _storage = nullptr;
    Node* _node = nullptr;
    size_t _position = 0;
    size_t _limit = 0;
  };

  OrderedTable() = default;
  OrderedTable(const OrderedTable& other) { Append(other); }
  OrderedTable(OrderedTable&& other) noexcept : _storage(std::exchange(other._storage, nullptr)) {}
  OrderedTable& operator=(OrderedTable other) noexcept {
    std::swap(_storage, other._storage);
    return *this;
  }
  ~OrderedTable() {
    if (_storage && _storage->iterators > 0) {
      Clear();
      _storage->orphaned = true;
    } else {
      delete _storage;
    }
  }

  size_t Size() const { return _storage ? _storage->count : 0; }

  template <class Value>
  Iterator<Value> Begin() const {
    if (Size() == 0) return {};
    Iterator<Value> first(_storage, nullptr, 0, _storage->order.size());
    first.SeekFrom(0);
    return first;
  }

  template <class Value>
  Iterator<Value> IteratorTo(LookupKey<Key> key) const {
    Node* node = FindNode(key, Hash(key));
    if (!node) return {};
    return {_storage, node, node->position, _storage->order.size()};
  }

  Entry* Find(LookupKey<Key> key) const {
    Node* node = FindNode(key, Hash(key));
    return node ? &node->entry : nullptr;
  }

  /// The entry under `key`, built from `args` if there was none, and whether it is new.
  template <class... Args>
  std::pair<Entry*, bool> Emplace(LookupKey<Key> key, Args&&... args) {
    const size_t hash = Hash(key);
    if (Node* known = FindNode(key, hash)) return {&known->entry, false};
    auto node = std::make_unique<Node>(hash, std::forward<Args>(args)...);
    MakeRoom();
    node->position = _storage->order.size();
    Link(*node);
    ++_storage->count;
    return {&_storage->order.emplace_back(std::move(node))->entry, true};
  }

  bool Erase(LookupKey<Key> key) {
    Node* node = FindNode(key, Hash(key));
    if (!node) return false;
    Node** link = &BucketOf(node->hash);
    while (*link != node) link = &(*link)->nextInBucket;
    *link = node->nextInBucket;
    --_storage->count;
    std::unique_ptr<Node> owned = std::move(_storage->order[node->position]);
    if (_storage->iterators > 0) _storage->removed.push_back(std::move(owned));
    CloseGaps();
    return true;
  }

  void Clear() {
    if (!_storage) return;
    _storage->buckets.clear();
    _storage->count = 0;
    if (_storage->iterators == 0) {
      const auto removed = std::exchange(_storage->order, {});
      return;
    }
    for (auto& node : _storage->order) {
      if (node) _storage->removed.push_back(std::move(node));
    }
  }

 private:
  static constexpr size_t kMinBuckets = 8;

  static size_t Hash(LookupKey<Key> key) {
    // Pointers and small integers hash to themselves, so spread them before the low bits pick a bucket.
    const uint64_t spread = std::hash<std::remove_cvref_t<LookupKey<Key>>>{}(key) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(spread ^ (spread >> 32));
  }

  Node*& BucketOf(size_t hash) const { return _storage->buckets[hash & (_storage->buckets.size() - 1)]; }

  Node* FindNode(LookupKey<Key> key, size_t hash) const {
    if (Size() == 0) return nullptr;
    Node* node = BucketOf(hash);
    while (node && !(node->hash == hash && KeyOf{}(node->entry) == key)) node = node->nextInBucket;
    return node;
  }

  void Link(Node& node) { node.nextInBucket = std::exchange(BucketOf(node.hash), &node); }

  void Append(const OrderedTable& other) {
    if (!other._storage) return;
    for (const auto& node : other._storage->order) {
      if (node) Emplace(KeyOf{}(node->entry), node->entry);
    }
  }

  void MakeRoom() {
    if (!_storage) _storage = new Storage;
    CloseGaps();
    if (_storage->count < _storage->buckets.size()) return;
    _storage->buckets.assign(_storage->buckets.empty() ? kMinBuckets : _storage->buckets.size() * 2, nullptr);
    for (const auto& node : _storage->order) {
      if (node) Link(*node);
    }
  }

  /// Drops the marks of removed entries once they are the majority, and nobody is walking.
  void CloseGaps() {
    auto& order = _storage->order;
    if (_storage->iterators > 0 || order.size() <= 2 * _storage->count + kMinBuckets) return;
    std::erase(order, nullptr);
    for (size_t position = 0; position < order.size(); ++position) order[position]->position = position;
  }

  Storage* _storage = nullptr;
};

}  // namespace engine::detail
