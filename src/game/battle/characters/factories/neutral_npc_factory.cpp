/*
 * Makes a neutral character: takes its view from the pool by type, readies and shows it, then
 * wraps it in an entity with a type component and a neutral tag, but no AI or movement.
 */
#include "game/battle/characters/factories/neutral_npc_factory.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/battle/characters/views/neutral_npc_view.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/components/state_components.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/entity.h"

namespace torvane {

Shared<Entity> NeutralNpcFactory::Create(int entityId, const Ref<NeutralNpcSpawningRequestData>& data) {
  const Ref<NeutralNpcView> view = _gamePool->NeutralNpcViewPool->TrySpawn(data->NeutralNpcType);
  // An empty pool ends the work before an entity is made, so callers must expect nullptr.
  if (!view) return nullptr;
  view->Init(_scheduler);
  view->EntityId = entityId;
  // Placed while still to be activated, so it does not appear at its previous spot.
  view->GetTransform()->SetPositionAndRotation(data->Position, data->Rotation);
  view->GetSceneObject()->SetActive(true);

  const auto entity = New<Entity>(entityId, EntityGroupNames::NeutralNpc);
  entity->GameObjectController = view;
  entity->AddComponent<NeutralNpcComponent>()->NeutralNpcType = data->NeutralNpcType;
  entity->AddComponent<TagComponent>(Tag::Neutral);
  return entity;
}

}  // namespace torvane
