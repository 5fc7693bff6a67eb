/*
 * Makes an effect from its name and applies it to the hero. Create builds it; Grant and Attach
 * hand it to the effect factory, while Run initializes and performs it directly. All three ignore
 * a null effect, so the result of Create can be passed on untested.
 */
#include "game/run/ability_granter.h"

#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/logging/log_facade.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "game/effects/system/effect_factory.h"

namespace torvane {

Shared<BaseEffect> AbilityGranter::Create(const std::string& name) const {
  if (const Ref<BaseEffect> config = _effectsBook->GetConfigByName(name)) return _baseEffectFactory->Create(config);
  FirebaseAnalyticsWrapper::LogError("[AbilityGranter] There is no effect named " + name);
  return nullptr;
}

void AbilityGranter::Grant(const Shared<BaseEffect>& effect, const Ref<Entity>& hero, AbilitySource source) const {
  // Attach has its own null test, but the pick below reads the effect as well.
  if (!effect) return;
  Attach(effect, hero);
  // The pick is recorded under the effect's type name, not under the name given to Create.
  _abilitiesPoolManager->PickAbility(effect->EffectTypeName(), source);
}

void AbilityGranter::Attach(const Shared<BaseEffect>& effect, const Ref<Entity>& hero) const {
  if (effect) _effectFactory->CreateEffect(effect, hero->Id);
}

void AbilityGranter::Run(const Shared<BaseEffect>& effect, const Ref<Entity>& hero,
                         const Ref<EntityManager>& entityManager) {
  if (!effect) return;
  effect->InitEffect(hero, entityManager);
  effect->DoAction(hero, entityManager);
}

}  // namespace torvane
