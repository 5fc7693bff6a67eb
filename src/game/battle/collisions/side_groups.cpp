/*
 * Works out a collider group from a character's view and tag, or from a volley's damage operations
 * and its owner's tag, and applies it. The tag is read at the moment of the call, so `FollowSide`
 * has to run after the change of side, not before.
 */
#include "game/battle/collisions/side_groups.h"

#include "engine/physics/collider.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/tag_component.h"
#include "game/core/ecs/entity_manager.h"
#include "game/effects/damage/side_damage_operations.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/system/effect_components.h"

namespace torvane::SideGroups {

int OfCharacter(const Ref<Entity>& character) {
  const bool monster = character && character->GameObjectController.Is<EnemyView>();
  // Both tests count: a monster whose tag is no longer `Enemy` gets no group, though its view is
  // still an `EnemyView`.
  return monster && TagComponent::Of(character) == Tag::Enemy ? kMonsters : Collider::kNoGroup;
}

int OfShells(const DamageInRangeOperations& operations) {
  // Of the monsters, a monster's shells hurt only those that a charm has turned (`EnemyDamageInRangeOperations`).
  const bool monsters = ObjectCast<EnemyDamageInRangeOperations>(&operations) != nullptr;
  return monsters && operations.OwnerTag() == Tag::Enemy ? kMonsters : Collider::kNoGroup;
}

void Join(const Ref<Entity>& character) {
  const auto view = character ? character->GameObjectController.As<AiCharacterView>() : nullptr;
  // A character without an AI view or a collider is left untouched.
  if (const Ref<Collider> collider = view ? view->GetCollider() : nullptr) collider->SetGroup(OfCharacter(character));
}

void FollowSide(const Ref<Entity>& character, const Ref<EntityManager>& entityManager) {
  Join(character);
  if (!character || !entityManager) return;
  for (const Ref<Entity>& tick :
       entityManager->QueryEntities<TickableEffectComponent>(EntityGroupNames::effectEntityGroup)) {
    // The cast comes back empty for effects of other kinds, which are passed over.
    const Ref<ShellEffect> volley = tick->GetComponent<TickableEffectComponent>()->data.baseEffect.As<ShellEffect>();
    if (volley && volley->DamageInRange && volley->DamageInRange->Owner == character) volley->FollowCastersSide();
  }
}

}  // namespace torvane::SideGroups
