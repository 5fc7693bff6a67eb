#pragma once

#include "game/effects/abilities/abilities_pool_data.h"
#include "game/prelude.h"

namespace torvane {

class AbilitiesPoolManager;
class BaseEffect;
class BaseEffectFactory;
class EffectFactory;
class EffectsBook;
class Entity;
class EntityManager;

/// Gives the hero what encounters and hard mode hand out, by the effect's name.
class AbilityGranter : public Object {
 public:
  /// A working copy. Empty for a name that the catalogue lacks.
  Shared<BaseEffect> Create(const std::string& name) const;
  /// Attaches a lasting effect, and records the pick in the ability pool.
  void Grant(const Shared<BaseEffect>& effect, const Ref<Entity>& hero, AbilitySource source) const;
  void Attach(const Shared<BaseEffect>& effect, const Ref<Entity>& hero) const;
  /// Runs an effect that acts once, such as a heal.
  static void Run(const Shared<BaseEffect>& effect, const Ref<Entity>& hero, const Ref<EntityManager>& entityManager);

 private:
  Inject<EffectsBook> _effectsBook;
  Inject<BaseEffectFactory> _baseEffectFactory;
  Inject<EffectFactory> _effectFactory;
  Inject<AbilitiesPoolManager> _abilitiesPoolManager;
};

}  // namespace torvane
