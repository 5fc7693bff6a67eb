#pragma once

#include "engine/base/ref.h"
#include "game/prelude.h"

namespace torvane {

class DamageInRangeOperations;
class Entity;
class EntityManager;

/// The monsters and the shells that spare them share a group of colliders, which report no contacts with each other
/// (docs/engine/physics.md): a monster's shell hurts none of the monsters on its side, and nothing heeds one monster's
/// touch of another, so a crowded hall of archers walks, tests and tells none of those contacts. A charm takes a
/// monster and the shells of its volleys out of the group, and the end of the charm puts them back.
namespace SideGroups {

/// The group of the monsters on their own side, and of the shells of their volleys.
inline constexpr int kMonsters = 1;

/// The monsters' group for a monster on their side, none for any other character.
int OfCharacter(const Ref<Entity>& character);
/// The monsters' group for the shells of a monster on their side, which hurt none of them; none for any other's.
int OfShells(const DamageInRangeOperations& operations);
/// Puts a character's collider in the group of its side.
void Join(const Ref<Entity>& character);
/// After a character has changed sides: it, and the shells in flight of the volleys that it looses, take the groups of
/// its new side. Without an entity manager, only the character does, which leaves its shells touching everyone.
void FollowSide(const Ref<Entity>& character, const Ref<EntityManager>& entityManager);

}  // namespace SideGroups
}  // namespace torvane
