#pragma once

#include "game/battle/characters/factories/base_entity_factory.h"

namespace torvane {

class DeathSystem;

/// How the rest of the battle has a character killed.
class DeathFactory : public BaseEntityFactory {
 public:
  /// An unknown id does nothing.
  void KillEntity(int entityId);

 private:
  InjectLazy<DeathSystem> _deathSystem;
};

}  // namespace torvane
