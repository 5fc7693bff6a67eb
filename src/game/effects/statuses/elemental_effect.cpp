/*
 * Makes a running copy of a status asset on an enemy, credits it to the hero, and can play the
 * monster's hurt sound.
 */
#include "game/effects/statuses/elemental_effect.h"

#include "game/battle/ai/monster_ai.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/tag_component.h"
#include "game/core/ecs/entity_manager.h"
#include "game/effects/system/effect_factory.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/monster_sounds_container.h"
#include "game/presentation/sound/sounds_variables.h"

namespace torvane {

// Nothing is created until the asset, the entity and its Enemy tag have been checked, so callers
// must accept an empty result. The asset has to be an ElementalEffect, as the cast is used without
// a test.
Ref<ElementalEffect> ElementalEffectFactory::CreateElementalEffectOnEnemy(int entityId,
                                                                          const Ref<EntityManager>& entityManager,
                                                                          const Ref<BaseEffect>& effect,
                                                                          std::optional<float> damage,
                                                                          bool useEnemySound) {
  const Ref<Entity> enemy = entityManager->GetEntityById(entityId);
  if (!effect || !enemy || TagComponent::Of(enemy) != Tag::Enemy) return nullptr;
  const auto status = _baseEffectFactory->Create(effect).Cast<ElementalEffect>();
  status->SetTag(Tag::Player);
  status->InitEffect(enemy);
  // Set after InitEffect and before the status starts, so the caller's damage holds from the first
  // tick. A passed 0 counts as a value and replaces the asset's damage; only an empty optional
  // keeps it.
  if (const auto damaging = status.As<IElementalDamageEffect>(); damaging && damage) damaging->SetDamage(*damage);
  _effectFactory->TickOrRun(status, enemy);
  if (useEnemySound) UseSound(enemy);
  return status;
}

// Stays silent for an enemy without a MonsterType.
void ElementalEffectFactory::UseSound(const Ref<Entity>& enemy) {
  constexpr int kAnyPhase = -1;
  if (!CharacteristicsComponent::Of(enemy)->MainParams->GetString(CharacteristicsNames::MonsterType)) return;
  std::string sound;
  if (const auto brain = enemy->GetComponent<AIComponent>(); brain && brain->AI && _monsterSoundsContainer) {
    sound = _monsterSoundsContainer->GetStateSoundName(brain->AI->MonsterTypeName, MonsterSoundStates::TakeDamage,
                                                       kAnyPhase);
  }
  // The name is still empty if there is no AI or no sounds container, or if the container gave
  // none; the common small hit sound then stands in.
  _soundManager->OneShotSound(sound.empty() ? SoundsVariables::DamageSmall : sound);
}

}  // namespace torvane
