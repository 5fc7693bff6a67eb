#include "game/battle/characters/factories/neutral_npc_factory.h"

#include "?Entity GamePool NeutralNpcComponent NeutralNpcSpawningRequestData NeutralNpcView NeutralNPCViewPool SceneObject TagComponent Transform"

namespace torvane {

Shared<Entity> NeutralNpcFactory::Create(int entityId, const Ref<NeutralNpcSpawningRequestData>& data) {
  Ref<NeutralNpcView> view;
  if (!_gamePool->NeutralNpcViewPool->TrySpawn(data->NeutralNpcType, view)) return nullptr;
  view->Init(_scheduler);
  view->EntityId = entityId;
  view->GetTransform()->SetPositionAndRotation(data->Position, data->Rotation);
  view->GetSceneObject()->SetActive(true);

  const auto entity = New<Entity>(entityId, EntityGroupNames::NeutralNpc);
  entity->GameObjectController = view;
  entity->AddComponent<NeutralNpcComponent>()->NeutralNpcType = data->NeutralNpcType;
  entity->AddComponent<TagComponent>(Tag::Neutral);
  return entity;
}

}  // namespace torvane
