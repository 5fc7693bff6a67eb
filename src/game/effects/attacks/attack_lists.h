#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "game/prelude.h"

namespace torvane {

class BaseEffect;

/// The attack of each "AttackType" in the monster table.
class EnemyAttackList : public Asset {
 public:
  /// The attack of one "AttackType".
  struct EnemyAttackListElement {
    void Describe(Archive& archive);

    std::string Id;
    Shared<BaseEffect> AttackEffect;
  };

  void Describe(Archive& archive) override;

  /// An unknown type has the attack "default", or else the first.
  Ref<BaseEffect> GetAttack(std::string_view attackType) const;
  void SortByKey();

  std::vector<EnemyAttackListElement> EnemyShellLists;
};

/// The attacks of each pet item.
class PetAttackList : public Asset {
 public:
  /// The attacks of one pet item.
  struct PetAttackListElement {
    void Describe(Archive& archive);

    std::string Id;
    Shared<BaseEffect> DefaultAttackEffect;
    /// Used once the item has its added mechanic.
    Shared<BaseEffect> CustomAttackEffect;
  };

  void Describe(Archive& archive) override;

  /// An unknown pet has the first entry's. When this is empty, the pet attacks as a monster does.
  Ref<BaseEffect> GetAttack(std::string_view petKey, bool usedAddMech) const;

  std::vector<PetAttackListElement> PetShellLists;
};

}  // namespace torvane
