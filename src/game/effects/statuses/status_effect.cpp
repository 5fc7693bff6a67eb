/*
 * Gives the concrete statuses their common tools: dealing damage in a dealer's name, reporting to
 * quests and journal, and keeping the register of which status holds which element on a carrier.
 * Register entries are keyed by the carrier's id and the element's name, so InitEffect() has to
 * set the carrier first. Ending a status and erasing its entry are separate steps, both left to
 * the caller.
 */
#include "game/effects/statuses/status_effect.h"

#include "game/battle/characters/views/enemy_view.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/i_characteristics_manager.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_factory.h"
#include "game/presentation/characters/damage/visual_damage.h"
#include "game/quests/journal/game_event_records.h"
#include "game/quests/journal/i_event_manager.h"
#include "game/quests/quest_strings.h"
#include "game/quests/triggers/quest_triggers_handler.h"

namespace torvane {

void StatusEffect::OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) {
  ElementalEffect::OnCreateInFactory(links);
  // Clears who the last use was credited to. Until a new attacker is set, GetDealer() reports -1.
  AttackerId.reset();
  WeaponTypeName.clear();
}

void StatusEffect::Hurt(const Dealer& dealer, const Ref<Entity>& character, float damage, DamageType type,
                        std::string_view label) const {
  // While the hero lies fallen the fight stands still: a strike on its way lands on nobody, nor wins the room.
  if (_links->FightStandsStill()) return;
  _links->CharacteristicsManager->DealDamage(damage, character, dealer.attackerId, _links->EffectFactory->EntityMngr,
                                             dealer.tag, type, label, dealer.weaponTypeName, false);
}

void StatusEffect::Report(const std::string& kind) const {
  _links->QuestTriggersHandler->CheckTrigger(QuestStrings::ElementalEffect, kind);
  _links->EventManager->AddGameEvent(journal::ElementalEffectTriggered{kind});
}

// The pointer leads into the register itself, so it must not be used after RemoveStack() for the
// same element.
const EffectStackManager::StackSpell* StatusEffect::FindStack(const std::string& element) const {
  const auto& stacks = _links->EffectStackManager->EffectStacks;
  const auto found = stacks.find({_characterEntityId, element});
  return found == stacks.end() ? nullptr : &found->second;
}

bool StatusEffect::AddStack(const std::string& element, int tickEntityId, float strength) const {
  const EffectStackManager::StackSpell entry{.TickableEntityId = tickEntityId, .StackSpellData = {strength}};
  // An existing entry is left as it is and false is returned, so a replacement needs RemoveStack()
  // first.
  return _links->EffectStackManager->EffectStacks.try_emplace({_characterEntityId, element}, entry).second;
}

void StatusEffect::RemoveStack(const std::string& element) const {
  _links->EffectStackManager->EffectStacks.erase({_characterEntityId, element});
}

void StatusEffect::EndStatus(int tickEntityId) const {
  const Ref<EntityManager> entities = _links->EffectFactory->EntityMngr;
  const Ref<Entity> tickEntity = entities->GetEntityById(tickEntityId);
  // The entity may be gone already, which makes a second call for the same id do nothing.
  if (!tickEntity) return;
  // The effect is reached through the entity's component, so it is released before the entity is
  // removed. The id must belong to an entity with a tickable effect.
  tickEntity->GetComponent<TickableEffectComponent>()->data.baseEffect->DestroySelf();
  entities->RemoveEntity(tickEntityId);
}

void StatusEffect::ShowDamageColor(const Ref<Entity>& character, DamageType type, bool active) const {
  const Ref<EnemyView> view = EnemyViewOf(character);
  if (view && view->GetVisualDamage())
    view->GetVisualDamage()->GetVisualDamageColor()->SetActiveVisualDamage(type, active);
}

}  // namespace torvane
