#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/inject/inject.h"
#include "game/effects/base_effect.h"
#include "game/effects/effect_roles.h"

namespace torvane {

class EffectFactory;
class ISoundManager;
class MonsterSoundsContainer;

/// What a hit of fire, ice, poison or lightning leaves on a character.
class ElementalEffect : public BaseEffect, public virtual IHaveAttackerId, public virtual IWeaponEffect {
 public:
  void DoAction(const Ref<Entity>& targetEntity, const Ref<EntityManager>& entityManager) override {}
  /// Takes the status off early. Only periodic damage can be.
  virtual void Remove() {}
};

/// Which status holds each element on each character, so that a second one replaces it and does not add to it.
class EffectStackManager : public Object {
 public:
  static constexpr char StandartElementFire[] = "ElementFire";
  static constexpr char StandartElementIce[] = "ElementIce";
  static constexpr char StandartElementPoison[] = "ElementPoison";
  static constexpr char StandartElementElectric[] = "ElementElectric";

  /// A kind of status on one character.
  struct StackKey {
    auto operator<=>(const StackKey&) const = default;

    int TargetId = 0;
    std::string Name;
  };

  /// The strength that a status must match to take the running one's place.
  struct StackSpellData {
    /// The strength of the running status.
    float value = 0;
  };

  /// The running status of a kind on a character, and the entity that ticks it.
  struct StackSpell {
    int TickableEntityId = 0;
    bool SpecialMode = false;
    EffectStackManager::StackSpellData StackSpellData;
  };

  std::map<StackKey, StackSpell> EffectStacks;
};

/// Puts statuses on enemies in the hero's name.
class ElementalEffectFactory : public Object {
 public:
  /// The running copy; empty when there is no asset, or the entity is no enemy. Without `damage`, the asset's holds.
  Ref<ElementalEffect> CreateElementalEffectOnEnemy(int entityId, const Ref<EntityManager>& entityManager,
                                                    const Ref<BaseEffect>& effect, std::optional<float> damage,
                                                    bool useEnemySound);
  /// Plays the sound of this monster being hurt.
  void UseSound(const Ref<Entity>& enemy);

 private:
  Inject<BaseEffectFactory> _baseEffectFactory;
  Inject<EffectFactory> _effectFactory;
  Inject<ISoundManager> _soundManager;
  InjectOptional<MonsterSoundsContainer> _monsterSoundsContainer;
};

}  // namespace torvane
