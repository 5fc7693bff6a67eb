/*
 * Turns single contacts into arrivals and departures: the first contact notes an arrival, the last
 * one lost a departure.
 */
#include "game/battle/traps/trapped_entity_data.h"

namespace torvane {

void TrappedEntityData::Add(int creatureEntityId, TrapInteractableObjectEnum kind) {
  if (++_items[creatureEntityId] > 1) return;
  _addedEntities.insert(creatureEntityId);
  _type.insert_or_assign(creatureEntityId, kind);
}

void TrappedEntityData::Remove(int creatureEntityId) {
  int& count = _items[creatureEntityId];
  // An exit with no open contact leaves 0, not -1, so the next enter still counts as the first.
  count = std::max(count - 1, 0);
  if (count > 0) return;
  _removedEntities.insert(creatureEntityId);
  _type.erase(creatureEntityId);
}

int TrappedEntityData::Get(int creatureEntityId) const {
  const int* count = TryGet(_items, creatureEntityId);
  return count ? *count : 0;
}

}  // namespace torvane
