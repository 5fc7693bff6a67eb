#pragma once

#include <algorithm>
#include <concepts>
#include <deque>
#include <functional>
#include <optional>

#include "engine/base/scope_guard.h"
#include "game/core/ecs/entity_manager.h"

namespace torvane {

/// The entities of a live set of one component type, in the set's order and changed as the set tells of each that
/// joins or leaves, each with what its component held as it joined. A system that visits a crowd on every step walks
/// this rather than the set, so that it reads neither the set's nodes nor each entity's list of components. It is
/// walked as the set is: those that join during a walk wait for the next one, and those that leave are skipped.
template <class Held>
class LiveEntityList : public Object {
 public:
  struct Entry {
    Ref<Entity> entity;
    /// Empty where the component held nothing yet as its entity joined: the walker then reads it there.
    Ref<Held> held;
    /// Cleared as the entity leaves during a walk; such entries go once the walk ends.
    bool member = true;
  };
  /// What an entity brings along as it joins.
  using Pick = std::function<Ref<Held>(const Entity&)>;

  /// Follows `set` from now on, in place of any other.
  void Follow(EntitySet set, Pick pick) {
    Drop();
    _dropAfterWalk = false;
    _pick = std::move(pick);
    _set = std::move(set);
    for (const Ref<Entity>& entity : *_set) OnChanged(entity, true);
    _set->Changed().Subscribe(this, &LiveEntityList::OnChanged);
  }

  /// Follows a set of entities that have a `Held`, each with that component.
  void Follow(EntitySet set)
    requires std::derived_from<Held, BaseComponent>
  {
    Follow(std::move(set), [](const Entity& entity) { return entity.GetComponent<Held>(); });
  }

  /// Stops following. A walk under way goes on as it would over the set, and the list empties as it ends.
  void Unfollow() {
    if (_walks > 0) {
      _dropAfterWalk = true;
    } else {
      Drop();
    }
  }

  /// Calls `visit` with each entry whose entity is in the set.
  template <class F>
  void ForEach(F visit) {
    const size_t count = _entries.size();
    ++_walks;
    const ScopeGuard walked([this] {
      if (--_walks > 0) return;
      if (std::exchange(_dropAfterWalk, false)) Drop();
      if (std::exchange(_left, false)) std::erase_if(_entries, [](const Entry& entry) { return !entry.member; });
    });
    for (size_t i = 0; i < count; ++i) {
      // Read through the entry: while the walk lasts, an entry stays where it is and keeps its entity.
      const Entry& entry = _entries[i];
      if (entry.member) visit(entry);
    }
  }

 private:
  void OnChanged(Ref<Entity> entity, bool joined) {
    if (joined) {
      Ref<Held> held = _pick(*entity);
      _entries.push_back({std::move(entity), std::move(held)});
      return;
    }
    // An entity is in the set at most once.
    const auto left =
        std::ranges::find_if(_entries, [&](const Entry& entry) { return entry.member && entry.entity == entity; });
    if (left == _entries.end()) return;
    if (_walks > 0) {
      left->member = false;
      _left = true;
    } else {
      _entries.erase(left);
    }
  }

  /// Stops following at once: a walk under way skips what it has not reached.
  void Drop() {
    if (_set) _set->Changed().Unsubscribe(this, &LiveEntityList::OnChanged);
    _set.reset();
    if (_walks == 0) {
      _entries.clear();
      _left = false;
      return;
    }
    for (Entry& entry : _entries) entry.member = false;
    _left = true;
  }

  std::optional<EntitySet> _set;
  Pick _pick;
  /// A deque, so that an entry handed to a walker stays where it is while others join.
  std::deque<Entry> _entries;
  bool _left = false;
  bool _dropAfterWalk = false;
  int _walks = 0;
};

}  // namespace torvane
