#pragma once

#include "engine/base/ordered_map.h"
#include "engine/base/ordered_set.h"
#include "game/effects/hazards/trap_interactable_object_enum.h"

namespace torvane {

/// Who stands in a trap, and who has come or gone since its effect last looked. Contacts are counted, so that walking
/// from one of its cells to the next is not leaving it.
class TrappedEntityData {
 public:
  void Add(int creatureEntityId, TrapInteractableObjectEnum kind);
  void Remove(int creatureEntityId);
  /// The number of open contacts.
  int Get(int creatureEntityId) const;

  const OrderedSet<int>& ReadAddedEntities() const { return _addedEntities; }
  const OrderedSet<int>& ReadRemovedEntities() const { return _removedEntities; }
  void ClearAddedEntities() { _addedEntities.clear(); }
  void ClearRemovedEntities() { _removedEntities.clear(); }

  /// Contacts by character; one who has left stays, with 0.
  const OrderedMap<int, int>& Items() const { return _items; }
  /// The kind of each character who is inside.
  const OrderedMap<int, TrapInteractableObjectEnum>& Type() const { return _type; }

 private:
  OrderedMap<int, int> _items;
  OrderedMap<int, TrapInteractableObjectEnum> _type;
  OrderedSet<int> _addedEntities;
  OrderedSet<int> _removedEntities;
};

}  // namespace torvane
