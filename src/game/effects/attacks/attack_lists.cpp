/*
 * Finds the attack for a monster type or a pet key by a linear search through lists loaded from an
 * asset. The order of a list matters twice: the first of several equal ids wins, and the front
 * entry is the last resort for an unknown id.
 */
#include "game/effects/attacks/attack_lists.h"

#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "game/effects/base_effect.h"

namespace torvane {

TORVANE_TYPE(EnemyAttackList);
TORVANE_TYPE(PetAttackList);

void EnemyAttackList::EnemyAttackListElement::Describe(Archive& archive) { TORVANE_FIELDS(archive, Id, AttackEffect); }

void EnemyAttackList::Describe(Archive& archive) { archive.Field("_enemyShellLists", EnemyShellLists); }

Ref<BaseEffect> EnemyAttackList::GetAttack(std::string_view attackType) const {
  for (const std::string_view id : {attackType, std::string_view("default")}) {
    const auto found = std::ranges::find(EnemyShellLists, id, &EnemyAttackListElement::Id);
    if (found != EnemyShellLists.end()) return found->AttackEffect;
  }
  return EnemyShellLists.empty() ? nullptr : EnemyShellLists.front().AttackEffect;
}

// Equal ids keep their order, so GetAttack still finds the same one of them. The front entry may
// change, and with it the fallback when there is no "default".
void EnemyAttackList::SortByKey() { std::ranges::stable_sort(EnemyShellLists, {}, &EnemyAttackListElement::Id); }

void PetAttackList::PetAttackListElement::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Id, DefaultAttackEffect, CustomAttackEffect);
}

void PetAttackList::Describe(Archive& archive) { archive.Field("_petShellLists", PetShellLists); }

Ref<BaseEffect> PetAttackList::GetAttack(std::string_view petKey, bool usedAddMech) const {
  if (PetShellLists.empty()) return nullptr;
  const auto found = std::ranges::find(PetShellLists, petKey, &PetAttackListElement::Id);
  const PetAttackListElement& pet = found == PetShellLists.end() ? PetShellLists.front() : *found;
  // An entry that lacks the chosen attack returns that empty value; the other attack does not
  // stand in for it.
  return usedAddMech ? pet.CustomAttackEffect : pet.DefaultAttackEffect;
}

}  // namespace torvane
