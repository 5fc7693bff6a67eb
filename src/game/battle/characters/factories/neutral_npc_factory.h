#pragma once

#include "game/battle/characters/factories/base_entity_factory.h"

namespace torvane {

class BaseScheduler;
class GamePool;
class NeutralNpcSpawningRequestData;

/// Makes the characters that the hero meets between fights.
class NeutralNpcFactory : public BaseEntityFactory {
 public:
  /// Nothing when the pool has no view left.
  Shared<Entity> Create(int entityId, const Ref<NeutralNpcSpawningRequestData>& data);

 private:
  Inject<GamePool> _gamePool;
  Inject<BaseScheduler> _scheduler;
};

}  // namespace torvane
