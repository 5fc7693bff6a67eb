/*
 * Finds characters, their views and points on their bodies by reading components and view
 * controllers. Several lookups end in a fallback instead of a failure: a hit point falls back to
 * the body centre, and that to the entity's position. Nothing is stored between calls.
 */
#include "game/effects/helpers/effect_targets.h"

#include "engine/async/waits.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/characters/views/character_view.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/system/effect_components.h"
#include "game/presentation/vfx/vfx_grid.h"

namespace torvane {

ParametersDataCollection& MainParamsOf(const Ref<Entity>& character) {
  return *CharacteristicsComponent::Of(character)->MainParams;
}

// The tick entity must carry a TickableEffectComponent. It holds the owner's id and not a
// reference, so the owner is looked up afresh at each call.
Ref<Entity> OwnerOf(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) {
  return entityManager->GetEntityById(tickEntity->GetComponent<TickableEffectComponent>()->data.characterEntityId);
}

Ref<EnemyView> EnemyViewOf(const Ref<Entity>& character) {
  return character ? character->GameObjectController.As<EnemyView>() : nullptr;
}

bool IsHero(const Ref<Entity>& character) { return character && character->GameObjectController.Is<PlayerView>(); }

// The bounds belong to the skinned mesh renderer. A view of another kind, or one without that
// renderer, gives the entity's position instead.
Vector3 BodyCentreOf(const Ref<Entity>& character) {
  const auto view = character->GameObjectController.As<CharacterView>();
  const Ref<SkinnedMeshRenderer> body = view ? view->GetSkinnedMeshRenderer() : nullptr;
  return body ? body->GetBounds().center : PositionOf(character);
}

Vector3 HitPointOf(const Ref<Entity>& character) {
  const Ref<EnemyView> view = EnemyViewOf(character);
  return view && view->vfxTransformRoot ? view->vfxTransformRoot->Position() : BodyCentreOf(character);
}

// An aim component may name an id that no longer leads to a target. An enemy that is the shooter
// himself, or that has no view, counts as no target.
Ref<Entity> AimedEnemyOf(const Ref<Entity>& shooter, const Ref<EntityManager>& entityManager) {
  const Ref<AimComponent> aim = shooter ? shooter->GetComponent<AimComponent>() : nullptr;
  const Ref<Entity> enemy = aim ? entityManager->GetEntityById(aim->data.aimEnemyId) : nullptr;
  return enemy && enemy != shooter && enemy->GameObjectController ? enemy : nullptr;
}

bool IgnoresBadEffects(const Ref<Entity>& enemy) {
  return MainParamsOf(enemy).IntOr(CharacteristicsNames::IgnoreBadEffects) > 0;
}

// The references are taken by value because the coroutine outlives the call, and borrowed ones
// could dangle after the wait.
Task<bool> StandsAtTheFramesEnd(Ref<Entity> enemy, Ref<EntityManager> entityManager) {
  co_await WaitForEndOfFrame();
  co_return DamageInRangeOperations::IsStanding(enemy, entityManager);
}

void ShowOverHead(const BaseEffectHelperLinks& links, const Ref<Entity>& character, std::string_view vfxName,
                  float seconds) {
  const auto view = character->GameObjectController.As<CharacterView>();
  // Without a character view, or without a grid on it, nothing is shown.
  if (const Ref<Transform> grid = view ? view->VFXGrid() : nullptr)
    links.GamePool->VFXPool->SpawnAndDestroy(vfxName, seconds, grid->Position(), grid->Rotation(), grid);
}

}  // namespace torvane
