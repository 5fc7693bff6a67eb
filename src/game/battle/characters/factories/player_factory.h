#pragma once

#include "game/battle/characters/factories/base_entity_factory.h"

namespace torvane {

class BaseEffectFactory;
class BaseSpawningRequestData;
class CollisionSystem;
class EffectFactory;
class EffectsBook;
class GamePool;
class InventoryManager;
class LocalDataBase;
class PlayerView;
class StringPrefabPairContainer;

/// Makes the hero's entity for a room, around the view that he has had since the run began.
class PlayerFactory : public BaseEntityFactory {
 public:
  Shared<Entity> Create(int entityId, const Ref<BaseSpawningRequestData>& data);

 private:
  Ref<PlayerView> PlaceView(const BaseSpawningRequestData& data) const;
  void RestoreEffects(int entityId) const;

  Inject<GamePool> _gamePool;
  Inject<LocalDataBase> _localDataBase;
  Inject<InventoryManager> _inventoryManager;
  Inject<EffectsBook> _effectsBook;
  Inject<BaseEffectFactory> _baseEffectFactory;
  Inject<EffectFactory> _effectFactory;
  Inject<StringPrefabPairContainer> _stepClouds{"StepCloudsConfig"};
  InjectLazy<CollisionSystem> _collisionSystem;
};

}  // namespace torvane
