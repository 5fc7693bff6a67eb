#include "game/battle/components/melee_attack_component.h"

namespace torvane {

void MeleeAttackDataCollection::Add(int targetId, float damage, float cooldown, Tag damageTag) {
  if (IsDisable) return;
  if (!AttackData.contains(targetId)) AttackData[targetId].DamageTag = damageTag;
  MeleeAttackData& record = AttackData[targetId];
  // A spent cooldown starts over, or the hit that opens the contact would be followed by another in the next frame.
  if (record.RestCooldownTime <= 0) record.RestCooldownTime = cooldown;
  record.TargetId = targetId;
  record.Damage = damage;
  record.CooldownTime = cooldown;
  record.CollisionIsActive = true;
}

void MeleeAttackDataCollection::Remove(int targetId) {
  if (MeleeAttackData* record = TryGet(AttackData, targetId)) record->CollisionIsActive = false;
}

void MeleeAttackDataCollection::RemoveAll() {
  for (auto& [targetId, record] : AttackData) record.CollisionIsActive = false;
}

bool MeleeAttackDataCollection::AttackIsPossible(int targetId) const {
  const MeleeAttackData* record = TryGet(AttackData, targetId);
  return !record || !record->IsUsed;
}

}  // namespace torvane
