#pragma once

#include "game/core/ecs/entity.h"
#include "game/data/damage_type.h"
#include "game/effects/base_effect.h"
#include "game/effects/statuses/elemental_effect.h"

namespace torvane {

/// What the concrete statuses share: their carrier, their hits, and their place in the register of elements.
class StatusEffect : public ElementalEffect {
 public:
  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override;
  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& character) override { _characterEntityId = character->Id; }

 protected:
  /// Who is named for the damage. A routine keeps its own, since the copy may be in use again before it ends.
  struct Dealer {
    int attackerId = -1;
    Tag tag = Tag::None;
    std::string weaponTypeName;
  };

  Dealer GetDealer() const { return {AttackerId.value_or(-1), _effectTag, WeaponTypeName}; }
  void Hurt(const Dealer& dealer, const Ref<Entity>& character, float damage, DamageType type,
            std::string_view label) const;
  /// Tells the quests and the journal that a status of this kind has struck.
  void Report(const std::string& kind) const;

  /// The status that holds the element on the carrier; null when none does.
  const EffectStackManager::StackSpell* FindStack(const std::string& element) const;
  /// False when the element is held already.
  bool AddStack(const std::string& element, int tickEntityId, float strength = 0) const;
  void RemoveStack(const std::string& element) const;
  /// Ends the status that a tick entity drives. The entity goes too, or it would drive the copy's next use.
  void EndStatus(int tickEntityId) const;

  void ShowDamageColor(const Ref<Entity>& character, DamageType type, bool active) const;

  int _characterEntityId = -1;
};

}  // namespace torvane
