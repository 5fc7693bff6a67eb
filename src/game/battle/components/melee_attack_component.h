#pragma once

#include "engine/base/ordered_map.h"
#include "game/battle/components/tag.h"
#include "game/core/ecs/entity.h"

namespace torvane {

/// One attacker's contact with one target.
struct MeleeAttackData {
  int TargetId = 0;
  float Damage = 0;
  /// Seconds between hits.
  float CooldownTime = 0;
  float RestCooldownTime = 0;
  /// The hit of this cooldown has been dealt.
  bool IsUsed = false;
  bool CollisionIsActive = false;
  Tag DamageTag = Tag::Enemy;
};

/// Everyone whom an attacker has touched in this room. Records are closed, never deleted, so that stepping away and
/// back does not shorten a cooldown.
class MeleeAttackDataCollection {
 public:
  void Add(int targetId, float damage, float cooldown, Tag damageTag);
  void Remove(int targetId);
  void RemoveAll();
  bool AttackIsPossible(int targetId) const;

  OrderedMap<int, MeleeAttackData> AttackData;
  /// While set, no contact opens; those that are open keep working.
  bool IsDisable = false;
};

/// The character hurts what it touches.
class MeleeAttackComponent : public BaseComponent {
 public:
  MeleeAttackDataCollection Data;
};

}  // namespace torvane
