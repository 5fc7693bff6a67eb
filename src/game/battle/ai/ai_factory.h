#pragma once

#include "game/prelude.h"

namespace torvane {

class CharacteristicsComponent;
class MonsterAI;

/// Makes the AI of a monster or an ally.
class AIFactory : public Object {
 public:
  Shared<MonsterAI> CreateAI(const Ref<CharacteristicsComponent>& characteristics);
};

}  // namespace torvane
